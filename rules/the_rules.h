#pragma once
// The client's one rules object, built with the game's table parameters. Its
// construction and destruction touch no file, log or outside service, so they may
// run before anything else is set up and after everything is torn down.
#include "rules/trump_rules.h"

extern CTrumpRules theRules;
