// The trick layer's state, its resets, the start and continuation of hands with
// their trump and levels, the level steps and the base scoring.
#include "rules/trick_rules.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "rules/card_lists.h"
#include "rules/table_utils.h"

// Keeps the state of a hand and carries levels and trump from one hand to the next. StartGame sets
// the first trump and levels. At the end of a hand the attackers' points pass through
// CalcLevelSteps and RaiseLevel, ChooseNextBanker names the banker, and ContinueFromResult takes
// the next trump rank from that banker's level. The levels must therefore be raised before the
// next hand is set up. levelThreshold_ divides the two outcomes: from it upward the attackers win.
CTrickRules::CTrickRules(const TableParams& params)
    : CCardTableLogic(params),
      callSeconds_(params.callSeconds),
      burySeconds_(params.burySeconds),
      pointsPerLevel_(params.pointsPerLevel),
      levelThreshold_(params.levelThreshold),
      lowestLevel_(params.lowestLevel),
      highestLevel_(params.highestLevel) {
    // Resets this layer alone; Reset would run the base class's reset as well.
    ResetTrickState(1);
}

const CallRecord& CTrickRules::GetCallRecord(int chair) const {
    static const CallRecord kNone{};
    return IsValidChair(chair) ? calls_[chair] : kNone;
}

int CTrickRules::PlayChairAt(int index) const {
    return index >= 0 && index < kMaxChairs ? playChairs_[index] : -1;
}

PlayType CTrickRules::PlayTypeAt(int index) const {
    return index >= 0 && index < kMaxChairs ? playTypes_[index] : PLAY_NONE;
}

const CardId* CTrickRules::PlayCardsAt(int index) const {
    // Filled with kNoCard because a zeroed list would read as 64 copies of card id 0.
    static const std::array<CardId, kPlaySlots> kNone = [] {
        std::array<CardId, kPlaySlots> none{};
        none.fill(kNoCard);
        return none;
    }();
    return index >= 0 && index < kMaxChairs ? playCards_[index] : kNone.data();
}

void CTrickRules::Reset(int full) {
    CCardTableLogic::Reset(full);
    ResetTrickState(full);
}

void CTrickRules::ResetTrickState(int full) {
    callsMade_ = 0;
    callChair_ = -1;
    std::memset(calls_, 0, sizeof calls_);
    winningCallCount_ = 0;
    winnerIndex_ = 0;
    leadCount_ = 0;
    leadClass_ = -1;
    for (int i = 0; i < kMaxChairs; ++i) {
        playChairs_[i] = -1;
        playTypes_[i] = PLAY_NONE;
        ClearIdList(playCards_[i], kPlaySlots);
    }
    // Levels and trump outlive a partial reset, since the trump rank of a later hand is read from
    // them.
    if (full) {
        levelLimit_ = 0;
        trumpSuit_ = 0;
        trumpRank_ = 0;
        std::memset(levels_, 0, sizeof levels_);
    }
}

int CTrickRules::StartGame(int* badChair, const StartSettings& settings) {
    const int started = CCardTableLogic::StartGame(badChair, settings);
    // Any other answer from the base leaves the trump and the levels as they were.
    if (started != 1) return started;
    trumpSuit_ = GetStartTrumpSuit();
    trumpRank_ = GetStartTrumpRank();
    InitLevels();
    return started;
}

int CTrickRules::ContinueFromResult(const void* result, size_t size) {
    HandResultRecord record{};
    // The record starts zeroed, so a short result leaves its missing fields at 0, and the smaller
    // size keeps the copy inside the record.
    if (result) std::memcpy(&record, result, std::min(size, sizeof record));
    const int answer = CCardTableLogic::ContinueFromResult(result, size);
    trumpSuit_ = GetNextTrumpSuit();
    trumpRank_ = GetNextTrumpRank(record);
    return answer;
}

int CTrickRules::SetStartPhase() { return AddPhaseBits(PHASE_IN_GAME | PHASE_CALLING); }

int CTrickRules::WhoTimedOut(int chair, int seconds) {
    // Widened to 64 bits before multiplying, so a large number of seconds cannot overflow.
    const bool phaseOver = TicksSince(phaseTick_, Now()) > int64_t{seconds} * 1000;
    if ((phase_ & PHASE_CALLING) && phaseOver) {
        for (int c = 0; c < chairCount_; ++c)
            if (!(statusWords_[c] & CHAIRSTATUS_CALLED)) return c;
    }
    if (IsOutsideHand() && phaseOver) {
        for (int c = 0; c < chairCount_; ++c)
            if (!(statusWords_[c] & CHAIRSTATUS_READY)) return c;
        // Outside a hand a chair is named even when all are ready; the calling phase instead falls
        // through to the base once every chair has called.
        return 0;
    }
    return CCardTableLogic::WhoTimedOut(chair, seconds);
}

// ---- Levels ----------------------------------------------------------------------------

int CTrickRules::GetStartTrumpSuit() { return 3; }

int CTrickRules::GetStartTrumpRank() { return handNumber_ == 1 ? lowestLevel_ : trumpRank_; }

int CTrickRules::InitLevels() {
    if (handNumber_ == 1)
        for (int c = 0; c < chairCount_; ++c) levels_[c] = lowestLevel_;
    return 1;
}

int CTrickRules::GetNextTrumpSuit() { return 3; }

int CTrickRules::GetNextTrumpRank(const HandResultRecord& result) {
    return IsValidChair(result.nextBanker) ? levels_[result.nextBanker] : trumpRank_;
}

// With a threshold of 80 and 40 points per level, 0 points give the banker's side 3 steps, 35 give
// 2 and 40 give 1. At 80 the attackers win with 0 steps, and at 120 with 1.
int CTrickRules::CalcLevelSteps(const HandResultRecord& result, int /*a*/, int* attackersWon) {
    if (attackersWon) *attackersWon = 0;
    if (pointsPerLevel_ <= 0) return 0;
    const int points = result.attackersPoints;
    if (points == 0) return levelThreshold_ / pointsPerLevel_ + 1;
    if (points < levelThreshold_) {
        const int missing = levelThreshold_ - points;
        return missing / pointsPerLevel_ + (points % pointsPerLevel_ != 0 ? 1 : 0);
    }
    if (attackersWon) *attackersWon = 1;
    return (points - levelThreshold_) / pointsPerLevel_;
}

// With levels from 2 to 13, three steps from 12 go to 13, 2 and 3 and count one wrap. Under
// OPT_STOP_AT_WRAP the climb ends at 2.
int CTrickRules::RaiseLevel(int chair, int steps, int* wraps) {
    if (!IsValidChair(chair)) return -1;
    int level = levels_[chair];
    for (int i = 0; i < steps; ++i) {
        if (level == highestLevel_) {
            level = lowestLevel_;
            if (wraps) ++*wraps;
            if (HasRuleOption(OPT_STOP_AT_WRAP)) break;
        } else {
            ++level;
        }
    }
    levels_[chair] = level;
    return level;
}

int CTrickRules::CalcLevelChanges(const HandResultRecord& result, int a, int* attackersWon, int* wraps) {
    int won = 0;
    int wrapCount = 0;
    const int steps = CalcLevelSteps(result, a, &won);
    for (int c = 0; c < chairCount_; ++c) {
        const bool bankerSide = IsSameSide(result.banker, c) != 0;
        // Each chair climbs from its own level, so wraps are counted per chair: two partners
        // passing the top make 2.
        if (won ? !bankerSide : bankerSide) RaiseLevel(c, steps, &wrapCount);
    }
    if (attackersWon) *attackersWon = won;
    if (wraps) *wraps = wrapCount;
    return wrapCount;
}

int CTrickRules::ChooseNextBanker(const HandResultRecord& result, int /*a*/, int attackersWon) {
    if (result.levelWraps != 0 && HasRuleOption(OPT_STOP_AT_WRAP)) return RandomChair(chairCount_, Random());
    const int banker = result.banker;
    int c = banker;
    for (int i = 0; i < chairCount_; ++i) {
        // The walk starts after the banker, so a partner is found before the banker. Attackers who
        // win with 0 steps still take over the bank.
        c = GetNextChair(c);
        const bool bankerSide = IsSameSide(banker, c) != 0;
        if (attackersWon ? !bankerSide : bankerSide) return c;
    }
    return banker;
}

// Adds to out rather than setting it, so the caller supplies the starting values.
int CTrickRules::CalcScoreChanges(const HandResultRecord& result, int a, int /*b*/, int32_t* out) {
    if (!out) return 0;
    const int points = result.attackersPoints;
    int bankerSideChange = 0;
    if (points >= levelThreshold_) {
        const int s = pointsPerLevel_ > 0 ? (points - levelThreshold_) / pointsPerLevel_ : 0;
        // The extra 1 makes reaching the threshold count although it brings no level: at 80 and 40
        // per level, 80 points cost the banker's side 1 and 120 cost 2.
        bankerSideChange = -(s + 1);
    } else {
        int won = 0;
        bankerSideChange = CalcLevelSteps(result, a, &won);
    }
    for (int c = 0; c < chairCount_; ++c)
        out[c] += IsSameSide(result.banker, c) ? bankerSideChange : -bankerSideChange;
    return 1;
}

int CTrickRules::IsBankerSideWin(const HandResultRecord& result, int /*a*/, int /*chair*/) {
    // Judged by who banks next, so the record must already have been through ChooseNextBanker.
    return IsSameSide(result.banker, result.nextBanker) ? 1 : 0;
}
