// The generic plays, turn passing and point bidding of the card table; the trick
// layer and the game's rules object replace most of them.
#include <cstdint>

#include "bench/rules_baseline/card_lists.h"
#include "bench/rules_baseline/card_table_logic.h"

namespace rules_baseline {

int CCardTableLogic::MakeAutoPlay(PlayCardsRequest& /*request*/) { return 1; }

int CCardTableLogic::UpdateTrickPhase() { return phase_; }

// A negative answer from NextChairWithCards leaves the turn where it was, so the returned chair
// alone does not tell whether the turn moved.
int CCardTableLogic::AdvanceTurn() {
    const int next = NextChairWithCards(currentChair_);
    if (next >= 0) SetCurrentChair(next);
    return currentChair_;
}

int CCardTableLogic::RecordPlay(int /*chair*/, const CardId* /*ids*/, PlayType /*type*/) { return 1; }

int CCardTableLogic::GetTrickPoints(int /*chair*/, const CardId* ids, PlayType /*type*/) {
    if (!ids) return 0;
    int points = 0;
    // All kPlaySlots slots are read whatever the play's size, so a shorter play must be padded
    // with negative ids.
    for (int i = 0; i < kPlaySlots; ++i)
        if (ids[i] >= 0) points += GetCardPoints(ids[i]);
    return points;
}

int CCardTableLogic::AddTrickPoints(int chair, const CardId* ids, PlayType type) {
    runningPoints_ += GetTrickPoints(chair, ids, type);
    return 0;  // only the trick layer knows when a trick is complete
}

int CCardTableLogic::RecordBonusCards(int /*chair*/, const CardId* /*ids*/, int /*reserved*/) { return 0; }

int CCardTableLogic::CheckHandEnd(int chair) {
    // The flags are rebuilt on each call. An empty hand alone does not end the play: trickPlays_
    // must be 0 too.
    endFlags_ = 0;
    if (IsValidChair(chair) && CardsLeft(chair) == 0 && trickPlays_ == 0) endFlags_ = END_PLAYED_OUT;
    return endFlags_;
}

int CCardTableLogic::Bid(BidRecord& request, int* finished) {
    if (finished) *finished = 0;
    if (bidCount_ >= kBidSlots) return 0;  // the bid list is full
    const int chair = request.head.chair;
    BidEntry& entry = bids_[bidCount_++];
    entry = BidEntry{};
    entry.chair = chair;
    entry.passed = request.passed;
    entry.bid = request.bid;

    const bool descending = HasRuleOption(OPT_BID_DESCENDING);
    bool done = false;
    // A bid at the limit ends the bidding at once, since no later bid could beat it: minBid_ when
    // bids go down, maxBid_ when they go up.
    if (!request.passed && (descending ? request.bid <= minBid_ : request.bid >= maxBid_)) {
        winningBid_ = request.bid;
        banker_ = chair;
        done = true;
    } else if (HasRuleOption(OPT_BID_ONCE) && bidCount_ >= chairCount_) {
        // Enough bids are in for one per chair, so the best is picked in bidding order. The
        // comparison admits equality, so a later equal bid wins: rising bids 20, 30, 30 with
        // winningBid_ at 0 go to the third bidder.
        bool anyBid = false;
        for (int i = 0; i < chairCount_; ++i) {
            const BidEntry& b = bids_[i];
            if (b.passed) continue;
            anyBid = true;
            if (descending ? b.bid <= winningBid_ : b.bid >= winningBid_) {
                winningBid_ = b.bid;
                banker_ = b.chair;
            }
        }
        // When all passed, only the bid gets a default; banker_ keeps the value it had before.
        if (!anyBid) winningBid_ = defaultBid_;
        done = true;
    }
    // The turn moves only while bidding goes on; once it is done, EndBidding turns to the banker.
    if (!done) SetCurrentChair(GetNextChair(currentChair_));
    if (finished) *finished = done ? 1 : 0;
    return 1;
}

int CCardTableLogic::EndBidding() {
    ClearPhaseBits(PHASE_BIDDING);
    TurnToBanker();
    SetSidesByBanker();
    return 1;
}

int CCardTableLogic::IsThinkTimeOver() {
    // Widened to 64 bits before multiplying. With thinkSeconds_ at 30 the limit is 32000 ticks,
    // and only a longer wait counts as over.
    return TicksSince(turnTick_, Now()) > int64_t{thinkSeconds_} * 1000 + 2000 ? 1 : 0;
}

int CCardTableLogic::ValidatePlay(int chair, const CardId* ids, int n, int /*reserved*/, CardId* out) {
    // Holding the cards is the only condition at this layer. On refusal out is left untouched.
    if (!ChairHoldsCardList(chair, ids, n)) return 0;
    if (out) {
        ClearIdList(out, kPlaySlots);
        for (int i = 0; i < n && i < kPlaySlots; ++i) out[i] = ids[i];
    }
    return 1;
}

}  // namespace rules_baseline
