/*
 * Defines theRules at namespace scope, so it is built from kGameTableParams at start-up.
 */
#include "rules/the_rules.h"

#include "rules/table_params.h"

CTrumpRules theRules(kGameTableParams);
