// Starting a hand, preparing the next one, and the score and silver bases.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "net/wyd_random.h"
#include "rules/level_tables.h"
#include "rules/table_logic.h"
#include "rules/table_utils.h"

// Opens a hand and prepares the next one. StartGame tests chairs, silver, scores and hand limits,
// then fixes the hand's bases and flags, snapshots the users and runs the dice, deal, phase and
// turn steps in that order. ContinueFromResult carries banker, sides and flags over from a
// finished hand before the reset. The bases come from the seated users' scores and silver through
// the level table functions, while ShuffleAndDeal and AfterDeal here only answer 1.
int CTableLogic::ShuffleAndDeal() { return 1; }

int CTableLogic::AfterDeal() { return 1; }

int CTableLogic::RollDice() {
    ::RollDice(&dice_[0][0], &dice_[0][1], Random());
    ::RollDice(&dice_[1][0], &dice_[1][1], Random());
    return 1;
}

int CTableLogic::StartGame(int* badChair, const StartSettings& settings) {
    // Every check runs before anything changes, so a refused start leaves the table,
    // its hand count and every user's hand count as they were.
    for (int c = 0; c < chairCount_; ++c) {
        if (!seated_[c]) {
            if (badChair) *badChair = c;
            return ERR_START_EMPTY_CHAIR;
        }
    }
    const bool silverGame = AllChairsCarry(CHAIROPT_SILVER_GAME) != 0;
    if (silverGame && !HasRuleOption(OPT_NO_SILVER_CHECK)) {
        for (int c = 0; c < chairCount_; ++c)
            if (seated_[c]->silver < settings.minSilver) return ERR_START_SILVER_LOW;
    }
    for (int c = 0; c < chairCount_; ++c) {
        if (seated_[c]->score < settings.minScore) return ERR_START_SCORE_LOW;
        if (seated_[c]->score > settings.maxScore) return ERR_START_SCORE_HIGH;
    }
    // The hand about to start is counted in: with a limit of 10, a user at 9 passes and one at 10
    // is refused. The sum is taken in 64 bits so that a count at INT_MAX cannot overflow.
    for (int c = 0; c < chairCount_; ++c)
        if (int64_t{seated_[c]->handCount} + 1 > settings.playerHandLimit) return ERR_START_PLAYER_ROUNDS;
    if (int64_t{handNumber_} + 1 > settings.tableHandLimit) return ERR_START_TABLE_ROUNDS;

    ++handNumber_;
    handStartTick_ = Now();
    // Stored before the bases are computed, since GetSilverBase reads the cap and the fee mode
    // from settings_ and would otherwise use the previous ones.
    settings_ = settings;
    baseScore_ = GetBaseScore(settings.baseScoreSetting);
    allPlainStake_ = AllChairsCarry(CHAIROPT_PLAIN_STAKE);
    allSilverGame_ = silverGame ? 1 : 0;
    allChairsReported_ = AllChairsCarry(CHAIROPT_REPORTED);
    // A table that plays for silver always has its silver base, also when the
    // silver minimum is not checked; any other table has none.
    silverBase_ = silverGame ? GetSilverBase(settings.silverBaseSetting) : 0;
    for (int c = 0; c < chairCount_; ++c) ++seated_[c]->handCount;

    SnapshotUsers();
    RollDice();
    ShuffleAndDeal();
    AfterDeal();
    SetStartPhase();
    TurnToBanker();
    ResetSides();
    UpdateSetNumber();
    std::memset(handId_, 0, sizeof handId_);
    MakeRandomHexId(handId_);
    return 1;
}

int CTableLogic::ContinueFromResult(const void* result, size_t size) {
    HandResultRecord record{};
    // A short result leaves the rest of the record at its initial values, a longer one is cut off,
    // and null leaves the whole record as initialized.
    if (result) std::memcpy(&record, result, std::min(size, sizeof record));
    banker_ = GetBankerFromResult(record);
    PrepareSides(record);
    AddWrapsToSet(record);
    tableFlags_ = GetResultFlags(record);
    Reset(0);
    return 1;
}

// ---- Score and silver bases ----------------------------------------------------------

int CTableLogic::GetBaseScore(int setting) {
    if (setting > 0) return setting;
    int scores[kMaxChairs];
    int n = 0;
    for (int c = 0; c < chairCount_; ++c)
        if (seated_[c]) scores[n++] = seated_[c]->score;
    return GetLevelValue(scores, 0, n, levelScale_);
}

int CTableLogic::GetSilverBase(int setting) {
    int silver[kMaxChairs];
    int n = 0;
    for (int c = 0; c < chairCount_; ++c)
        if (seated_[c]) silver[n++] = seated_[c]->silver;
    const int k = AllChairsCarry(CHAIROPT_PLAIN_STAKE) ? 0 : tableNo_;
    // The product is taken in 64 bits and clamped: 100 times a factor of 30,000,000 gives
    // 2,147,483,647 instead of overflowing.
    const int computed = ClampToInt(int64_t{setting} * GetStakeFactor(silver, k, n));
    const int cap = settings_.stakeCap;
    switch (settings_.feeMode) {
    case FEE_NONE:
    case FEE_PER_CHAIR:
        // A cap of 0 means no cap; with a cap of 500, a computed 800 becomes 500 and 300 stays.
        return cap != 0 && computed > cap ? cap : computed;
    case FEE_TABLE_FLAT:
    case FEE_TABLE_RATE_OF_LOWEST:
    case FEE_TABLE_RATE_OF_OWN: {
        const int lowest = n > 0 ? *std::min_element(silver, silver + n) : 0;
        // Here the lowest silver decides, not the computed base: with a cap of 500, a lowest of
        // 600 gives 500 whatever was computed.
        return cap != 0 && lowest >= cap ? cap : computed;
    }
    default:
        return computed;
    }
}

// Without the leading :: this would call itself without end; the two wrappers below need it for
// the same reason.
int CTableLogic::GetScoreLevelIndex(int score, int scale) { return ::GetScoreLevelIndex(score, scale); }

int CTableLogic::GetLevelValue(const int* values, int ignored, int n, int scale) {
    return ::GetLevelValue(values, ignored, n, scale);
}

int CTableLogic::GetStakeFactor(const int* values, int k, int n) { return ::GetStakeFactor(values, k, n); }
