#pragma once
// The client's one rules object, built with the game's table parameters. Its
// construction touches no log and no outside service beyond reading the server ini
// of the program folder, so it may run before anything else is set up.
#include "rules/trump_rules.h"

extern CTrumpRules theRules;
