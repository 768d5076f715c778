// The trump call, the end of the calling, the bottom and the buried cards.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "rules/trick_rules.h"
#include "test_tables.h"
#include "trump_tables.h"

namespace {

using rules_test::Cards;
using rules_test::CTestTrumpRules;
using rules_test::kHearts;
using rules_test::kSpades;
using rules_test::ParamsWithOptions;
using rules_test::SeatAll;

// Follows the trump from the first call to the buried bottom. The fixture starts a hand with chair
// 2 as banker and gets the bidding out of the way; CallTrump then records calls, EndCalling
// settles the suit and gives the banker the bottom, and AcceptBury takes eight cards back and
// opens the play. These steps have to come in this order, as each leaves the phase the next one
// needs. The last tests skip the deal and hand out chosen cards, so that one over-calling rule can
// be tried at a time. Call builds their requests; a count of 0 is a pass.
CallTrumpRequest Call(int chair, int suit, int count, CardId card, CardId second = kNoCard) {
    CallTrumpRequest request{};
    request.head.chair = chair;
    request.cardId = card;
    request.suit = suit;
    request.rank = CardRank(card);
    request.count = count;
    request.secondCardId = second;
    return request;
}

class TrumpCallingTest : public ::testing::Test {
protected:
    void SetUp() override {
        rules.SetRandomSource(&random);
        rules.SetTickSource(&ticks);
        // The banker has to be fixed before StartGame, because the tests send their calls and bids
        // from chair 2.
        rules.SetFixedBanker(2);
        SeatAll(rules);
        int bad = -1;
        ASSERT_EQ(rules.StartGame(&bad, OpenStartSettings()), 1);
        ASSERT_EQ(rules.GetBanker(), 2);
        // The hand opens with the bidding; the banker's bid of 40 ends it at once.
        BidRecord bid{};
        bid.head.chair = 2;
        bid.bid = 40;
        int finished = 0;
        ASSERT_EQ(rules.Bid(bid, &finished), 1);
        ASSERT_EQ(finished, 1);
        // The finished flag alone does not move the hand on; EndBidding does, and the tests begin
        // in the calling phase it leaves behind.
        ASSERT_EQ(rules.EndBidding(), 1);
        ASSERT_EQ(rules.GetBanker(), 2);
    }
    std::vector<CardId> Hand(int chair) {
        // The buffer is made as large as a hand can be and then cut to the number of ids actually
        // written.
        std::vector<CardId> hand(kPlaySlots);
        hand.resize(static_cast<size_t>(rules.GetChairHandIds(chair, hand.data(), kPlaySlots)));
        return hand;
    }
    BuryBottomRequest Bury(const std::vector<CardId>& ids) {
        BuryBottomRequest request{};
        request.head.chair = rules.GetBanker();
        // Slots without an id are filled with kNoCard, so a list of seven gives a request whose
        // last slot is empty. Ids beyond the last slot are dropped.
        for (int i = 0; i < kBottomSlots; ++i)
            request.cards[i] = i < static_cast<int>(ids.size()) ? ids[static_cast<size_t>(i)] : kNoCard;
        return request;
    }
    // Both sources are declared before the rules object that points to them and so outlive it.
    CSeededRandom random{7};
    CManualTicks ticks{1000};
    CTestTrumpRules rules;
};

TEST_F(TrumpCallingTest, StartSetsTheTrumpRankAndLevels) {
    EXPECT_EQ(rules.GetTrumpSuit(), kSpades);
    // Rank 1 is the two, which is also the level every chair starts at.
    EXPECT_EQ(rules.GetTrumpRank(), 1);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(rules.GetLevel(c), 1);
    EXPECT_NE(rules.GetPhase() & PHASE_CALLING, 0);
}

TEST_F(TrumpCallingTest, ThePassOfTheBankerEndsTheCallingWithARandomSuit) {
    EXPECT_EQ(rules.EndCalling(), 0);  // nobody has called yet
    // The banker's pass is enough to end the calling; the other three chairs have not been heard.
    ASSERT_EQ(rules.CallTrump(Call(2, 0, 0, kNoCard)), 1);
    ASSERT_EQ(rules.EndCalling(), 1);
    const int suit = rules.GetTrumpSuit();
    // The drawn suit is one of the four real ones; 4, the number for jokers, must not come up. The
    // call count of 0 below shows that no call won.
    EXPECT_GE(suit, 0);
    EXPECT_LE(suit, 3);
    EXPECT_EQ(rules.WinningCallCount(), 0);
    EXPECT_EQ(rules.GetPhase() & (PHASE_CALLING | PHASE_BURYING), PHASE_BURYING);
    EXPECT_EQ(rules.GetCurrentChair(), 2);
    // The bottom joins the banker's hand: the eight records dealt after the hands.
    EXPECT_EQ(rules.CardsLeft(2), 33);
    // Four hands of 25 take records 0 to 99, so the bottom lies in 100 to 107, and the banker's 25
    // become 33.
    for (int i = 100; i < 108; ++i) EXPECT_EQ(rules.GetOwner(rules.Deck()[static_cast<size_t>(i)].id), 2);
    // Asking again does not count the bottom twice.
    ASSERT_EQ(rules.EndCalling(), 1);
    // A second count of the bottom would give 41.
    EXPECT_EQ(rules.CardsLeft(2), 33);

    // The same seed draws the same suit.
    CSeededRandom again{7};
    CTestTrumpRules other;
    other.SetRandomSource(&again);
    other.SetTickSource(&ticks);
    other.SetFixedBanker(2);
    SeatAll(other);
    int bad = -1;
    ASSERT_EQ(other.StartGame(&bad, OpenStartSettings()), 1);
    other.CallTrump(Call(2, 0, 0, kNoCard));
    other.EndCalling();
    EXPECT_EQ(other.GetTrumpSuit(), suit);
}

TEST_F(TrumpCallingTest, TheBankerNamesTheSuitByItsTwo) {
    // The banker need not hold the two that names the suit.
    const CardId twoOfHearts = CardIdOf(kHearts, 1);
    ASSERT_EQ(rules.CallTrump(Call(2, kHearts, 1, twoOfHearts)), 1);
    EXPECT_EQ(rules.GetCallChair(), 2);
    EXPECT_EQ(rules.GetCallRecord(2).cardId, twoOfHearts);
    EXPECT_EQ(rules.GetCallRecord(2).count, 1);
    ASSERT_EQ(rules.EndCalling(), 1);
    EXPECT_EQ(rules.GetTrumpSuit(), kHearts);
    // The count of the winning call is 1 here and was 0 after a pass, which tells a named suit
    // from a drawn one.
    EXPECT_EQ(rules.WinningCallCount(), 1);
    EXPECT_EQ(rules.GetBanker(), 2);
}

TEST_F(TrumpCallingTest, RefusedCallsChangeNothing) {
    // The rows cover suits outside the range, the joker suit without its option, chairs that do
    // not exist and a negative count.
    const CallTrumpRequest refused[] = {
        Call(2, 5, 1, 0),  Call(2, -1, 1, 0), Call(2, 4, 2, 104),  // jokers need the no-trump option
        Call(9, 0, 1, 0),  Call(-1, 0, 1, 0), Call(2, 0, -1, 0),
    };
    for (const CallTrumpRequest& request : refused) {
        EXPECT_EQ(rules.CallTrump(request), 0) << request.head.chair << "/" << request.suit << "/" << request.count;
        // A refused call must not count as made: if it did, EndCalling could close the calling
        // with no suit named.
        EXPECT_EQ(rules.CallsMade(), 0);
        EXPECT_EQ(rules.GetCallChair(), -1);
        EXPECT_EQ(rules.EndCalling(), 0);
    }
    EXPECT_NE(rules.GetPhase() & PHASE_CALLING, 0);
}

TEST_F(TrumpCallingTest, BuryingTakesEightCardsTheBankerHolds) {
    ASSERT_EQ(rules.CallTrump(Call(2, kSpades, 1, CardIdOf(kSpades, 1))), 1);
    ASSERT_EQ(rules.EndCalling(), 1);
    // The hand is read after EndCalling, so it already includes the bottom and the banker may bury
    // any of the 33 cards.
    const std::vector<CardId> hand = Hand(2);
    ASSERT_EQ(hand.size(), 33u);
    const std::vector<CardId> eight(hand.begin(), hand.begin() + 8);
    const std::vector<CardId> otherChair = Hand(0);

    // One card of chair 0 among seven good ones: the whole request must fail, not just that card.
    std::vector<CardId> notHeld = eight;
    notHeld[3] = otherChair[0];
    // The ids are all held, but one appears twice, so only seven different cards would leave the
    // hand.
    std::vector<CardId> twice = eight;
    twice[3] = twice[2];
    const std::vector<CardId> seven(eight.begin(), eight.begin() + 7);
    // Both entry points are tried with each bad list. The unchanged 33 and 25 show that no card
    // was moved before the bad one was found, and the phase still lets the banker try again.
    for (const auto& ids : {notHeld, twice, seven}) {
        EXPECT_EQ(rules.AcceptBury(Bury(ids)), 0);
        EXPECT_EQ(rules.BuryBottom(Bury(ids)), 0);
        EXPECT_EQ(rules.CardsLeft(2), 33);
        EXPECT_EQ(rules.CardsLeft(0), 25);
        EXPECT_NE(rules.GetPhase() & PHASE_BURYING, 0);
    }

    // AcceptBury also changes the phase, from burying to playing, and the hand goes from 33 back
    // to 25.
    ASSERT_EQ(rules.AcceptBury(Bury(eight)), 1);
    EXPECT_EQ(rules.GetPhase() & (PHASE_BURYING | PHASE_PLAYING), PHASE_PLAYING);
    EXPECT_EQ(rules.CardsLeft(2), 25);
    // The bottom keeps the order of the request. The banker remains the owner of a buried card, so
    // the owner alone does not tell whether a card is in a hand; the state has to be read too.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(rules.Bottom()[i], eight[static_cast<size_t>(i)]);
        EXPECT_EQ(rules.GetState(eight[static_cast<size_t>(i)]), CARD_BURIED);
        EXPECT_EQ(rules.GetOwner(eight[static_cast<size_t>(i)]), 2);
    }
    // Buried cards cannot be buried again.
    EXPECT_EQ(rules.BuryBottom(Bury(eight)), 0);
    EXPECT_EQ(rules.CardsLeft(2), 25);
}

// The deal without threes and fours, as the game's rules object makes it.
class CShortDealRules : public CTestTrumpRules {
public:
    int ShuffleAndDeal() override {
        // The limit is lowered before the base class deals, since GetCardsPerChair works from it:
        // 29 less the 8 of the bottom gives 21 cards a chair.
        if (AllChairsCarry(CHAIROPT_NO_THREES_FOURS)) SetMaxHandCards(29);
        return CTestTrumpRules::ShuffleAndDeal();
    }
    int BuildCardRecords(const int* permutation, int count) override {
        // Ranks 2 and 3 are the threes and fours, counted from the two as rank 1. Two decks hold
        // 16 of them, which leaves 108 - 16 = 92 cards to deal.
        BuildCardRecordsHoldingBack(permutation, count, 2, 3);
        return count;
    }
    int GetCardsPerChair() override { return maxHandCards_ - bottomCards_; }
};

TEST(TrumpCallingShortDeal, TheBottomIsTheEightRecordsAfterTheHands) {
    CShortDealRules rules;
    CSeededRandom random{3};
    rules.SetRandomSource(&random);
    rules.SetFixedBanker(1);
    SeatAll(rules, CHAIROPT_NO_THREES_FOURS);
    int bad = -1;
    ASSERT_EQ(rules.StartGame(&bad, OpenStartSettings()), 1);
    ASSERT_EQ(rules.CallTrump(Call(1, 0, 0, kNoCard)), 1);
    ASSERT_EQ(rules.EndCalling(), 1);
    EXPECT_EQ(rules.CardsLeft(1), 29);
    // Four hands of 21 take records 0 to 83. The next eight, 84 to 91, are the bottom and go to
    // the banker, giving 21 + 8 = 29; the 16 from 92 on are the cards held back, which stay in the
    // deck without an owner.
    for (int i = 84; i < 108; ++i) {
        const CardRecord& record = rules.Deck()[static_cast<size_t>(i)];
        EXPECT_EQ(record.owner, i < 92 ? 1 : -1) << i;
        EXPECT_EQ(record.state, i < 92 ? CARD_IN_HAND : CARD_IN_DECK) << i;
    }
}

// The general calling of the layer below the game: calls show level cards the caller holds.
class CCallingTable : public CTrickRules {
public:
    // Builds the deck in plain order without a shuffle or a deal, so a chair holds only what Give
    // puts there. The hand number is set by hand because StartGame is never called, and
    // GetCallBanker depends on it.
    explicit CCallingTable(int options) : CTrickRules(ParamsWithOptions(options)) {
        std::vector<int> order(kDeckCards);
        for (int i = 0; i < kDeckCards; ++i) order[static_cast<size_t>(i)] = i;
        BuildCardRecords(order.data(), kDeckCards);
        handNumber_ = 1;
    }
    int GetCardSuit(CardId id) override { return CardSuit(id); }
    int GetCardRank(CardId id) override { return CardRank(id); }
    // The record and the chair's card count are updated together, as a call is checked against
    // what the chair holds. The ids must be in the deck, since the record found is used without a
    // test.
    void Give(int chair, const std::vector<CardId>& ids) {
        for (CardId id : ids) {
            MoveCard(*FindRecord(id), CARD_IN_HAND, chair);
            IncCountOfCard(chair, id);
        }
    }
    void SetHand(int hand) { handNumber_ = hand; }
    void SetBanker(int chair) { banker_ = chair; }
};

TEST(TrickRulesCalling, OverCallsByCountSuitAndOption) {
    // A card named twice stands for its two copies in the double deck, so a call of two can show
    // two different ids.
    const std::vector<CardId> twos = Cards("2d 2d 2c 2c 2h 2h 2s 2s SJ SJ");
    // Each option set gets a new table, because a call standing from an earlier set would decide
    // what the next one accepts.
    auto table = [&](int options) {
        auto t = std::make_unique<CCallingTable>(options);
        // Chair 0 holds the diamonds and hearts twos, chair 1 the clubs and spades twos and the jokers.
        t->Give(0, {twos[0], twos[1], twos[4], twos[5]});
        t->Give(1, {twos[2], twos[3], twos[6], twos[7], twos[8], twos[9]});
        return t;
    };
    const CardId d1 = twos[0], d2 = twos[1], c1 = twos[2], c2 = twos[3], h1 = twos[4], h2 = twos[5];
    const CardId s1 = twos[6], s2 = twos[7], j1 = twos[8], j2 = twos[9];

    auto plain = table(0);
    EXPECT_EQ(plain->CallTrump(Call(0, 2, 1, h1)), 1);  // any call stands first
    EXPECT_EQ(plain->CallTrump(Call(1, 3, 1, s1)), 0);                        // the same count
    EXPECT_EQ(plain->CallTrump(Call(1, 1, 2, c1, c2)), 1);                    // a larger count
    EXPECT_EQ(plain->CallTrump(Call(0, 0, 2, d1, d2)), 0);                    // same count, no option
    EXPECT_EQ(plain->CallTrump(Call(1, 1, 2, c1, c2)), 0);                    // no reinforcing
    EXPECT_EQ(plain->CallTrump(Call(1, 3, 2, s1, s2)), 0);                    // no over-calling oneself
    EXPECT_EQ(plain->CallTrump(Call(0, 0, 2, d1, CardIdOf(3, 5))), 0);        // a card not held
    // After four refusals the clubs call still stands, so a refused call does not replace the
    // winner.
    EXPECT_EQ(plain->GetCallChair(), 1);
    EXPECT_EQ(plain->GetCallRecord(1).suit, 1);

    // The suits rank by their number: diamonds 0, clubs 1, hearts 2, spades 3. With equal counts
    // of two, hearts therefore beat clubs and diamonds do not.
    auto bySuit = table(OPT_OVERCALL_BY_SUIT);
    EXPECT_EQ(bySuit->CallTrump(Call(0, 0, 1, d1)), 1);
    EXPECT_EQ(bySuit->CallTrump(Call(1, 3, 1, s1)), 0);  // a single never over-calls by suit
    EXPECT_EQ(bySuit->CallTrump(Call(1, 1, 2, c1, c2)), 1);
    EXPECT_EQ(bySuit->CallTrump(Call(0, 0, 2, d1, d2)), 0);  // diamonds below clubs
    EXPECT_EQ(bySuit->CallTrump(Call(0, 2, 2, h1, h2)), 1);  // hearts above clubs

    // The two options do different work: one lets chair 1 strengthen its clubs from one card to
    // two, the other lets it replace its own call by another suit, for which it needs a higher
    // count.
    auto own = table(OPT_REINFORCE_CALL | OPT_OVERCALL_OWN);
    EXPECT_EQ(own->CallTrump(Call(1, 1, 1, c1)), 1);
    EXPECT_EQ(own->CallTrump(Call(1, 1, 2, c1, c2)), 1);
    EXPECT_EQ(own->CallTrump(Call(1, 3, 2, s1, s2)), 0);  // more than the same count needed
    EXPECT_EQ(own->CallTrump(Call(1, 3, 3, s1, s2)), 1);

    auto single = table(OPT_SINGLE_CALL);
    EXPECT_EQ(single->CallTrump(Call(0, 0, 1, d1)), 1);
    // Two cards over one would win on the plain table; with this option the first call is final.
    EXPECT_EQ(single->CallTrump(Call(1, 1, 2, c1, c2)), 0);

    auto jokers = table(OPT_CALL_NO_TRUMP);
    EXPECT_EQ(jokers->CallTrump(Call(0, 2, 2, h1, h2)), 1);
    EXPECT_EQ(jokers->CallTrump(Call(1, 4, 1, j1)), 0);      // fewer than two jokers
    EXPECT_EQ(jokers->CallTrump(Call(1, 4, 2, j1, j2)), 1);  // jokers over an equal suit call
    EXPECT_EQ(jokers->GetCallChair(), 1);
    EXPECT_EQ(table(0)->CallTrump(Call(1, 4, 2, j1, j2)), 0);  // no jokers without the option
}

TEST(TrickRulesCalling, PassesAndTheCallBanker) {
    CCallingTable table(0);
    // No hand is started here, so the banker is set directly to a chair that never calls, which
    // keeps it apart from the caller in the checks below.
    table.SetBanker(3);
    EXPECT_EQ(table.CallTrump(Call(0, 0, 0, kNoCard)), 1);
    EXPECT_EQ(table.CallTrump(Call(0, 0, 0, kNoCard)), 1);  // accepted again, counted once
    EXPECT_EQ(table.CallsMade(), 1);
    // Both lookups of the two of hearts give the same id, so the card called is the one chair 1
    // was given.
    table.Give(1, Cards("2h"));
    ASSERT_EQ(table.CallTrump(Call(1, kHearts, 1, Cards("2h")[0])), 1);
    EXPECT_EQ(table.GetCallBanker(), 1);  // the first hand: the caller
    table.SetHand(2);
    EXPECT_EQ(table.GetCallBanker(), 3);  // later the banker stays ...
    table.SetTableFlags(TABLEFLAG_CALLER_BANKER);
    EXPECT_EQ(table.GetCallBanker(), 1);  // ... unless the table says the caller becomes banker
}

}  // namespace
