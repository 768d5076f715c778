// The game's records: the snapshot for one chair, the new-deal record, the hand
// result with the stake and the score board, and the chairs' flags.
#include <algorithm>
#include <cstring>

#include "bench/rules_baseline/card_lists.h"
#include "bench/rules_baseline/trump_rules.h"

namespace rules_baseline {

int CTrumpRules::GetSnapshotSize() { return static_cast<int>(sizeof(TableSnapshot)); }

int CTrumpRules::GetRoundStartSize() { return static_cast<int>(sizeof(RoundStartRecord)); }

int CTrumpRules::GetResultSize() { return static_cast<int>(sizeof(HandResultRecord)); }

int CTrumpRules::FillSnapshot(void* out, size_t size, int chair, int hideHand) {
    TableSnapshot s{};
    FillSnapshotCardPart(s, chair, hideHand);
    s.trumpSuit = trumpSuit_;
    s.trumpRank = trumpRank_;
    s.callSeconds = callSeconds_;
    s.burySeconds = burySeconds_;
    s.callChair = -1;
    if (IsValidChair(callChair_)) {
        s.callChair = callChair_;
        s.callCard = calls_[callChair_].cardId;
        s.callCount = calls_[callChair_].count;
    }
    const int shown = std::min(chairCount_, 4);
    for (int i = 0; i < shown; ++i) {
        s.playChairs[i] = playChairs_[i];
        s.playTypes[i] = playTypes_[i];
        std::copy(playCards_[i], playCards_[i] + kHandSlots, s.playCards[i]);
    }
    for (int i = shown; i < 4; ++i) {
        s.playChairs[i] = -1;
        ClearIdList(s.playCards[i], kHandSlots);
    }
    std::memcpy(s.scoreHistory, scoreHistory_, sizeof s.scoreHistory);
    std::memcpy(s.scoreTotals, scoreTotals_, sizeof s.scoreTotals);
    std::memcpy(s.onlineFlags, onlineFlags_, sizeof s.onlineFlags);
    std::memcpy(s.quitRequests, quitRequests_, sizeof s.quitRequests);

    // The trumps-left counts are shown only while they tell something: bonus table,
    // playing, reported, and some chair out of trumps.
    bool reported = false;
    bool someoneOut = false;
    for (int c = 0; c < 4; ++c) {
        if (trumpsLeft_[c] != -1) reported = true;
        if (trumpsLeft_[c] == 0) someoneOut = true;
    }
    if (AllChairsCarry(CHAIROPT_BONUS) && (phase_ & PHASE_PLAYING) && reported && someoneOut)
        std::memcpy(s.trumpsLeft, trumpsLeft_, sizeof s.trumpsLeft);
    else
        ClearIdList(s.trumpsLeft, 4);
    return WriteRecord(out, size, &s, sizeof s);
}

int CTrumpRules::FillRoundStart(void* out, size_t size, int chair, int hideHand) {
    RoundStartRecord r{};
    FillRoundStartCardPart(r, chair, hideHand);
    r.trumpSuit = trumpSuit_;
    r.trumpRank = trumpRank_;
    r.callSeconds = callSeconds_;
    r.burySeconds = burySeconds_;
    return WriteRecord(out, size, &r, sizeof r);
}

void CTrumpRules::FillResultRecord(HandResultRecord& r, int a, int b) {
    // The zero-sum bonus row is recomputed from the bonus hands, so this is the same
    // however often it runs.
    CalcBonusPoints();
    r.stakeMultiplier = stakeMultiplier_;
    CTrickRules::FillResultRecord(r, a, b);
    // The score board has one column per hand number below 99.
    const int hand = handNumber_;
    if (hand < 0 || hand >= 99 || hand >= kHistoryHands) return;
    for (int c = 0; c < chairCount_ && c < 4; ++c) {
        const int change = silverBase_ != 0 ? r.silverRow[c] : r.scoreRow[c];
        scoreHistory_[c][hand] = change;
        scoreTotals_[c] += change;
    }
}

int CTrumpRules::GetScoreHistory(int chair, int hand) const {
    if (chair < 0 || chair >= 4 || hand < 0 || hand >= kHistoryHands) return 0;
    return scoreHistory_[chair][hand];
}

int CTrumpRules::GetOnlineFlag(int chair, int index) const {
    if (chair < 0 || chair >= 4 || index < 0 || index >= 4) return 0;
    return onlineFlags_[chair][index];
}

void CTrumpRules::SetOnlineFlag(int chair, int index, int value) {
    if (chair < 0 || chair >= 4 || index < 0 || index >= 4) return;
    onlineFlags_[chair][index] = static_cast<uint8_t>(value);
}

}  // namespace rules_baseline
