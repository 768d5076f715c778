// The card layer: shuffling and dealing, holdings, list and count conversions, the
// generic bidding and the think-time limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "rules/card_lists.h"
#include "test_tables.h"

namespace {

using rules_test::CDeckTable;
using rules_test::SeatAll;

// Fixture for tests that deal through a whole StartGame. The table is only given pointers to the
// random source and the ticks, so it is declared last: members are destroyed in reverse order, and
// both sources outlive it.
class DealTest : public ::testing::Test {
protected:
    // Both sources go in before StartGame, because the shuffle and the banker draw depend on them.
    // An ASSERT inside a helper leaves only the helper, not the calling test, and compiles only
    // because this returns void.
    void Start(int chairOptions = 0) {
        table.SetRandomSource(&random);
        table.SetTickSource(&ticks);
        SeatAll(table, chairOptions);
        int bad = -1;
        ASSERT_EQ(table.StartGame(&bad, OpenStartSettings()), 1);
    }
    // The ids are written into a buffer of kPlaySlots and cut to the count the call returns, so
    // the vector's size is the real hand size, without empty slots.
    std::vector<CardId> Hand(int chair) {
        std::vector<CardId> hand(kPlaySlots);
        hand.resize(static_cast<size_t>(table.GetChairHandIds(chair, hand.data(), kPlaySlots)));
        return hand;
    }
    CSeededRandom random{2024};
    CManualTicks ticks;
    CDeckTable table;
};

TEST_F(DealTest, FullDeckGivesTwentyFiveEachAndEightInTheBottom) {
    Start();
    EXPECT_EQ(table.Deck().size(), 108u);
    EXPECT_EQ(table.IsDeckComplete(), 1);
    std::array<int, kCountSlotsMax> kinds{};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(table.CardsLeft(c), 25);
        for (CardId id : Hand(c)) {
            EXPECT_EQ(table.GetOwner(id), c);
            ++kinds[static_cast<size_t>(KindIndex(id))];
        }
    }
    for (int i = 0; i < 8; ++i) {
        const CardId id = table.Bottom()[i];
        // Four hands of 25 use up records 0 to 99, so the bottom must be records 100 to 107 in
        // deck order.
        EXPECT_EQ(id, table.Deck()[static_cast<size_t>(100 + i)].id);  // the records after the deal
        EXPECT_EQ(table.GetState(id), CARD_IN_DECK);
        ++kinds[static_cast<size_t>(KindIndex(id))];
    }
    // Kinds are suit * 14 + rank with ranks from 1, so 0, 14, 28, 42 and 56 name no card. The
    // other 54 kinds come twice each, which accounts for all 108 cards and shows none was lost or
    // dealt twice.
    for (int kind = 0; kind < 59; ++kind) EXPECT_EQ(kinds[static_cast<size_t>(kind)], kind % 14 == 0 ? 0 : 2) << kind;

    EXPECT_EQ(table.CutPosition(), 54);
    EXPECT_EQ(table.TurnedCard(), table.Deck()[54].id);
    EXPECT_EQ(table.IsTurnedCard(table.TurnedCard()), 1);
    EXPECT_EQ(table.GetFirstChairValue(), table.GetBanker());
    EXPECT_EQ(table.GetCurrentChair(), table.GetBanker());

    // Even a start without the reset between hands deals one deck, not two.
    int bad = -1;
    ASSERT_EQ(table.StartGame(&bad, OpenStartSettings()), 1);
    EXPECT_EQ(table.Deck().size(), 108u);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(table.CardsLeft(c), 25);
}

TEST_F(DealTest, WithoutThreesAndFoursTheDealNeverReachesThem) {
    Start(CHAIROPT_NO_THREES_FOURS);
    // The limit is a hand plus the bottom: 108 cards less 16 leaves 92, less 8 for the bottom
    // leaves 84, so each chair gets 21, and 21 + 8 = 29.
    EXPECT_EQ(table.MaxHandCards(), 29);
    EXPECT_EQ(table.Deck().size(), 108u);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(table.CardsLeft(c), 21);
        // Ranks start at 1 for the two, so 2 and 3 are the three and the four. Suit 4 is let
        // through because the big joker also has rank 2.
        for (CardId id : Hand(c)) EXPECT_TRUE((CardRank(id) != 2 && CardRank(id) != 3) || CardSuit(id) == 4) << id;
    }
    for (int i = 0; i < 8; ++i) {
        const CardId id = table.Bottom()[i];
        EXPECT_EQ(id, table.Deck()[static_cast<size_t>(84 + i)].id);
        EXPECT_FALSE(CardRank(id) == 2 || CardRank(id) == 3) << id;
    }
    // The 16 threes and fours wait at the end of the deck, still in it.
    for (size_t i = 92; i < 108; ++i) {
        EXPECT_TRUE(CardRank(table.Deck()[i].id) == 2 || CardRank(table.Deck()[i].id) == 3);
        EXPECT_EQ(table.Deck()[i].state, CARD_IN_DECK);
    }
    TableSnapshot snapshot{};
    table.FillSnapshotCardPart(snapshot, 0, 0);
    EXPECT_EQ(snapshot.maxHandCards, 29);
    // Only the cards that take part are counted, 92 here, although the deck still has 108 records.
    EXPECT_EQ(snapshot.cardsInPlay, 8 + 21 * 4);
}

TEST_F(DealTest, TheNextHandStartsFromTheResult) {
    Start();
    const int banker = table.GetBanker();
    HandResultRecord result{};
    // Taking the chair after the drawn banker guarantees that old and new banker differ, so the
    // checks below can tell which of them was stored as the first chair.
    result.banker = (banker + 1) % 4;
    result.levelWraps = 2;
    result.resultFlags = TABLEFLAG_CALLER_BANKER;
    EXPECT_EQ(table.ContinueFromResult(&result, sizeof result), 1);
    EXPECT_EQ(table.GetFirstChairValue(), banker);  // taken before the banker changes
    EXPECT_EQ(table.GetBanker(), (banker + 1) % 4);
    // The set number counts from 1: two level wraps mean that the third set is being played.
    EXPECT_EQ(table.GetSetNumber(), 3);
    EXPECT_EQ(table.GetTableFlags(), TABLEFLAG_CALLER_BANKER);
    EXPECT_EQ(table.GetPhase(), 0);
    EXPECT_EQ(table.GetCurrentChair(), -1);
    EXPECT_TRUE(table.Deck().empty());
    EXPECT_EQ(table.CardsLeft(0), 0);
    EXPECT_EQ(table.GetWinningBid(), 120);
    EXPECT_EQ(table.GetChairUser(0)->handCount, 1);  // users stay

    int bad = -1;
    ASSERT_EQ(table.StartGame(&bad, OpenStartSettings()), 1);
    EXPECT_EQ(table.GetHandNumber(), 2);
    EXPECT_EQ(table.GetBanker(), (banker + 1) % 4);  // not drawn again after hand 1
    EXPECT_EQ(table.CardsLeft(3), 25);
}

// The ordered deck makes each id equal to its deck position, so the owner of id n is the chair
// that got the n-th card. From chair 1 the order is 1, 0, 3, 2: play runs down the chair numbers
// and wraps from 0 to 3.
TEST(Deal, DealingGoesRoundInPlayOrderFromTheStartChair) {
    CDeckTable table;
    table.BuildOrderedDeck();
    table.SetDealStart(1);
    table.Deal();
    EXPECT_EQ(table.GetOwner(0), 1);
    EXPECT_EQ(table.GetOwner(1), 0);
    EXPECT_EQ(table.GetOwner(2), 3);
    EXPECT_EQ(table.GetOwner(3), 2);
    EXPECT_EQ(table.GetOwner(4), 1);  // the next pass starts at chair 1 again
    EXPECT_EQ(std::vector<CardId>(table.Bottom(), table.Bottom() + 8), (std::vector<CardId>{100, 101, 102, 103, 104, 105, 106, 107}));
    // Dealing again deals afresh instead of adding to the hands.
    table.Deal();
    // A second deal that kept the old holdings would give 50 here.
    EXPECT_EQ(table.CardsLeft(0), 25);
}

// A pinned seed gives a pinned deal; the source is standard, so this holds on any
// compiler and library.
TEST_F(DealTest, SeededShuffleGivesAKnownDeal) {
    Start();
    EXPECT_EQ(table.GetBanker(), 2);
    EXPECT_EQ(table.GetDealStartChair(), 2);
    // The vectors are compared in order, so this pins the sequence GetChairHandIds returns as well
    // as the set of cards. Drawing one random number more, fewer or in another order during the
    // start changes these lists.
    EXPECT_EQ(Hand(0), (std::vector<CardId>{26, 45, 80, 94, 65, 74, 67, 38, 83, 64, 72, 14, 46,
                                            16, 66, 25, 98, 5, 35, 27, 8, 68, 97, 55, 49}));
    EXPECT_EQ(std::vector<CardId>(table.Bottom(), table.Bottom() + 8),
              (std::vector<CardId>{4, 89, 106, 81, 11, 96, 44, 87}));

    CSeededRandom other(2025);
    CDeckTable second;
    second.SetRandomSource(&other);
    SeatAll(second);
    int bad = -1;
    ASSERT_EQ(second.StartGame(&bad, OpenStartSettings()), 1);
    std::vector<CardId> otherHand(kPlaySlots);
    otherHand.resize(static_cast<size_t>(second.GetChairHandIds(0, otherHand.data(), kPlaySlots)));
    EXPECT_NE(otherHand, Hand(0));

    // The next hand of the same table is another deal too.
    const std::vector<CardId> first = Hand(0);
    // No result record is needed to go on. The random source is not seeded again, so the second
    // shuffle continues its sequence instead of repeating the first.
    table.ContinueFromResult(nullptr, 0);
    ASSERT_EQ(table.StartGame(&bad, OpenStartSettings()), 1);
    EXPECT_NE(Hand(0), first);
}

TEST(CardCountsConversion, BetweenIdListsAndCounts) {
    CDeckTable table;
    CardCounts counts{};
    counts[4] = 7;  // counting adds to what is there
    const CardId ids[] = {3, -1, 16, 105, 200, 30};
    // Ids 3 and 16 are the two copies of kind 4, which takes that count from 7 to 9. Id 105 is
    // kind 58 and id 30 is kind 19, so four ids are counted; the empty slot -1 is passed over like
    // 200.
    EXPECT_EQ(table.IdsToCounts(ids, 6, counts), 4);  // 200 has no kind and is skipped
    EXPECT_EQ(counts[4], 9);
    EXPECT_EQ(counts[58], 1);
    EXPECT_EQ(counts[19], 1);
    EXPECT_EQ(table.TotalCount(counts), 11);
    EXPECT_EQ(table.CountKinds(counts), 3);
    EXPECT_EQ(table.FirstKind(counts), 4);
    EXPECT_EQ(table.FirstKind(CardCounts{}), -1);

    // Kind by kind, every id of that kind in list order, whatever the count.
    CardCounts wanted{};
    wanted[58] = 1;
    wanted[4] = 1;
    CardId out[6];
    // A count here only says whether a kind is wanted: asking for one card of kind 4 yields both 3
    // and 16. The unused slots are filled with -1, which matters because the array starts
    // uninitialised.
    EXPECT_EQ(table.CountsToIds(wanted, ids, 6, out), 3);
    EXPECT_EQ(std::vector<CardId>(out, out + 6), (std::vector<CardId>{3, 16, 105, -1, -1, -1}));

    const int ranks[17] = {0, 0, 3, 0, 1};
    // CountRanks gives the number of different ranks present (2 and 4), TotalRanks the number of
    // cards (3 + 1).
    EXPECT_EQ(table.CountRanks(ranks), 2);
    EXPECT_EQ(table.TotalRanks(ranks), 4);
    EXPECT_EQ(table.FirstRank(ranks), 2);
    EXPECT_EQ(table.GetCountIndex(90), 55);
    // The first copy of a card is suit * 26 + rank - 1, so 3 * 26 + 12 = 90, and its count index
    // is 3 * 14 + 13 = 55.
    EXPECT_EQ(table.MakeCardId(3, 13), 90);
    EXPECT_EQ(table.GetCardPoints(3), 5);
    EXPECT_EQ(table.GetCardPoints(107), 0);
}

TEST(CardHoldings, RecordsFollowTheirCards) {
    CDeckTable table;
    table.BuildOrderedDeck();
    table.SetDealStart(0);
    table.Deal();
    // Chair 0 holds 0, 4, 8, ...; chair 3 holds 1, 5, 9, ...
    EXPECT_EQ(table.ChairHoldsCard(0, 4), 1);
    EXPECT_EQ(table.ChairHoldsCard(3, 4), 0);
    const CardId mine[] = {0, -1, 8};
    const CardId twice[] = {0, 0};
    const CardId foreign[] = {0, 1};
    const CardId none[] = {-1, -1};
    // Gaps of -1 are ignored, but an id may be used only once and every id must be the chair's
    // own. A list with nothing except gaps is refused, so an empty play does not count as held.
    EXPECT_EQ(table.ChairHoldsCardList(0, mine, 3), 1);
    EXPECT_EQ(table.ChairHoldsCardList(0, twice, 2), 0);
    EXPECT_EQ(table.ChairHoldsCardList(0, foreign, 2), 0);
    EXPECT_EQ(table.ChairHoldsCardList(0, none, 2), 0);
    EXPECT_EQ(table.FirstCardOf(3), 1);

    EXPECT_EQ(table.GetState(108), kCardNotInDeck);
    // Writing to an id outside the deck reports the same value as reading one, so a caller can
    // spot a bad id from either call.
    EXPECT_EQ(table.SetState(108, 1), kCardNotInDeck);
    // SetOwner returns the previous owner. The second call puts card 4 back with chair 0, which
    // the transfer below relies on.
    EXPECT_EQ(table.SetOwner(4, 2), 0);
    EXPECT_EQ(table.SetOwner(4, 0), 2);

    // A card moves between hands with its count; buried and deck cards do not.
    EXPECT_EQ(table.TransferCard(4, 2), 1);
    EXPECT_EQ(table.CardsLeft(0), 24);
    EXPECT_EQ(table.CardsLeft(2), 26);
    // The card is already with chair 2, so a repeated transfer is refused and the counts cannot
    // drift. Chair 9 does not exist and is refused too.
    EXPECT_EQ(table.TransferCard(4, 2), 0);
    EXPECT_EQ(table.TransferCard(4, 9), 0);
    EXPECT_EQ(table.TransferCard(100, 2), 0);  // still in the deck (the bottom)
    table.SetState(8, CARD_BURIED);
    EXPECT_EQ(table.TransferCard(8, 2), 0);

    // Chair 2's cards by kind: the three of diamonds (id 2) and two fives, of which
    // it holds only the one it was given (id 4).
    CardCounts counts{};
    counts[3] = 1;
    counts[5] = 2;
    CardId picked[kPlaySlots];
    // Three cards are asked for and two are found: the other copy of kind 5, id 17, was dealt to
    // chair 3. A shortage is not an error; the result is the number found, and the list ends with
    // -1.
    EXPECT_EQ(table.CountsToChairIds(counts, picked, 2), 2);
    EXPECT_EQ(std::vector<CardId>(picked, picked + 3), (std::vector<CardId>{2, 4, -1}));
    EXPECT_EQ(table.GetState(4), CARD_IN_HAND);  // only the working copy was marked

    CardId play[kPlaySlots];
    ClearIdList(play, kPlaySlots);
    play[0] = 1;
    play[1] = 2;  // not chair 3's: left alone
    // Ownership is checked card by card, so a foreign id in the list does not stop the chair's own
    // card from being played. Chair 2 keeps the 26 cards it had after the transfer.
    EXPECT_EQ(table.RemovePlayedCards(3, play), 1);
    EXPECT_EQ(table.GetState(1), CARD_PLAYED);
    EXPECT_EQ(table.GetState(2), CARD_IN_HAND);
    EXPECT_EQ(table.CardsLeft(3), 24);
    EXPECT_EQ(table.CardsLeft(2), 26);
}

TEST(CardTurns, AdvanceSkipsChairsWithoutCardsAndTheHandEndsWhenOneRunsOut) {
    CDeckTable table;
    table.BuildOrderedDeck();
    table.SetDealStart(0);
    table.Deal();
    std::vector<CardId> hand(kPlaySlots);
    table.GetChairHandIds(3, hand.data(), kPlaySlots);
    // Playing the whole hand at once is the shortest way to leave one chair empty while the other
    // three still hold 25 cards.
    table.RemovePlayedCards(3, hand.data());
    EXPECT_EQ(table.CardsLeft(3), 0);
    table.SetCurrentChair(0);
    // From chair 0 the turn would go to 3, which has no cards, so it passes on to 2.
    EXPECT_EQ(table.AdvanceTurn(), 2);  // chair 3 is skipped
    EXPECT_EQ(table.NextChairWithCards(0), 2);
    // The end is judged for the chair passed in: chair 2 still has cards, so asking about it does
    // not end the hand even though chair 3 has run out.
    EXPECT_EQ(table.CheckHandEnd(2), 0);
    EXPECT_EQ(table.CheckHandEnd(3), END_PLAYED_OUT);
}

// The turn has 30 seconds and 2 seconds of grace. The limit is exclusive: exactly 32,000 ms is
// still in time and 32,001 is over. With manual ticks the test can stand on that boundary without
// waiting.
TEST(CardThinkTime, OverTwoSecondsAfterTheTurnsSeconds) {
    CManualTicks ticks;
    CDeckTable table;
    table.SetTickSource(&ticks);
    table.SetCurrentChair(1);
    ticks.Advance(31'000);
    EXPECT_EQ(table.IsThinkTimeOver(), 0);
    ticks.Advance(1'000);
    EXPECT_EQ(table.IsThinkTimeOver(), 0);
    ticks.Advance(1);
    EXPECT_EQ(table.IsThinkTimeOver(), 1);
    // Restarting measures from the present tick, so the elapsed time drops to zero although the
    // clock itself did not move.
    table.RestartTurnClock();
    EXPECT_EQ(table.IsThinkTimeOver(), 0);
}

TEST(CardBidding, GenericBiddingRules) {
    // The passed flag decides, not the amount. Passes carry bid 0, and in descending bidding that
    // would beat every real bid if it were read as one.
    struct Bid {
        int chair, passed, bid;
    };
    // A tie goes to the later bidder: with 80, 100, a pass and 100, the last bid takes the lead
    // from chair 3 and chair 1 becomes banker. A banker of -1 means none was set; in the
    // unfinished case the winning bid also stays at the default 120, despite the bids of 80 and
    // 100.
    struct Case {
        const char* name;
        int options;
        int defaultBid;
        std::vector<Bid> bids;
        int finishedAfter;  // bids taken when the bidding is over, 0 never
        int winningBid, banker;
    } cases[] = {
        {"ascending: the top bid wins at once", 0, 120, {{0, 0, 80}, {3, 0, 120}}, 2, 120, 3},
        {"ascending without bidding once never ends below the top", 0, 120, {{0, 0, 80}, {3, 0, 100}, {2, 1, 0}, {1, 1, 0}},
         0, 120, -1},
        {"ascending once: at or above the standing bid, later ties win", OPT_BID_ONCE, 60,
         {{0, 0, 80}, {3, 0, 100}, {2, 1, 0}, {1, 0, 100}}, 4, 100, 1},
        {"once: all passes give the default", OPT_BID_ONCE, 120, {{0, 1, 0}, {3, 1, 0}, {2, 1, 0}, {1, 1, 0}}, 4, 120, -1},
        {"descending: the bottom bid wins at once", OPT_BID_DESCENDING, 120, {{0, 0, 100}, {3, 0, 40}}, 2, 40, 3},
        {"descending once: the lowest, later ties win", OPT_BID_DESCENDING | OPT_BID_ONCE, 120,
         {{0, 0, 90}, {3, 0, 70}, {2, 0, 70}, {1, 1, 0}}, 4, 70, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableParams params = rules_test::ParamsWithOptions(c.options);
        params.defaultBid = c.defaultBid;
        // Each case gets a fresh table, as bids pile up in the table's list. The default bid must
        // be in the params before the table is built from them.
        CDeckTable table(params);
        table.SetCurrentChair(0);
        int finishedAt = 0;
        for (size_t i = 0; i < c.bids.size(); ++i) {
            BidRecord request{};
            request.head.chair = c.bids[i].chair;
            request.passed = c.bids[i].passed;
            request.bid = c.bids[i].bid;
            int finished = -1;
            ASSERT_EQ(table.Bid(request, &finished), 1);
            if (finished) {
                finishedAt = static_cast<int>(i) + 1;
                break;
            }
            // As long as the bidding is open, each bid or pass hands the turn on, which is why the
            // cases list chairs in the order 0, 3, 2, 1.
            EXPECT_EQ(table.GetCurrentChair(), table.GetNextChair(c.bids[i].chair));
        }
        EXPECT_EQ(finishedAt, c.finishedAfter);
        EXPECT_EQ(table.GetWinningBid(), c.winningBid);
        EXPECT_EQ(table.GetBanker(), c.banker);
    }
}

TEST(CardBidding, EndingTheBiddingSeatsTheBankerAloneAndTheListHasAnEnd) {
    // Descending without OPT_BID_ONCE lets a single bid of 40, the bottom, finish the bidding.
    CDeckTable table(rules_test::ParamsWithOptions(OPT_BID_DESCENDING));
    table.AddPhaseBits(PHASE_IN_GAME | PHASE_BIDDING);
    BidRecord request{};
    request.head.chair = 2;
    request.bid = 40;
    int finished = 0;
    table.Bid(request, &finished);
    ASSERT_EQ(finished, 1);
    EXPECT_EQ(table.EndBidding(), 1);
    // Only the bidding bit goes; the in-game bit set above has to survive. The turn goes to the
    // banker, who sits on side 0 against side 1.
    EXPECT_EQ(table.GetPhase(), PHASE_IN_GAME);
    EXPECT_EQ(table.GetCurrentChair(), 2);
    EXPECT_EQ(table.GetSide(2), 0);
    EXPECT_EQ(table.GetSide(0), 1);
    EXPECT_EQ(table.GetSide(3), 1);

    request.bid = 100;
    // The loop starts at 1 because the bid of 40 already uses one entry; 31 more fill the list of
    // 32. Bid itself checks neither the phase nor the turn here, so one chair can fill it.
    for (int i = 1; i < kBidSlots; ++i) EXPECT_EQ(table.Bid(request, &finished), 1);
    EXPECT_EQ(table.GetBidCount(), kBidSlots);
    EXPECT_EQ(table.Bid(request, &finished), 0);  // no 33rd entry
}

TEST(CardPlays, ValidateAndPointsOfTheGenericTable) {
    CDeckTable table;
    table.BuildOrderedDeck();
    table.SetDealStart(0);
    table.Deal();
    CardId play[kPlaySlots];
    ClearIdList(play, kPlaySlots);
    play[0] = 8;   // chair 0: the ten of diamonds
    play[1] = 12;  // chair 0: the ace
    CardId out[kPlaySlots];
    // Cards 8 and 12 are both multiples of 4 and so belong to chair 0. The accepted cards are
    // copied to out with -1 after them; for chair 1 the same list fails.
    EXPECT_EQ(table.ValidatePlay(0, play, 2, 0, out), 1);
    EXPECT_EQ(out[1], 12);
    EXPECT_EQ(out[2], -1);
    EXPECT_EQ(table.ValidatePlay(1, play, 2, 0, out), 0);
    // GetTrickPoints only works out the value, 10 for the ten and nothing for the ace.
    // AddTrickPoints is the call that changes the running total; if both did, it would be 20
    // below.
    EXPECT_EQ(table.GetTrickPoints(0, play, PLAY_THROW), 10);
    EXPECT_EQ(table.AddTrickPoints(0, play, PLAY_THROW), 0);
    EXPECT_EQ(table.RunningPoints(), 10);
}

}  // namespace
