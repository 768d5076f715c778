// The game's bidding, scoring bands, bottom multiplier, bonus hands, failed throws,
// the refused plays and the records of the last trick.
#include <gtest/gtest.h>

#include <vector>

#include "rules/card_lists.h"
#include "rules/the_rules.h"
#include "test_tables.h"
#include "trump_tables.h"

namespace {

using rules_test::Cards;
using rules_test::kSpades;
using rules_test::SeatAll;
using rules_test::Slots;

// Tests what is counted around the tricks: the auction, the scores, the bottom, bonus hands and
// the plays that are refused. The subclass sets inherited state directly, so a test can begin in
// the middle of a hand. Such a test sets trump, hands and the current chair first, then calls
// ValidatePlay and, to go on with the trick, ApplyPlay. The auction tests go through StartGame,
// Bid and EndBidding instead. One banker stands against three opponents, so the banker wins or
// loses three times what each of them does.
class CScoringRules : public rules_test::CTestTrumpRules {
public:
    // Stores the two values without the link that an auction makes between them, so callers pass a
    // matching pair, such as 80 with 2.
    void SetBid(int bid, int multiplier) {
        winningBid_ = bid;
        stakeMultiplier_ = multiplier;
    }
    // SetSidesByBanker takes no argument, so the banker has to be stored before the call.
    void SetBankerSides(int banker) {
        banker_ = banker;
        SetSidesByBanker();
    }
    // Clearing first keeps a short bottom from mixing with earlier cards. Expects at most
    // kBottomSlots ids, as the loop itself sets no limit.
    void SetBottomForTest(const std::vector<CardId>& ids) {
        ClearIdList(bottom_, kBottomSlots);
        for (size_t i = 0; i < ids.size(); ++i) bottom_[i] = ids[i];
    }
    void SetBaseScoreForTest(int base) { baseScore_ = base; }
    // ValidatePlay refuses a chair that is not on turn, so the phase and the current chair are set
    // together.
    void SetPlaying(int chair) {
        AddPhaseBits(PHASE_IN_GAME | PHASE_PLAYING);
        SetCurrentChair(chair);
    }
};

// Bidding runs up the chair numbers and the lowest bid wins. A chair that has passed is not asked
// again: in the last case chair 0 passes first, so after chair 3 bids 60 the turn goes to chair 1,
// whose pass makes chair 3 the banker.
TEST(TrumpBidding, SequencesEndWithTheirBankerBidAndStake) {
    struct Step {
        int passed;
        int bid;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;  // chairs bid in turn from chair 0
        int banker;
        int winningBid;
        int multiplier;
    };
    // The rows give a stake of 1 for winning bids of 100 and more, 2 for bids from 80 down to 60,
    // and 4 for 40. When all pass, the bid stands at 120.
    const Case cases[] = {
        {"all pass", {{1, 0}, {1, 0}, {1, 0}, {1, 0}}, 0, 120, 1},
        {"one bid then three passes", {{0, 110}, {1, 0}, {1, 0}, {1, 0}}, 0, 110, 1},
        {"forty ends at once", {{0, 40}}, 0, 40, 4},
        {"below forty counts as forty", {{0, 30}}, 0, 40, 4},
        {"the later lower bid wins", {{0, 110}, {0, 100}, {1, 0}, {1, 0}, {1, 0}}, 1, 100, 1},
        {"a bid of 80 doubles", {{0, 100}, {0, 80}, {1, 0}, {1, 0}, {1, 0}}, 1, 80, 2},
        {"passed chairs are skipped", {{0, 100}, {0, 90}, {1, 0}, {1, 0}, {0, 70}, {1, 0}}, 0, 70, 2},
        {"a third pass after two bids", {{1, 0}, {0, 85}, {1, 0}, {0, 60}, {1, 0}}, 3, 60, 2},
    };
    for (const Case& c : cases) {
        CScoringRules rules;
        SeatAll(rules);
        rules.SetFixedBanker(0);
        int bad = -1;
        ASSERT_EQ(rules.StartGame(&bad, OpenStartSettings()), 1);
        ASSERT_NE(rules.GetPhase() & PHASE_BIDDING, 0);
        int finished = 0;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            // Checked before each step, and the opposite after the loop, so the auction must end
            // at exactly the last listed step.
            ASSERT_EQ(finished, 0) << c.name << ": over before step " << i;
            BidRecord bid{};
            // The chair comes from the rules, so the loop follows skipped chairs by itself and the
            // table lists only what is said at each turn.
            bid.head.chair = rules.GetCurrentChair();
            bid.passed = c.steps[i].passed;
            bid.bid = c.steps[i].bid;
            ASSERT_EQ(rules.Bid(bid, &finished), 1) << c.name;
            // Bid writes the accepted value back into the record: 30 goes in and 40 comes out.
            // Passes are left out because their bid of 0 would also satisfy the comparison.
            if (!bid.passed && c.steps[i].bid <= 40) {
                EXPECT_EQ(bid.bid, 40) << c.name;
            }
        }
        ASSERT_EQ(finished, 1) << c.name;
        // Called once Bid has reported the end. The checks below expect the hand to have moved
        // from bidding to calling, with the banker on turn.
        rules.EndBidding();
        EXPECT_EQ(rules.GetBanker(), c.banker) << c.name;
        EXPECT_EQ(rules.GetWinningBid(), c.winningBid) << c.name;
        EXPECT_EQ(rules.StakeMultiplier(), c.multiplier) << c.name;
        EXPECT_EQ(rules.GetCurrentChair(), c.banker) << c.name;
        EXPECT_NE(rules.GetPhase() & PHASE_CALLING, 0) << c.name;
        EXPECT_EQ(rules.GetPhase() & PHASE_BIDDING, 0) << c.name;
        for (int chair = 0; chair < 4; ++chair) EXPECT_EQ(rules.GetSide(chair), chair == c.banker ? 0 : 1);
    }
}

TEST(TrumpBidding, APassedChairMayNotBidAgain) {
    CScoringRules rules;
    SeatAll(rules);
    rules.SetFixedBanker(0);
    int bad = -1;
    ASSERT_EQ(rules.StartGame(&bad, OpenStartSettings()), 1);
    int finished = 0;
    BidRecord pass{};
    pass.head.chair = 0;
    pass.passed = 1;
    ASSERT_EQ(rules.Bid(pass, &finished), 1);
    // After the pass the turn is with chair 1, so this bid comes from a chair that has passed and
    // is also out of turn. Its refusal must add no record and leave the turn where it is.
    BidRecord again{};
    again.head.chair = 0;
    again.bid = 100;
    EXPECT_EQ(rules.Bid(again, &finished), 0);
    EXPECT_EQ(rules.GetBidCount(), 1);
    EXPECT_EQ(rules.GetCurrentChair(), 1);
    // Chair 9 lies outside the four chairs and must be refused in the same way.
    again.head.chair = 9;
    EXPECT_EQ(rules.Bid(again, &finished), 0);
    EXPECT_EQ(rules.GetBidCount(), 1);
}

TEST(TrumpScoring, BandsAgainstTheBid) {
    struct Case {
        int bid;
        int attackers;
        int multiplier;
        int banker;
        int other;
    };
    // Each opponent's change is (1 + steps) * multiplier, and the banker's is three times that
    // with the opposite sign. For 200 against a bid of 40 this is (1 + 4) * 4 = 20 each and -60
    // for the banker. The rows fit one step per full 40 points away from the bid: 30 gives none,
    // 65 one, 120 three.
    const Case cases[] = {
        {80, 80, 2, -6, 2},    // reaching the bid beats the banker
        {100, 35, 1, 6, -2},   // 65 under: one step
        {80, 110, 2, -6, 2},   // 30 over: no step
        {120, 0, 1, 12, -4},   // 120 under: three steps
        {40, 39, 4, 12, -4},   // one point under
        {40, 200, 4, -60, 20}, // 160 over: four steps
    };
    for (const Case& c : cases) {
        CScoringRules rules;
        rules.SetBankerSides(1);
        rules.SetBid(c.bid, c.multiplier);
        // The record supplies the banker and the attackers' points, while the bid and the
        // multiplier come from the rules object.
        HandResultRecord result{};
        result.banker = 1;
        result.attackersPoints = c.attackers;
        int32_t changes[kMaxChairs] = {};
        rules.CalcScoreChanges(result, 0, 0, changes);
        for (int chair = 0; chair < 4; ++chair)
            EXPECT_EQ(changes[chair], chair == 1 ? c.banker : c.other) << c.bid << "/" << c.attackers;
        // There is no draw, since reaching the bid already beats the banker, so the sign of the
        // banker's change names the winner.
        EXPECT_EQ(rules.IsBankerSideWin(result, 0, 0), c.banker > 0 ? 1 : 0) << c.bid << "/" << c.attackers;
    }
}

// The rows give 2 for a trump pair, 1 for trumps without a pair, and 0 once a plain card is among
// them or no card was played. The 2h counts as a trump here although hearts are plain.
TEST(TrumpScoring, BottomMultiplierOfTheWinningPlay) {
    struct Case {
        const char* cards;
        int multiplier;
    };
    // Spades trump.
    const Case cases[] = {{"7s 7s", 2}, {"BJ BJ", 2}, {"2h", 1}, {"As Ks", 1},
                          {"Ah", 0},    {"7s Ah", 0}, {"", 0}};
    CScoringRules rules;
    // GetBottomMultiplier receives only the cards, so the trump suit has to be in the object
    // beforehand.
    rules.SetTrumpForTest(kSpades);
    for (const Case& c : cases) EXPECT_EQ(rules.GetBottomMultiplier(Slots(c.cards, kPlaySlots).data()), c.multiplier) << c.cards;
}

TEST(TrumpScoring, BonusHandsAndTheirZeroSumRow) {
    struct Case {
        const char* cards;
        int bonus;
    };
    // Three jokers open the bonus with 1, and all four give 3. Pairs then add 1 each in a fixed
    // chain: the trump suit's sevens, other sevens, the trump suit's twos, other twos, which makes
    // 1 + 4 = 5 in the last row. A pair further down the chain adds nothing without the one before
    // it, so four jokers with 7h 7h stay at 3.
    const Case cases[] = {
        {"SJ BJ 7s 7s 2s 2s", 0},
        {"SJ SJ BJ", 1},
        {"SJ SJ BJ BJ", 3},
        {"SJ SJ BJ 7s 7s", 2},
        {"SJ SJ BJ BJ 7h 7h", 3},
        {"SJ SJ BJ 7s 7s 7h 7h", 3},
        {"SJ SJ BJ 7s 7s 7h 7h 2s 2s", 4},
        {"SJ SJ BJ 7s 7s 7h 7h 2s 2s 2d 2d", 5},
    };
    CScoringRules rules;
    for (const Case& c : cases)
        EXPECT_EQ(rules.CalcHandBonus(Slots(c.cards).data(), kSpades, 1, kHandSlots), c.bonus) << c.cards;

    SeatAll(rules, CHAIROPT_BONUS);
    rules.SetTrumpForTest(kSpades);
    EXPECT_EQ(rules.RecordBonusCards(0, Slots("SJ SJ 7s Ah").data(), 0), 0);  // two jokers: nothing yet
    // Recording adds up per chair. The BJ completes three jokers and the second 7s completes the
    // pair from the earlier call, so the bonus is 1 + 1 = 2.
    EXPECT_EQ(rules.RecordBonusCards(0, Slots("BJ 7s Kh").data(), 0), 1);
    EXPECT_EQ(rules.BonusChanged(), 1);
    EXPECT_EQ(rules.GetBonusPoints(0), 2);
    // Turns the bonus into payments: each of the other three chairs pays 2, so chair 0 receives 3
    // * 2 = 6.
    rules.CalcBonusPoints();
    const int expected[] = {6, -2, -2, -2};
    for (int chair = 0; chair < 4; ++chair) EXPECT_EQ(rules.GetBonusPoints(chair), expected[chair]);
    // A repeated call must start from the recorded bonus and not from the payments, or the 6 would
    // be multiplied again.
    rules.CalcBonusPoints();  // the same again
    EXPECT_EQ(rules.GetBonusPoints(0), 6);
}

// Chair 0 leads the throw; chair 1 (and chair 0's other cards) decide whether it stands.
TEST(TrumpThrows, FailWithTheLowestBeatenCard) {
    struct Case {
        const char* thrower;  // the whole hand; the throw is its first `throwCards` cards
        int throwCards;
        const char* other;
        int answer;
        const char* forced;
    };
    // Answer 1 lets the throw stand, -1 replaces it with the forced card, and 0 refuses it. With
    // Ah Ah Qh against Kh the pair of aces holds and only the queen is beaten, so Qh is forced.
    // With Kh Qh against Ah both are beaten, and the lower one is forced.
    const Case cases[] = {
        {"Ah Kh", 2, "Qh", 1, ""},
        {"Kh Qh", 2, "Ah", -1, "Qh"},
        {"Ah Ah Qh", 3, "Kh", -1, "Qh"},
        {"Kh Qh Ah", 2, "3h", 1, ""},    // the thrower's own higher card does not count
        {"Kh Qh", 2, "7s 2h BJ", 1, ""}, // trumps are not hearts
        {"As Ks 10s", 3, "Qs", -1, "10s"},
        {"Ah Kd", 2, "3h", 0, ""},       // two suit classes
    };
    for (const Case& c : cases) {
        CScoringRules rules;
        rules.SetTrumpForTest(kSpades);
        const std::vector<CardId> hand = Cards(c.thrower);
        rules.GiveHand(0, hand);
        rules.GiveHand(1, Cards(c.other));
        rules.SetPlaying(0);
        // The throw is cut from a hand that was dealt whole, so in the fourth case the Ah is still
        // in the thrower's hand during the check.
        const std::vector<CardId> throwIds(hand.begin(), hand.begin() + c.throwCards);
        CardId out[kPlaySlots];
        EXPECT_EQ(rules.ValidatePlay(0, Slots(throwIds, kPlaySlots).data(), kPlaySlots, 0, out), c.answer)
            << c.thrower;
        std::vector<CardId> forced;
        // Unused slots hold negative ids. For answer 1 the list is not compared, because out then
        // carries the accepted cards and not a forced one.
        for (CardId id : out)
            if (id >= 0) forced.push_back(id);
        if (c.answer == -1) {
            EXPECT_EQ(forced, Cards(c.forced)) << c.thrower;
        } else if (c.answer == 0) {
            EXPECT_TRUE(forced.empty()) << c.thrower;
        }
    }
}

// The last trick: chair 1 leads a heart, chair 3 (an attacker) wins it with a trump.
class LastTrickTest : public ::testing::Test {
protected:
    // One card per chair makes the first trick the last one too. The 5h is the only card in it
    // that is worth points, which keeps the trick's 5 apart from the bottom's 20.
    void SetUp() override {
        SeatAll(rules);
        rules.SetTrumpForTest(kSpades);
        const std::vector<CardId> cards = Cards("3h Ah 5h 7s 10d Kd");
        rules.GiveHand(0, {cards[0]});
        rules.GiveHand(1, {cards[1]});
        rules.GiveHand(2, {cards[2]});
        rules.GiveHand(3, {cards[3]});
        for (int chair = 0; chair < 4; ++chair) cardOf[chair] = cards[static_cast<size_t>(chair)];
        // Play order runs down the chair numbers.
        plays = {{1, cards[1]}, {0, cards[0]}, {3, cards[3]}, {2, cards[2]}};
        rules.SetBottomForTest({cards[4], cards[5]});  // 20 points
        rules.SetBankerSides(0);
        rules.SetBid(80, 2);
        rules.SetPlaying(1);
    }
    // Passes on the cards that ValidatePlay wrote to out, since these are the ones to be played.
    // An answer of -1 also counts as failure here.
    bool Play(int chair, CardId id) {
        CardId out[kPlaySlots];
        if (rules.ValidatePlay(chair, Slots(std::vector<CardId>{id}, kPlaySlots).data(), kPlaySlots, 0, out) != 1) return false;
        return rules.ApplyPlay(chair, out, PLAY_SINGLE) == 1;
    }
    CScoringRules rules;
    // Holds chair and card in play order, while cardOf is indexed by chair.
    std::vector<std::pair<int, CardId>> plays;
    CardId cardOf[4] = {};
};

// Refused calls must change nothing: the card counts stay at 1, the trick stays empty, and chair 1
// can still lead at the end.
TEST_F(LastTrickTest, RefusesEmptyOutOfTurnAndForeignPlays) {
    CardId out[kPlaySlots];
    auto one = [](CardId id) { return Slots(std::vector<CardId>{id}, kPlaySlots); };
    EXPECT_EQ(rules.ValidatePlay(1, Slots("", kPlaySlots).data(), kPlaySlots, 0, out), 0);  // no cards
    EXPECT_EQ(rules.ValidatePlay(0, one(cardOf[0]).data(), kPlaySlots, 0, out), 0);          // not its turn
    EXPECT_EQ(rules.ValidatePlay(1, Slots(std::vector<CardId>{cardOf[1], cardOf[1]}, kPlaySlots).data(), kPlaySlots,
                                 0, out),
              0);                                                                            // one card twice
    EXPECT_EQ(rules.ValidatePlay(1, one(cardOf[2]).data(), kPlaySlots, 0, out), 0);          // not its card
    // These calls go past ValidatePlay, so removing and applying must check the turn and the
    // ownership of the card themselves.
    EXPECT_EQ(rules.RemovePlayedCards(0, one(cardOf[0]).data()), 0);
    EXPECT_EQ(rules.RemovePlayedCards(1, one(cardOf[2]).data()), 0);
    EXPECT_EQ(rules.ApplyPlay(0, one(cardOf[0]).data(), PLAY_SINGLE), 0);
    for (int chair = 0; chair < 4; ++chair) EXPECT_EQ(rules.CardsLeft(chair), 1);
    EXPECT_EQ(rules.TrickPlays(), 0);
    EXPECT_EQ(rules.ValidatePlay(1, one(cardOf[1]).data(), kPlaySlots, 0, out), 1);
}

TEST_F(LastTrickTest, TheWinnersOwnPlayCarriesTheBottom) {
    for (size_t i = 0; i < plays.size(); ++i) {
        ASSERT_TRUE(Play(plays[i].first, plays[i].second)) << i << " current " << rules.GetCurrentChair();
        // The end flag must come with the fourth play and not earlier.
        EXPECT_EQ(rules.GetEndFlags(), i + 1 == plays.size() ? END_PLAYED_OUT : 0);
    }
    EXPECT_EQ(rules.GetCurrentChair(), 3);
    // Only the 5h counts at this point. FillResult brings in the bottom: 5 + 20 * 1 = 25
    // attackers' points.
    EXPECT_EQ(rules.GetCapturedPoints(3), 5);
    HandResultRecord result{};
    ASSERT_EQ(rules.FillResult(&result, sizeof result, 0, 3), static_cast<int>(sizeof result));
    EXPECT_EQ(result.bottomCaptured, 1);
    EXPECT_EQ(result.bottomMultiplier, 1);  // the lone trump, not the heart that led
    EXPECT_EQ(result.bottomPoints, 20);
    EXPECT_EQ(result.attackersPoints, 25);
    EXPECT_EQ(result.stakeMultiplier, 2);
    // The factors are three opponents, 1 + 1 for the step, and the stake of 2.
    EXPECT_EQ(result.scoreChanges[0], 3 * 2 * 2);  // 55 under the bid of 80: one step
    EXPECT_EQ(result.scoreChanges[1], -4);

    // Between tricks the snapshot still lists the finished trick.
    TableSnapshot snapshot{};
    ASSERT_EQ(rules.FillSnapshot(&snapshot, sizeof snapshot, 2, 1), static_cast<int>(sizeof snapshot));
    EXPECT_EQ(snapshot.trickPlays, 0);
    const int chairs[] = {1, 0, 3, 2};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(snapshot.playChairs[i], chairs[i]);
    // Plays are listed in play order, so entry 2 is the third play, made by chair 3. Reading the
    // index as a chair would give the 5h of chair 2.
    EXPECT_EQ(snapshot.playCards[2][0], cardOf[3]);
    for (CardId id : snapshot.hand) EXPECT_EQ(id, kNoCard);
    // Trump was set directly, so nobody has called. The chair of -1 shows this, since the 0 in
    // callCard is also the id of a real card.
    EXPECT_EQ(snapshot.callChair, -1);
    EXPECT_EQ(snapshot.callCard, 0);
    EXPECT_EQ(snapshot.trumpSuit, kSpades);
    EXPECT_EQ(snapshot.onlineFlags[3][3], 1);
}

TEST(TrumpRecords, ScoreHistoryStopsBelowHand99) {
    // Hand 98 is the last one recorded. The far and the negative numbers also check that looking
    // up such a hand gives 0.
    for (int hand : {1, 98, 99, 100, 5000, -3}) {
        // A new object for each number starts the total at 0, so a recorded hand must equal its
        // own row.
        CScoringRules rules;
        SeatAll(rules);
        rules.SetBankerSides(0);
        rules.SetBid(120, 1);
        rules.SetBaseScoreForTest(10);
        rules.SetHandNumberForTest(hand);
        HandResultRecord result{};
        rules.FillResult(&result, sizeof result, 0, 0);
        const bool recorded = hand >= 0 && hand < 99;
        EXPECT_EQ(rules.GetScoreTotal(0), recorded ? result.scoreRow[0] : 0) << hand;
        EXPECT_EQ(rules.GetScoreHistory(0, hand), recorded ? result.scoreRow[0] : 0) << hand;
        // Without a non-zero row, recorded and unrecorded hands would look the same and the checks
        // above would prove nothing.
        EXPECT_NE(result.scoreRow[0], 0);
    }
}

TEST(TrumpRecords, TheClientRulesObjectHasTheGameParameters) {
    // The 108 cards are two packs of 54. The sizes below are written as plain numbers, so a change
    // to any of them fails here until the number is changed as well.
    EXPECT_EQ(theRules.ChairCount(), 4);
    EXPECT_EQ(theRules.TotalCards(), 108);
    EXPECT_EQ(theRules.MaxBid(), 120);
    EXPECT_EQ(theRules.MinBid(), 40);
    EXPECT_EQ(theRules.MaxAuction(), 100);
    EXPECT_EQ(theRules.GetSnapshotSize(), 5612);
    EXPECT_EQ(theRules.GetRoundStartSize(), 340);
    EXPECT_EQ(theRules.GetResultSize(), 796);
    EXPECT_EQ(theRules.GetStatusSize(), 8480);
}

}  // namespace

namespace {

// A plain throw of a pair and a single in hearts, answered by players without hearts:
// only a follow that repeats the throw's shape wholly in trumps can take it, and of
// several such follows the one with the higher pair wins, an equal or lower later one
// never.
TEST(TrumpThrows, OnlyAWholeTrumpAnswerBeatsAPlainThrowAndTheHigherPairWins) {
    struct Case {
        const char* follows[3];  // in play order after the lead: chairs 3, 2 and 1
        int winner;
        int winnerPoints;
    };
    // The lead's Kh brings 10 points, and two fives or the 10c bring the other 10, so each trick
    // is worth 20. In the first case Qs Qs is the highest pair, but the 8d beside it is plain, so
    // chair 1 cannot win.
    const Case cases[] = {
        {{"3s 3s 4s", "5s 5s 6s", "Qs Qs 8d"}, 2, 20},  // the later, higher pair takes it
        {{"5s 5s 6s", "3s 3s 4s", "8s 9s Js"}, 3, 20},  // the earlier, higher pair keeps it
        {{"Qs Qs 8d", "8s 9s Js", "9d 9d 10c"}, 0, 20}, // a pair with a plain card, loose trumps: the throw stands
    };
    for (const Case& c : cases) {
        CScoringRules rules;
        SeatAll(rules);
        rules.SetTrumpForTest(kSpades);
        const std::vector<CardId> lead = Cards("Ah Ah Kh");
        rules.GiveHand(0, lead);
        const int chairs[3] = {3, 2, 1};
        std::vector<CardId> follow[3];
        for (int i = 0; i < 3; ++i) {
            follow[i] = Cards(c.follows[i]);
            // All hands are dealt before the lead is validated, because a throw is checked against
            // the other players' cards. None of them holds a heart, so it stands.
            rules.GiveHand(chairs[i], follow[i]);
        }
        rules.SetBankerSides(0);
        rules.SetPlaying(0);

        CardId out[kPlaySlots];
        ASSERT_EQ(rules.ValidatePlay(0, Slots(lead, kPlaySlots).data(), kPlaySlots, 0, out), 1) << "the throw stands";
        ASSERT_EQ(rules.ApplyPlay(0, out, PLAY_THROW), 1);
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(rules.GetCurrentChair(), chairs[i]);
            ASSERT_EQ(rules.ValidatePlay(chairs[i], Slots(follow[i], kPlaySlots).data(), kPlaySlots, 0, out), 1)
                << c.follows[i];
            // The lead is passed as PLAY_THROW, while the type of a follow is worked out from its
            // cards, with spades as trump and rank 1, the two, as level.
            ASSERT_EQ(rules.ApplyPlay(chairs[i], out, rules.GetPlayType(out, kPlaySlots, kSpades, 1)), 1);
        }
        // The winner of the trick is put on turn, so the current chair shows who took it.
        EXPECT_EQ(rules.GetCurrentChair(), c.winner) << c.follows[0] << " / " << c.follows[1];
        EXPECT_EQ(rules.GetCapturedPoints(c.winner), c.winnerPoints);
    }
}

}  // namespace
