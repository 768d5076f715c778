// The card layer's parts of the status, snapshot and deal records.
#include <algorithm>
#include <cstring>

#include "rules/card_lists.h"
#include "rules/card_table_logic.h"

int CCardTableLogic::GetStatusSize() { return static_cast<int>(kStatusSizeCard); }

int CCardTableLogic::GetResultSize() { return static_cast<int>(kResultSizeCard); }

void CCardTableLogic::FillStatusRecord(TableStatusRecord& s, int chair, int hideHand) {
    // The base class fills its part first; the lines below add what the card layer knows.
    CTableLogic::FillStatusRecord(s, chair, hideHand);
    s.totalCards = totalCards_;
    s.deckCount = deckCount_;
    s.maxHandCards = maxHandCards_;
    s.bottomCards = bottomCards_;
    s.countSlots = countSlots_;
    s.suitStride = suitStride_;
    s.rankSlots = rankSlots_;
    std::copy(minTractorLength_.begin(), minTractorLength_.end(), s.minTractorLength);
    s.thinkSeconds = thinkSeconds_;
    s.timeValueA = timeValueA_;
    s.timeValueB = timeValueB_;
    s.maxBid = maxBid_;
    s.minBid = minBid_;
    s.defaultBid = defaultBid_;
    s.dealStartChair = dealStartChair_;
    s.firstChair = firstChair_;
    // The bottom belongs to the banker's eyes only.
    if (chair == banker_ && IsValidChair(chair))
        std::memcpy(s.bottom, bottom_, sizeof s.bottom);
    else
        ClearIdList(s.bottom, kBottomSlots);
    // Every hand is cleared before one is filled, so the record shows a chair its own cards and no
    // others; with hideHand set, or an invalid chair, even that one stays empty.
    for (auto& hand : s.hands) ClearIdList(hand, kPlaySlots);
    if (!hideHand && IsValidChair(chair)) GetChairHandIds(chair, s.hands[chair], kPlaySlots);
    s.bidCount = bidCount_;
    std::memcpy(s.bids, bids_, sizeof s.bids);
    s.winningBid = winningBid_;
    s.dealOffset = dealOffset_;
    s.cutPosition = cutPosition_;
    s.turnedCard = turnedCard_;
    s.runningPoints = runningPoints_;
    std::memcpy(s.capturedCards, capturedCards_, sizeof s.capturedCards);
    std::memcpy(s.capturedCounts, capturedCount_, sizeof s.capturedCounts);
    s.trickPlays = trickPlays_;
}

template <typename Record>
void CCardTableLogic::FillSharedDealWords(Record& r, int chair, int hideHand) {
    r.handNumber = handNumber_;
    r.levelLimit = 0;
    r.silverBase = silverBase_;
    r.baseScore = baseScore_;
    r.ruleOptions = ruleOptions_;
    r.banker = banker_;
    r.currentChair = currentChair_;
    r.dealStartChair = dealStartChair_;
    r.firstChair = firstChair_;
    // A fixed number, unlike thinkSeconds, which comes from the table.
    r.bidSeconds = 40;
    r.thinkSeconds = thinkSeconds_;
    r.timeValueA = timeValueA_;
    r.timeValueB = timeValueB_;
    r.maxBid = maxBid_;
    r.minBid = minBid_;
    r.bidCount = bidCount_;
    // The copy takes its length from the record, whose list may be shorter than the table's; the
    // assertion keeps it from reading past bids_.
    static_assert(sizeof r.bids <= sizeof bids_);
    std::memcpy(r.bids, bids_, sizeof r.bids);
    r.winningBid = winningBid_;
    r.anyChairOpt4000 = AnyChairCarries(CHAIROPT_REPORTED);
    ClearIdList(r.hand, kHandSlots);
    if (!hideHand && IsValidChair(chair)) GetChairHandIds(chair, r.hand, kHandSlots);
    r.maxHandCards = maxHandCards_;
    // maxHandCards_ includes the bottom, so that is taken out before multiplying: with 33 cards, a
    // bottom of 8 and four chairs this gives 8 + 25 x 4 = 108, two full decks.
    r.cardsInPlay = bottomCards_ + (maxHandCards_ - bottomCards_) * chairCount_;
}

void CCardTableLogic::FillSnapshotCardPart(TableSnapshot& s, int chair, int hideHand) {
    FillSharedDealWords(s, chair, hideHand);
    s.phase = phase_;
    s.callChair = -1;
    s.trickPlays = trickPlays_;
    std::memcpy(s.bottom, bottom_, sizeof s.bottom);

    // The per-chair values at the end are written for four chairs at most; with fewer chairs the
    // remaining slots are not touched.
    const int shown = std::min(chairCount_, 4);
    int points = 0;
    // Gathers into one list what the chairs against the banker captured. The limit of 24 counts
    // across chairs, in chair order: with 15 cards from one and 12 from the next, nine of the
    // second fit and its last three are left out.
    for (int c = 0; c < chairCount_; ++c) {
        if (IsSameSide(banker_, c)) continue;
        for (int i = 0; i < capturedCount_[c] && i < kPlaySlots && points < 24; ++i)
            s.pointCards[points++] = capturedCards_[c][i];
    }
    s.pointCardCount = points;
    // Unlike the list above, this copy includes the banker's side.
    std::memcpy(s.capturedCards, capturedCards_, sizeof s.capturedCards);
    for (int c = 0; c < shown; ++c) {
        s.capturedPoints[c] = capturedPoints_[c];
        s.bonusPoints[c] = bonusPoints_[c];
        s.cardsLeft[c] = CardsLeft(c);
    }
    ClearIdList(s.trumpsLeft, 4);
}

void CCardTableLogic::FillRoundStartCardPart(RoundStartRecord& r, int chair, int hideHand) {
    // The card layer adds nothing here beyond the words shared with the snapshot.
    FillSharedDealWords(r, chair, hideHand);
}
