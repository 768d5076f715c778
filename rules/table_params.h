#pragma once
// The construction parameters of the rules object, its rule options, the table
// phase bits and the per-chair option words.
#include <array>

struct TableParams {
    // The table.
    int roomId;
    int tableNo;              // also k of the stake factor
    int levelScale;           // multiplier of the score thresholds
    int chairCount;           // at most 8
    int ruleOptions;          // OPT_ bits
    int reservedParam;
    int chairCounterLimit;    // upper bound of a per-chair counter
    // The deck.
    int totalCards;
    int deckCount;            // copies of each card
    int maxHandCards;         // largest hand with the bottom; length of hand lists
    int bottomCards;
    int countSlots;           // kind indices in use
    int suitStride;
    int rankSlots;            // length of the per-rank count arrays
    std::array<int, 16> minTractorLength;  // by group size: 2 pairs, 3 triples
    int thinkSeconds;
    int timeValueA;           // only passed on in the table records
    int timeValueB;
    int maxBid;
    int minBid;
    int defaultBid;           // winning bid when every chair passes
    // Tricks, trumps and levels.
    int callSeconds;
    int burySeconds;
    int pointsPerLevel;
    int levelThreshold;
    int lowestLevel;
    int highestLevel;
};

// The values this game's rules object is built with.
inline constexpr TableParams kGameTableParams = {
    -1, -1, 1, 4, 0x145E0, 0, 3,
    108, 2, 33, 8, 59, 14, 17, {0, 0, 2, 2}, 30, 4, 2, 120, 40, 120,
    30, 30, 40, 80, 1, 13,
};

// Rule options, each named for what it makes the rules do.
inline constexpr int OPT_CALL_NO_TRUMP = 0x1;
inline constexpr int OPT_OVERCALL_BY_SUIT = 0x2;
inline constexpr int OPT_OVERCALL_OWN = 0x4;
inline constexpr int OPT_REINFORCE_CALL = 0x8;
inline constexpr int OPT_SINGLE_CALL = 0x10;
inline constexpr int OPT_STRICT_FOLLOW = 0x20;
inline constexpr int OPT_ALLOW_THROW = 0x40;
inline constexpr int OPT_THROW_CHECK_SINGLES = 0x80;
inline constexpr int OPT_THROW_FORCE_SINGLE = 0x100;
inline constexpr int OPT_THROW_FORCE_MOST_COPIES = 0x200;   // the forced card: most copies in the throw
inline constexpr int OPT_THROW_FORCE_LOWEST = 0x400;        // the forced card: the lowest
inline constexpr int OPT_TRUMP_LEVEL_APART = 0x800;         // the trump suit's level card apart in the base order
inline constexpr int OPT_NO_TRACTOR_ACROSS_CLASSES = 0x1000; // no tractor steps from one trump class to the next
inline constexpr int OPT_TRACTOR_ACE_TWO = 0x2000;
inline constexpr int OPT_STOP_AT_WRAP = 0x4000;             // raising stops at a wrap; the next banker is drawn
inline constexpr int OPT_NO_STEP_OVER_LEVEL = 0x8000;       // the cards beside the level rank are not adjacent
inline constexpr int OPT_THROW_SKIP_THROWER = 0x10000;
inline constexpr int OPT_BID_ONCE = 0x100000;
inline constexpr int OPT_BID_DESCENDING = 0x200000;
inline constexpr int OPT_NO_SILVER_CHECK = 0x400000;
inline constexpr int OPT_SETTLE_THRESHOLD = 0x2000000;      // the settlement flags a silver change at its threshold
inline constexpr int OPT_OWN_LOSS_LIMIT = 0x4000000;        // each loser's loss is limited by its own silver

// Table phase bits.
inline constexpr int PHASE_IN_GAME = 0x1;
inline constexpr int PHASE_BIDDING = 0x2;
inline constexpr int PHASE_CALLING = 0x4;
inline constexpr int PHASE_BURYING = 0x8;
inline constexpr int PHASE_PLAYING = 0x100;
inline constexpr int PHASE_TRICK_OPEN = 0x200;
inline constexpr int PHASE_MARKED = 0x1000;  // the table side's own mark; the engine only sets and clears it

// Per-chair option words. A rule that depends on one applies only when every chair
// carries the bit, unless it says "any chair".
inline constexpr int CHAIROPT_PLAIN_STAKE = 0x2;
inline constexpr int CHAIROPT_SILVER_GAME = 0x4;
inline constexpr int CHAIROPT_NO_THREES_FOURS = 0x10;
inline constexpr int CHAIROPT_BONUS = 0x20;
inline constexpr int CHAIROPT_REPORTED = 0x4000;  // kept for the table; the records tell the client of it
