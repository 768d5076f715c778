/*
 * Plays one hand against the rules object: start, bidding, trump call, burying, tricks, then the
 * result record. Each stage draws a random move for the chair whose turn it is and passes it to
 * rules_, which decides whether it stands. The stages depend on the state the one before left, so
 * they run in that order, and the first failure sets error and ends the hand. Hooks around plays
 * and tricks let a caller watch.
 */
#include "tools/table_driver/hand_runner.h"

#include <algorithm>

#include "rules/card_lists.h"
#include "rules/start_settings.h"

namespace table_driver {

bool CHandRunner::RunBidding() {
    // Bids fall in steps of five. Starting five above the maximum lets the first bid reach it:
    // with a maximum of 100, lowest is 105 and the first bid is 100, 95, 90 or 85.
    int lowest = rules_.MaxBid() + 5;
    for (int guard = 0; guard < 200; ++guard) {
        BidRecord bid{};
        bid.head.chair = rules_.GetCurrentChair();
        // Two turns in five are passes; a pass leaves lowest as it was.
        bid.passed = Below(5) < 2 ? 1 : 0;
        bid.bid = lowest - 5 * (1 + Below(4));
        int finished = 0;
        if (rules_.Bid(bid, &finished) != 1) return Fail("bid refused");
        if (!bid.passed) lowest = std::min(lowest, bid.bid);
        // Fail returns false, so this sets error and yields false when the rules don't answer 1.
        if (finished) return rules_.EndBidding() == 1 || Fail("end of bidding");
    }
    return Fail("bidding did not end");
}

bool CHandRunner::RunCall() {
    CallTrumpRequest call{};
    call.head.chair = rules_.GetBanker();
    const int suit = Below(4);
    const bool pass = Below(5) == 0;
    call.cardId = rules_.MakeCardId(suit, 1);
    call.suit = suit;
    call.rank = 1;
    // A count of 0 is the pass, drawn one time in five; the other fields are filled either way.
    call.count = pass ? 0 : 1;
    call.secondCardId = kNoCard;
    if (rules_.CallTrump(call) != 1) return Fail("call refused");
    return rules_.EndCalling() == 1 || Fail("calling did not end");
}

bool CHandRunner::RunBury() {
    CardId hand[kPlaySlots];
    const int n = rules_.GetChairHandIds(rules_.GetBanker(), hand, kPlaySlots);
    if (n < rules_.BottomCards()) return Fail("banker hand too small");
    // Shuffles the hand so that its first cards are a random choice without repeats.
    for (int i = n - 1; i > 0; --i) std::swap(hand[i], hand[Below(i + 1)]);
    BuryBottomRequest bury{};
    bury.head.chair = rules_.GetBanker();
    ClearIdList(bury.cards, kBottomSlots);
    for (int i = 0; i < rules_.BottomCards(); ++i) bury.cards[i] = hand[i];
    return rules_.AcceptBury(bury) == 1 || Fail("bury refused");
}

// A result of 0 means the choice was refused and the rules' own proposal is played; -1 means the
// cards in forced must be played instead. validation keeps the first verdict while outcome holds
// the last, so a refused choice ends with validation 0 and outcome.result 1.
bool CHandRunner::RunPlays() {
    std::vector<MadePlay> trick;
    for (int guard = 0; guard < 400; ++guard) {
        const int chair = rules_.GetCurrentChair();
        if (beforePlay) beforePlay(chair);
        MadePlay play;
        play.chair = chair;
        CardId chosen[kPlaySlots];
        Choose(chair, chosen);
        play.outcome = rules_.PlayCards(chair, chosen, kPlaySlots);
        play.validation = play.outcome.result;
        if (play.validation == 0) {
            AutoPlay(chair, chosen);  // the proposal is always legal
            play.outcome = rules_.PlayCards(chair, chosen, kPlaySlots);
            if (play.outcome.result != 1) return Fail("auto play refused");
        } else if (play.validation == -1) {
            std::copy(play.outcome.forced, play.outcome.forced + kPlaySlots, chosen);
            play.outcome = rules_.PlayCards(chair, chosen, kPlaySlots);
            if (play.outcome.result != 1) return Fail("forced cards refused");
        }
        play.type = play.outcome.type;
        // Negative ids are empty slots; chosen now holds the cards really played.
        for (CardId id : chosen)
            if (id >= 0) play.cards.push_back(id);
        if (afterPlay) afterPlay(play);
        trick.push_back(play);
        // No plays in the trick right after a play means it has just closed. The end flag is
        // tested later, so the last trick is reported too.
        if (rules_.TrickPlays() == 0) {
            if (afterTrick) afterTrick(trick);
            trick.clear();
        }
        if (rules_.GetEndFlags() & END_PLAYED_OUT) return true;
    }
    return Fail("hand did not end");
}

// result is left untouched unless the hand is played out; it is then cleared, and FillResult must
// report exactly its size.
bool CHandRunner::PlayHand(HandResultRecord& result) {
    int bad = -1;
    if (rules_.StartGame(&bad, OpenStartSettings()) != 1) return Fail("start refused");
    if (!RunBidding() || !RunCall() || !RunBury() || !RunPlays()) return false;
    result = HandResultRecord{};
    if (rules_.FillResult(&result, sizeof result, 0, rules_.GetCurrentChair()) != sizeof result)
        return Fail("result size");
    return true;
}

void CHandRunner::Continue(const HandResultRecord& result) { rules_.ContinueFromResult(&result, sizeof result); }

int CHandRunner::Below(int n) { return random_.Below(n); }

bool CHandRunner::Fail(const char* what) {
    error = what;
    return false;
}

// Overwrites all kPlaySlots entries, so nothing of a refused choice remains.
void CHandRunner::AutoPlay(int chair, CardId* chosen) {
    PlayCardsRequest request{};
    request.head.chair = chair;
    rules_.MakeAutoPlay(request);
    std::copy(request.cards, request.cards + kPlaySlots, chosen);
}

// Without randomPlays the rules' proposal is used each time, with it one time in four. Random
// picks may break the rules; RunPlays deals with a refusal.
void CHandRunner::Choose(int chair, CardId* chosen) {
    ClearIdList(chosen, kPlaySlots);
    if (!randomPlays || Below(4) == 0) return AutoPlay(chair, chosen);
    CardId hand[kPlaySlots];
    const int n = rules_.GetChairHandIds(chair, hand, kPlaySlots);
    if (n == 0) return;
    for (int i = n - 1; i > 0; --i) std::swap(hand[i], hand[Below(i + 1)]);
    const int ts = rules_.GetTrumpSuit();
    const int tr = rules_.GetTrumpRank();
    if (rules_.TrickPlays() == 0) {
        // A single, a pair if one is found, or two to four cards of one class as a throw.
        chosen[0] = hand[0];
        const int shape = Below(3);
        if (shape == 0) return;
        int count = 1;
        const int cls = rules_.GetSuitClass(hand[0], ts, tr);
        // For a throw the limit is drawn anew at each step: with two cards chosen it stops one
        // time in three, with three two times in three, with four for certain.
        for (int i = 1; i < n && count < (shape == 1 ? 2 : 2 + Below(3)); ++i) {
            const bool same = KindIndex(hand[i]) == KindIndex(hand[0]);
            if (shape == 1 ? same : rules_.GetSuitClass(hand[i], ts, tr) == cls) chosen[count++] = hand[i];
        }
        return;
    }
    // A follow: cards of the led class first, then any, in random order.
    const int need = rules_.LeadCount();
    int count = 0;
    // If three cards were led and the hand has two of that class, both go in here and the next
    // loop adds one other.
    for (int i = 0; i < n && count < need; ++i)
        if (rules_.GetSuitClass(hand[i], ts, tr) == rules_.LeadClass()) chosen[count++] = hand[i];
    // Takes only the other classes, so no card is chosen twice; a short hand gives fewer than
    // need.
    for (int i = 0; i < n && count < need; ++i)
        if (rules_.GetSuitClass(hand[i], ts, tr) != rules_.LeadClass()) chosen[count++] = hand[i];
}

}  // namespace table_driver
