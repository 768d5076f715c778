// Play types, the tractor and group searches, the combination lists and the lead check.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "trump_tables.h"

namespace {

using rules_test::Cards;
using rules_test::CountsOf;
using rules_test::Kind;
using rules_test::kHearts;
using rules_test::kSpades;
using rules_test::Slots;

constexpr int kTwo = 1;

TEST(TrumpPlayType, SinglesPairsTractorsAndThrows) {
    struct Case {
        const char* cards;
        int trumpSuit;
        PlayType type;
    };
    const Case cases[] = {
        {"", kSpades, PLAY_NONE},
        {"5h", kSpades, PLAY_SINGLE},
        {"5h 5h", kSpades, PLAY_PAIR},
        {"SJ SJ", kSpades, PLAY_PAIR},
        {"5h 6h", kSpades, PLAY_THROW},
        {"5h 5h 6h", kSpades, PLAY_THROW},
        {"5h 5h 5d 5d", kSpades, PLAY_THROW},
        {"5h 5h 6h 6h", kSpades, PLAY_PAIR_TRACTOR},
        {"5h 5h 6h 6h 8h 8h", kSpades, PLAY_PAIR_TRACTOR},  // over the seven, a trump
        {"5h 5h 8h 8h", kSpades, PLAY_THROW},
        {"Kh Kh Ah Ah", kSpades, PLAY_PAIR_TRACTOR},
        {"Ah Ah 3h 3h", kSpades, PLAY_THROW},
        {"Kh Kh As As", kSpades, PLAY_THROW},  // two suit classes
        {"SJ BJ", kSpades, PLAY_THROW},
        {"SJ SJ BJ BJ", kSpades, PLAY_PAIR_TRACTOR},
        // Across the permanent trumps.
        {"Ks Ks As As 2h 2h", kSpades, PLAY_PAIR_TRACTOR},
        {"As As 2s 2s", kSpades, PLAY_THROW},
        {"2h 2h 2s 2s", kSpades, PLAY_PAIR_TRACTOR},
        {"2h 2h 2c 2c", kSpades, PLAY_THROW},
        {"2s 2s 7d 7d", kSpades, PLAY_PAIR_TRACTOR},
        {"2d 2d 2s 2s 7h 7h 7s 7s", kSpades, PLAY_PAIR_TRACTOR},
        {"2d 2d 2s 2s 7d 7d 7h 7h 7s 7s", kSpades, PLAY_THROW},
        {"7h 7h 7s 7s SJ SJ BJ BJ", kSpades, PLAY_PAIR_TRACTOR},
        {"Ks Ks As As 2h 2h 2s 2s 7d 7d 7s 7s SJ SJ BJ BJ", kSpades, PLAY_PAIR_TRACTOR},
        {"7h 7h SJ SJ", kSpades, PLAY_THROW},
        {"Ah Ah 2s 2s", kHearts, PLAY_PAIR_TRACTOR},
        {"6h 6h 8h 8h", kHearts, PLAY_PAIR_TRACTOR},
        {"Ac Kc", kSpades, PLAY_THROW},
    };
    CTrumpRules rules(kGameTableParams);
    for (const Case& c : cases) {
        std::vector<CardId> ids = Cards(c.cards);
        EXPECT_EQ(rules.GetPlayType(Slots(ids).data(), kHandSlots, c.trumpSuit, kTwo), c.type) << c.cards;
        // Neither the order of the ids nor which copy is played changes the answer.
        std::reverse(ids.begin(), ids.end());
        EXPECT_EQ(rules.GetPlayType(Slots(ids).data(), kHandSlots, c.trumpSuit, kTwo), c.type) << c.cards;
        std::vector<CardId> spread(kHandSlots, kNoCard);
        for (size_t i = 0; i < ids.size(); ++i) spread[kHandSlots - 1 - 2 * i] = ids[i];
        EXPECT_EQ(rules.GetPlayType(spread.data(), kHandSlots, c.trumpSuit, kTwo), c.type) << c.cards;
    }
    // No play from ids that are no cards, or from one id given twice.
    const CardId bad[] = {5, 200};
    EXPECT_EQ(rules.GetPlayType(bad, 2, kSpades, kTwo), PLAY_NONE);
    const CardId twice[] = {5, 5};
    EXPECT_EQ(rules.GetPlayType(twice, 2, kSpades, kTwo), PLAY_NONE);
    EXPECT_EQ(rules.GetPlayType(nullptr, 2, kSpades, kTwo), PLAY_NONE);
}

TEST(TrumpPlayType, FindTractorFollowsTheLadderWhateverTheOrder) {
    CTrumpRules rules(kGameTableParams);
    // A linear walk of the sorted kinds breaks between the two off-suit sevens.
    CardCounts hand = CountsOf(Cards("2d 2d 2s 2s 7d 7d 7h 7h 7s 7s"));
    CardCounts out{};
    int length = 0;
    ASSERT_EQ(rules.FindTractor(2, 2, hand, kSpades, out, 0, &length, kSpades, kTwo), 1);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(out, CountsOf(Cards("2d 2d 2s 2s 7h 7h 7s 7s")));  // the higher of the equal sevens
    EXPECT_EQ(rules.IsTractor(out, 2, 2, kSpades, kTwo), 1);

    // Asked for two groups: the top two of the highest run.
    length = 2;
    ASSERT_EQ(rules.FindTractor(2, 2, hand, kSpades, out, 1, &length, kSpades, kTwo), 1);
    EXPECT_EQ(out, CountsOf(Cards("7h 7h 7s 7s")));
    EXPECT_EQ(hand, CountsOf(Cards("2d 2d 2s 2s 7d 7d")));  // taken
    length = 0;
    ASSERT_EQ(rules.FindTractor(2, 2, hand, kSpades, out, 1, &length, kSpades, kTwo), 1);
    EXPECT_EQ(out, CountsOf(Cards("2d 2d 2s 2s 7d 7d")));

    // The highest run wins over a longer lower one; asked for more than it has, the
    // search fails instead of trying lower runs.
    CardCounts two = CountsOf(Cards("SJ SJ BJ BJ Qs Qs Ks Ks As As 5s"));
    length = 0;
    ASSERT_EQ(rules.FindTractor(2, 2, two, kSpades, out, 0, &length, kSpades, kTwo), 1);
    EXPECT_EQ(out, CountsOf(Cards("SJ SJ BJ BJ")));
    length = 3;
    EXPECT_EQ(rules.FindTractor(2, 2, two, kSpades, out, 0, &length, kSpades, kTwo), 0);

    // A highest run that is too short is passed over.
    CardCounts three = CountsOf(Cards("BJ BJ 9h 9h 10h 10h"));
    length = 0;
    ASSERT_EQ(rules.FindTractor(2, 2, three, kHearts, out, 0, &length, kSpades, kTwo), 1);
    EXPECT_EQ(out, CountsOf(Cards("9h 9h 10h 10h")));
    EXPECT_EQ(rules.FindTractor(2, 2, three, kSpades, out, 0, &length, kSpades, kTwo), 0);

    CardCounts group = CountsOf(Cards("7d 7d 7h 7h 5s 5s As"));
    ASSERT_EQ(rules.FindGroup(2, group, kSpades, out, 1, kSpades, kTwo), 1);
    EXPECT_EQ(out, CountsOf(Cards("7h 7h")));
    EXPECT_EQ(rules.FindGroup(2, group, kHearts, out, 0, kSpades, kTwo), 0);
}

TEST(TrumpPlayType, SplitCombinationsTakesTractorsThenPairsThenSingles) {
    CTrumpRules rules(kGameTableParams);
    CombinationLists lists;
    const CardCounts hand = CountsOf(Cards("Ks Ks As As 2h 2h 5s 9s 9s 3s 3s 4s 4s 7h Ah"));
    EXPECT_EQ(rules.SplitCombinations(hand, kSpades, lists, kSpades, kTwo), 14);  // Ah is not of the class
    ASSERT_EQ(lists.Count(3), 1);
    EXPECT_EQ(lists.Entry(3, 0), CountsOf(Cards("Ks Ks As As 2h 2h")));
    ASSERT_EQ(lists.Count(2), 1);
    EXPECT_EQ(lists.Entry(2, 0), CountsOf(Cards("3s 3s 4s 4s")));
    ASSERT_EQ(lists.Count(1), 1);
    EXPECT_EQ(lists.Entry(1, 0), CountsOf(Cards("9s 9s")));
    ASSERT_EQ(lists.Count(0), 2);
    EXPECT_EQ(lists.Entry(0, 0), CountsOf(Cards("7h")));  // highest single first
    EXPECT_EQ(lists.Entry(0, 1), CountsOf(Cards("5s")));
    EXPECT_EQ(rules.HasCombination(lists, 3, 2), 1);
    EXPECT_EQ(rules.HasCombination(lists, 4, 2), 0);
    EXPECT_EQ(rules.CountKindsWith(lists, 2), 6);

    // Two groups from the three-pair run are its lowest two; the rest is split again.
    CardCounts taken{};
    ASSERT_EQ(rules.TakeCombination(lists, 2, 2, kSpades, taken, kSpades, kTwo), 1);
    EXPECT_EQ(taken, CountsOf(Cards("3s 3s 4s 4s")));  // the smallest entry that is long enough
    ASSERT_EQ(rules.TakeCombination(lists, 2, 2, kSpades, taken, kSpades, kTwo), 1);
    EXPECT_EQ(taken, CountsOf(Cards("Ks Ks As As")));
    EXPECT_EQ(lists.Count(3), 0);
    EXPECT_EQ(lists.Count(1), 2);  // 9s and the 2h left of the run
    EXPECT_EQ(rules.SumLists(lists), 6);
}

TEST(TrumpPlayType, CheckLead) {
    struct Case {
        const char* hand;
        const char* chosen;
        PlayType type;
    };
    // Spades trump.
    const Case cases[] = {
        {"5h 9c As", "5h", PLAY_SINGLE},
        {"5h 5h 9c", "5h 5h", PLAY_PAIR},
        {"5h 5h 6h 6h 9c", "5h 5h 6h 6h", PLAY_PAIR_TRACTOR},
        {"Ac Kc 5h", "Ac Kc", PLAY_NONE},          // only trumps may be thrown
        {"As Kh 5h", "As Kh", PLAY_NONE},          // two suit classes
        {"BJ BJ SJ 5h", "BJ BJ SJ", PLAY_THROW},   // nothing outside beats any of them
        {"BJ As 5h", "BJ As", PLAY_NONE},          // the jokers outside beat the ace
        {"BJ SJ", "BJ SJ", PLAY_NONE},             // the other big joker beats the small one
        {"5h 9c", "5h 5h", PLAY_NONE},             // not in the hand
        {"5h 9c", "Kd", PLAY_NONE},
    };
    CTrumpRules rules(kGameTableParams);
    for (const Case& c : cases)
        EXPECT_EQ(rules.CheckLead(Slots(c.hand).data(), Slots(c.chosen).data(), kHandSlots, kSpades, kTwo), c.type)
            << c.hand << " / " << c.chosen;

    // The same id twice is no pair.
    std::vector<CardId> twice = Slots("5h 5h 9c");
    twice[1] = twice[0];
    std::vector<CardId> chosen = twice;
    chosen[2] = kNoCard;
    EXPECT_EQ(rules.CheckLead(twice.data(), chosen.data(), kHandSlots, kSpades, kTwo), PLAY_NONE);

    // Once three chairs hold no trumps any trump throw stands, even with higher trumps
    // among the cards played already.
    rules.SetTrumpsLeft(0, 0);
    rules.SetTrumpsLeft(1, 0);
    rules.SetTrumpsLeft(3, 0);
    EXPECT_EQ(rules.CheckLead(Slots("BJ As").data(), Slots("BJ As").data(), kHandSlots, kSpades, kTwo), PLAY_THROW);
    EXPECT_EQ(rules.CheckLead(Slots("Ac Kc").data(), Slots("Ac Kc").data(), kHandSlots, kSpades, kTwo), PLAY_NONE);
    rules.SetTrumpsLeft(2, 0);  // four, not three
    EXPECT_EQ(rules.CheckLead(Slots("BJ As").data(), Slots("BJ As").data(), kHandSlots, kSpades, kTwo), PLAY_NONE);

    // A throw without the throw option is no lead at all.
    CTrumpRules noThrow(rules_test::ParamsWithOptions(kGameTableParams.ruleOptions & ~OPT_ALLOW_THROW));
    EXPECT_EQ(noThrow.ClassifyLead(Slots("BJ BJ SJ").data(), kHandSlots, kSpades, kTwo), PLAY_NONE);
    EXPECT_EQ(rules.ClassifyLead(Slots("BJ BJ SJ").data(), kHandSlots, kSpades, kTwo), PLAY_THROW);
}

}  // namespace
