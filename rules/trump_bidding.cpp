// The game's deal, banker and sides, and the falling point bidding that makes the
// banker and sets the stake.
#include <algorithm>

#include "rules/card_lists.h"
#include "rules/table_utils.h"
#include "rules/trump_rules.h"

// ---- The deal ------------------------------------------------------------------------

int CTrumpRules::ShuffleAndDeal() {
    // Set before the base class deals, because the cards per chair are worked out from
    // maxHandCards_: 29 less a bottom of 8 leaves 21.
    if (AllChairsCarry(CHAIROPT_NO_THREES_FOURS)) SetMaxHandCards(29);
    return CTrickRules::ShuffleAndDeal();
}

int CTrumpRules::BuildCardRecords(const int* permutation, int count) {
    if (!AllChairsCarry(CHAIROPT_NO_THREES_FOURS)) return CTrickRules::BuildCardRecords(permutation, count);
    // Ranks sit one below the card's face (a seven is rank 6), so 2 and 3 are the threes and
    // fours.
    BuildCardRecordsHoldingBack(permutation, count, 2, 3);  // the threes and fours go last
    return count;
}

int CTrumpRules::GetCardsPerChair() { return maxHandCards_ - bottomCards_; }

int CTrumpRules::LoadDealtCards(const CardId (*hands)[kHandSlots], const CardId* bottom) {
    // A null list returns 0 before the deck is cleared, so the old records stay.
    if (!hands || !bottom) return 0;
    ClearDeck();
    const int perChair = std::min(maxHandCards_ - bottomCards_, kHandSlots);
    for (int i = 0; i < perChair; ++i)
        for (int c = 0; c < chairCount_; ++c) AppendCardRecord(hands[c][i]);
    // The bottom must follow all the hands, since GiveBottomToBanker finds it by counting the hand
    // cards.
    for (int i = 0; i < bottomCards_; ++i) AppendCardRecord(bottom[i]);
    return static_cast<int>(Deck().size());
}

// ---- Banker and sides ------------------------------------------------------------------

int CTrumpRules::ChooseBanker() { return handNumber_ == 1 ? RandomChair(chairCount_, Random()) : banker_; }

int CTrumpRules::GetBankerFromResult(const HandResultRecord& result) { return result.nextBanker; }

int CTrumpRules::IsSameSide(int a, int b) {
    // An invalid chair shares a side with nobody, not even itself.
    if (!IsValidChair(a) || !IsValidChair(b)) return 0;
    return sides_[a] == sides_[b] ? 1 : 0;
}

int CTrumpRules::SetStartPhase() { return AddPhaseBits(PHASE_IN_GAME | PHASE_BIDDING); }

// ---- Bidding ---------------------------------------------------------------------------

int CTrumpRules::NextActiveBidder() {
    auto passed = [&](int chair) {
        for (int i = 0; i < bidCount_; ++i)
            if (bids_[i].chair == chair && bids_[i].passed) return true;
        return false;
    };
    // The walk ends on the current chair itself, so the last bidder still in gets the turn again.
    // It is also the answer when all have passed.
    int c = currentChair_;
    for (int i = 0; i < chairCount_; ++i) {
        c = GetPrevChair(c);  // chair + 1: the bidding order
        if (!passed(c)) return c;
    }
    return currentChair_;
}

int CTrumpRules::Bid(BidRecord& request, int* finished) {
    if (finished) *finished = 0;
    const int chair = request.head.chair;
    // Refusals return before anything is stored, so the bid list and the turn stay as they were.
    if (!IsValidChair(chair) || bidCount_ >= kBidSlots) return 0;
    for (int i = 0; i < bidCount_; ++i)
        if (bids_[i].chair == chair && bids_[i].passed) return 0;  // a pass is final

    BidEntry& entry = bids_[bidCount_++];
    entry = BidEntry{};
    entry.chair = chair;
    entry.passed = request.passed ? 1 : 0;
    entry.bid = request.bid;

    bool over = false;
    // A bid at or below the minimum cannot be beaten, so it ends the bidding at once. The clamped
    // value is also written back to the request for the caller.
    if (!entry.passed && entry.bid <= minBid_) {
        entry.bid = minBid_;
        request.bid = minBid_;
        over = true;
    } else {
        int passes = 0;
        for (int i = 0; i < bidCount_; ++i)
            if (bids_[i].passed) ++passes;
        // The second test gives the last chair its turn: with four chairs, three opening passes
        // make only three entries, so the fourth chair may still bid or pass.
        over = passes >= chairCount_ - 1 && bidCount_ >= chairCount_;
    }
    if (!over) {
        const int next = NextActiveBidder();
        int made = 0;
        for (int i = 0; i < bidCount_; ++i)
            if (bids_[i].chair == next && !bids_[i].passed) ++made;
        // The chair that opened may bid once more than the others: with maxAuction_ at 2 it gets 3
        // bids. Passes don't count. If the next chair has used up its bids, the bidding ends.
        const int limit = next == bids_[0].chair ? maxAuction_ + 1 : maxAuction_;
        if (made >= limit) {
            over = true;
        } else {
            SetCurrentChair(next);
            return 1;
        }
    }
    // The latest entry that is not a pass wins. If all passed, the default bid stands and banker_
    // keeps its value.
    winningBid_ = defaultBid_;
    for (int i = bidCount_ - 1; i >= 0; --i) {
        if (bids_[i].passed) continue;
        winningBid_ = bids_[i].bid;
        banker_ = bids_[i].chair;
        break;
    }
    if (finished) *finished = 1;
    return 1;
}

int CTrumpRules::EnterCallingPhase() {
    ClearPhaseBits(PHASE_BIDDING);
    AddPhaseBits(PHASE_CALLING);
    return phase_;
}

// Needs the banker_ and winningBid_ that Bid leaves when it reports the bidding finished.
int CTrumpRules::EndBidding() {
    EnterCallingPhase();
    TurnToBanker();
    SetSidesByBanker();
    // 2 to the power of the whole steps the bid fell below the top: 1, 2 or 4.
    const int step = pointsPerLevel_ > 0 ? (maxBid_ - winningBid_) / pointsPerLevel_ : 0;
    // The clamp gives a bid above the maximum a multiplier of 1 and keeps the shift within an int.
    stakeMultiplier_ = 1 << std::clamp(step, 0, 20);
    return 1;
}
