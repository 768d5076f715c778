#pragma once
// The four players of every benchmark table: 100 points and 1000 silver each, and every
// chair plays for the bonus (jokers with pairs of sevens and twos).
#include "rules/trump_rules.h"

namespace rules_bench {

inline void SeatBenchPlayers(CTrumpRules& rules) {
    for (int c = 0; c < 4; ++c) {
        TableUser user;
        user.userId = 101 + c;
        user.score = 100;
        user.silver = 1000;
        rules.SeatUser(c, user);
        rules.SetChairOptions(c, CHAIROPT_BONUS);
    }
}

}  // namespace rules_bench
