#pragma once
// What a table is started with, the start refusals and the table's own bit words.
#include <climits>

// How a silver table takes its fees (StartSettings::feeMode).
inline constexpr int FEE_NONE = 0;                  // no fee; the silver base keeps to stakeCap
inline constexpr int FEE_PER_CHAIR = 1;             // each seated chair pays feeAmount, the winners make up the rest
inline constexpr int FEE_ON_WINNINGS = 6;           // each winner pays winFeeUnit per hundred won, capped
inline constexpr int FEE_TABLE_FLAT = 7;            // before the limits, each chair pays feeAmount of its silver
inline constexpr int FEE_TABLE_RATE_OF_LOWEST = 8;  // ... feeRate of the lowest silver at the table
inline constexpr int FEE_TABLE_RATE_OF_OWN = 9;     // ... feeRate of its own silver

struct StartSettings {
    int silverBaseSetting = 0;  // input of GetSilverBase
    int minSilver = 0;
    int winFeeUnit = 0;         // fee unit of FEE_ON_WINNINGS
    int lossCap = 0;            // largest silver loss of LimitLossBySilver (0: none)
    int lossSharePercent = 0;
    int settleThreshold = 0;
    int feeMode = FEE_NONE;     // one of the FEE_ modes
    int feeAmount = 0;          // fee of FEE_PER_CHAIR and FEE_TABLE_FLAT
    int stakeCap = 0;           // cap of the silver base
    int timeLimitSeconds = 0;   // elapsed-time limit (not above 0: 60000)
    int baseScoreSetting = 0;   // input of GetBaseScore
    int minScore = 0;
    int maxScore = 0;
    int playerHandLimit = 0;
    int tableHandLimit = 0;
    int feeRate = 0;            // of the FEE_TABLE_RATE_ modes, in units of 0.0001
    int feeThreshold = 0;       // silver threshold of the FEE_TABLE_RATE_ modes
};
static_assert(sizeof(StartSettings) == 17 * sizeof(int));

// Settings that refuse no one: no score bounds, no hand limits, no fees.
inline StartSettings OpenStartSettings() {
    StartSettings s;
    s.minScore = INT_MIN;
    s.maxScore = INT_MAX;
    s.playerHandLimit = INT_MAX;
    s.tableHandLimit = INT_MAX;
    return s;
}

// StartGame's refusals.
inline constexpr int ERR_START_EMPTY_CHAIR = -10010;
inline constexpr int ERR_START_SILVER_LOW = -10001;
inline constexpr int ERR_START_SCORE_LOW = -10100;
inline constexpr int ERR_START_SCORE_HIGH = -10200;
inline constexpr int ERR_START_PLAYER_ROUNDS = -10300;
inline constexpr int ERR_START_TABLE_ROUNDS = -10400;

// Per-chair status words.
inline constexpr int CHAIRSTATUS_LISTED = 0x1;  // the chair may be listed by ListPlayers
inline constexpr int CHAIRSTATUS_READY = 0x2;
inline constexpr int CHAIRSTATUS_CALLED = 0x4;  // passed or called in the trump calling

// Per-chair request words.
inline constexpr int REQUEST_NO_TITLES = 0x1;
inline constexpr int REQUEST_USER_SNAPSHOT = 0x8000000;

// Table flags.
inline constexpr int TABLEFLAG_CALLER_BANKER = 0x2;  // the trump caller becomes banker
