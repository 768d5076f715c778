#pragma once
// What the table knows of a user: the entry the table side hands over when it seats
// or registers someone. The table keeps its own copy; the table side updates it
// through the pointer the table gives back.
#include <cstdint>
#include <map>
#include <string>

namespace rules_baseline {

// TableUser::flags.
inline constexpr int USERFLAG_RELIEF = 0x1;  // may receive loss relief

struct TableUser {
    int32_t userId = 0;
    int32_t flags = 0;
    int32_t inactive = 0;      // non-zero: the user does not take part (e.g. disconnected)
    int32_t score = 0;
    int32_t silver = 0;
    int32_t levelValue = 0;
    int32_t handCount = 0;     // hands started, raised by every start
    int32_t shuffleSeedA = 0;  // for the table side; the deck order comes from the random source
    int32_t shuffleSeedB = 0;
    int32_t runningTotal = 0;  // minutes played, raised by AddToUserTotals
    int32_t resultValue = 0;
};

// Level titles by level index (UTF-8), supplied by the table side.
using LevelTitleMap = std::map<int, std::string>;

}  // namespace rules_baseline
