// The table's one call per play: refusals that change nothing, a failed throw with
// its forced card, and the trick and hand each play closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trump_tables.h"

namespace {

using rules_test::Cards;
using rules_test::CTestTrumpRules;
using rules_test::kSpades;
using rules_test::Slots;

// Keeps its own copy of the dealt ids beside the rules object, so a test can name a card and get
// the exact id that chair was given.
class PlayCardsTest : public ::testing::Test {
protected:
    // Spades trump; chair 0 leads. Play order is 0, 3, 2, 1.
    void Deal(const std::vector<std::string>& hands) {
        rules.SetTrumpForTest(kSpades);
        for (size_t c = 0; c < hands.size(); ++c) {
            held[c] = Cards(hands[c]);
            rules.GiveHand(static_cast<int>(c), held[c]);
        }
        rules.SetCurrentChair(0);
    }
    // Returns the first copy of that kind, so a name cannot reach the second card of a pair. The
    // list is not reduced by plays, and a name that was not dealt gives kNoCard.
    CardId Held(int chair, const std::string& name) {
        for (CardId id : held[chair])
            if (KindIndex(id) == rules_test::Kind(name)) return id;
        return kNoCard;
    }
    PlayOutcome Play(int chair, const std::vector<CardId>& ids) {
        return rules.PlayCards(chair, Slots(ids, kPlaySlots).data(), kPlaySlots);
    }
    PlayOutcome Play(int chair, const std::string& name) { return Play(chair, std::vector<CardId>{Held(chair, name)}); }

    CTestTrumpRules rules;
    std::vector<CardId> held[4];
};

TEST_F(PlayCardsTest, RefusedPlaysChangeNothing) {
    Deal({"Kh 9c", "10h 6c", "2d 4c", "5h 3c"});
    struct Case {
        const char* what;
        int chair;
        std::vector<CardId> ids;
    };
    // Each row breaks one condition while chair 0 is to lead. The last uses 200, which lies beyond
    // the highest card id, 107.
    const Case cases[] = {
        {"out of turn", 1, {Held(1, "10h")}},
        {"not held", 0, Cards("5h")},
        {"no card", 0, {}},
        {"the same card twice", 0, {Held(0, "Kh"), Held(0, "Kh")}},
        {"no card id", 0, {200}},
    };
    // All rows run against the same deal without a reset, so a refusal that changed something
    // would also upset the rows after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlayOutcome outcome = Play(c.chair, c.ids);
        EXPECT_EQ(outcome.result, 0);
        EXPECT_EQ(outcome.nextChair, -1);
        EXPECT_EQ(rules.CardsLeft(0), 2);
        EXPECT_EQ(rules.GetCurrentChair(), 0);
        EXPECT_EQ(rules.TrickPlays(), 0);
    }
    ASSERT_EQ(Play(0, "Kh").result, 1);
    // A follow that keeps back a heart, and one of more cards than the lead.
    for (const std::vector<CardId>& follow : {std::vector<CardId>{Held(3, "3c")}, held[3]}) {
        // Chair 3 holds 5h and 3c against a single Kh: 3c alone keeps back the heart, and both
        // cards are one too many. The trick must still hold only the lead.
        EXPECT_EQ(Play(3, follow).result, 0);
        EXPECT_EQ(rules.CardsLeft(3), 2);
        EXPECT_EQ(rules.TrickPlays(), 1);
    }
}

TEST_F(PlayCardsTest, EachPlayTellsTheTrickAndTheHandItCloses) {
    Deal({"Kh 9c", "10h 6c", "2d 4c", "5h 3c"});
    struct Step {
        int chair;
        const char* card;
        PlayType type;
        bool closed;
        int winner;
        int points;
        int next;
        bool over;
    };
    // The first trick is worth 25: ten for the king, five for the five, ten for the ten. Chair 2
    // wins it with a trump and so leads the second, where play runs 2, 1, 0, 3. While a trick is
    // open the winner is -1 and the points are 0.
    const Step steps[] = {
        {0, "Kh", PLAY_SINGLE, false, -1, 0, 3, false},
        {3, "5h", PLAY_SINGLE, false, -1, 0, 2, false},
        {2, "2d", PLAY_SINGLE, false, -1, 0, 1, false},  // no heart: the two of diamonds trumps
        {1, "10h", PLAY_SINGLE, true, 2, 25, 2, false},
        {2, "4c", PLAY_SINGLE, false, -1, 0, 1, false},
        {1, "6c", PLAY_SINGLE, false, -1, 0, 0, false},
        {0, "9c", PLAY_SINGLE, false, -1, 0, 3, false},
        {3, "3c", PLAY_SINGLE, true, 0, 0, 0, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.card);
        const PlayOutcome outcome = Play(s.chair, s.card);
        // Stops at the first refusal, because every later step depends on the turn this play
        // passes on.
        ASSERT_EQ(outcome.result, 1);
        EXPECT_EQ(outcome.type, s.type);
        EXPECT_EQ(outcome.trickClosed, s.closed);
        EXPECT_EQ(outcome.winner, s.winner);
        EXPECT_EQ(outcome.points, s.points);
        EXPECT_EQ(outcome.nextChair, s.next);
        EXPECT_EQ(rules.GetCurrentChair(), s.next);
        EXPECT_EQ(outcome.handOver, s.over);
        EXPECT_EQ(rules.GetEndFlags(), s.over ? END_PLAYED_OUT : 0);
    }
    EXPECT_EQ(rules.GetCapturedPoints(2), 25);
    // Four cards were in the trick but three are counted: the king, five and ten, without the two
    // that won it.
    EXPECT_EQ(rules.CapturedCount(2), 3);
}

// Result -1 differs from the 0 of a refusal: the cards are held and in turn, but another hand can
// beat part of the throw. Here chair 1's big joker beats both spades, and the lower one is forced.
TEST_F(PlayCardsTest, AFailedThrowNamesItsForcedCardAndPlaysNothing) {
    Deal({"As Ks 9c", "BJ 6c 5c", "4c 4d 3d", "3c 8d 9d"});
    const PlayOutcome outcome = Play(0, std::vector<CardId>{Held(0, "As"), Held(0, "Ks")});
    EXPECT_EQ(outcome.result, -1);
    EXPECT_EQ(outcome.type, PLAY_THROW);
    ASSERT_EQ(outcome.forcedCount, 1);
    EXPECT_EQ(outcome.forced[0], Held(0, "Ks"));  // the lowest card the big joker beats
    EXPECT_EQ(outcome.forced[1], kNoCard);
    // The failed throw leaves the hand, trick and turn as they were, which is what lets the same
    // chair lead again below.
    EXPECT_EQ(rules.CardsLeft(0), 3);
    EXPECT_EQ(rules.TrickPlays(), 0);
    EXPECT_EQ(rules.GetCurrentChair(), 0);
    // The forced card is then a legal lead.
    const PlayOutcome forced = Play(0, std::vector<CardId>{outcome.forced[0]});
    EXPECT_EQ(forced.result, 1);
    EXPECT_EQ(forced.type, PLAY_SINGLE);
}

TEST_F(PlayCardsTest, ValidateAndApplyKeepTheirMeaning) {
    Deal({"Kh Kh 9c", "10h 6c 5c", "2d 4c 3d", "5h 3c 8d"});
    // Takes the two ids by position, since Held would return the first king both times.
    const std::vector<CardId> pair = Slots(std::vector<CardId>{held[0][0], held[0][1]}, kPlaySlots);
    CardId out[kPlaySlots];
    // Validation only fills out with the accepted cards and ends them with kNoCard; moving the
    // cards is left to ApplyPlay.
    ASSERT_EQ(rules.ValidatePlay(0, pair.data(), kPlaySlots, 0, out), 1);
    EXPECT_EQ(out[0], pair[0]);
    EXPECT_EQ(out[1], pair[1]);
    EXPECT_EQ(out[2], kNoCard);
    EXPECT_EQ(rules.CardsLeft(0), 3);  // nothing played
    EXPECT_EQ(rules.ApplyPlay(1, pair.data(), PLAY_PAIR), 0);  // out of turn
    // The type is handed in by the caller, and PlayTypeAt gives it back. This succeeds only if the
    // refused call just before left the turn with chair 0.
    ASSERT_EQ(rules.ApplyPlay(0, pair.data(), PLAY_PAIR), 1);
    EXPECT_EQ(rules.CardsLeft(0), 1);
    EXPECT_EQ(rules.PlayTypeAt(0), PLAY_PAIR);
    EXPECT_EQ(rules.LeadCount(), 2);
    EXPECT_EQ(rules.GetCurrentChair(), 3);
}

}  // namespace
