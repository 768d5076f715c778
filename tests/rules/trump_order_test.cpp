// Card decoding, trump classes, suit classes, the card order and the tractor ladder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/trick_rules.h"
#include "trump_tables.h"

namespace {

using rules_test::Cards;
using rules_test::CountsOf;
using rules_test::Kind;
using rules_test::kClubs;
using rules_test::kHearts;
using rules_test::kSpades;
using rules_test::ParamsWithOptions;

// Checks how cards are decoded, which ones count as trumps and how they rank, for the game's rules
// and for the layer below them, with two as the level. Single calls are held against tables of
// expected answers, and the full order is held against ReferenceKey, a separate ranking, for every
// pair of kinds. ExpectTablesFollowTheHooks then compares the TrumpTable with the comparison calls
// themselves, so it relies on the order tests to show that those calls are right. Ranks start at 1
// for the two and end at 13 for the ace, which is why the level rank is 1.
constexpr int kTwo = 1;

// The loop goes one id past each end of the deck, to -1 and 108, so both ways of decoding must
// also agree on ids that name no card.
TEST(TrumpRulesCards, DecodesAndMakesIds) {
    CTrumpRules rules(kGameTableParams);
    for (CardId id = -1; id <= 108; ++id) {
        EXPECT_EQ(rules.GetCardSuit(id), CardSuit(id)) << id;
        EXPECT_EQ(rules.GetCardRank(id), CardRank(id)) << id;
    }
    struct Case {
        int suit, rank;
        CardId id;
    };
    // A suit takes 26 ids, two copies of 13 ranks, and the answer is the first copy: suit 2, rank
    // 6 gives 2 * 26 + 6 - 1 = 57. The jokers continue this as suit 4 with ranks 1 and 2 only, so
    // 4/3 gives -1 like the other suits and ranks out of range.
    const Case cases[] = {{3, 13, 90}, {0, 1, 0}, {2, 6, 57}, {4, 1, 104}, {4, 2, 105},
                          {4, 3, -1},  {5, 1, -1}, {-1, 1, -1}, {0, 0, -1}, {0, 14, -1}};
    for (const Case& c : cases) EXPECT_EQ(rules.MakeCardId(c.suit, c.rank), c.id) << c.suit << "/" << c.rank;
}

TEST(TrumpRulesCards, ClassesOfTheCards) {
    CTrumpRules rules(kGameTableParams);
    struct Case {
        const char* card;
        int trumpSuit;
        int trump;
        int permanentClass;
        int suitClass;
    };
    // Permanent class 0 is the twos, 1 the sevens and 2 the jokers. The ace of trumps has -1
    // because it is a trump through its suit alone. A permanent trump leaves its printed suit:
    // with spades trump the 2h belongs to the spades class.
    const Case cases[] = {
        {"2h", kSpades, 1, 0, kSpades}, {"2s", kSpades, 1, 0, kSpades}, {"7d", kSpades, 1, 1, kSpades},
        {"SJ", kSpades, 1, 2, kSpades}, {"BJ", kSpades, 1, 2, kSpades}, {"As", kSpades, 1, -1, kSpades},
        {"Ah", kSpades, 0, -1, kHearts}, {"5c", kSpades, 0, -1, kClubs}, {"8h", kHearts, 1, -1, kHearts},
        // Without a trump suit the permanent trumps form a class of their own.
        {"7d", 4, 1, 1, 4}, {"2c", 4, 1, 0, 4}, {"As", 4, 0, -1, kSpades}, {"SJ", 4, 1, 2, 4},
    };
    for (const Case& c : cases) {
        const CardId id = Cards(c.card)[0];
        const int suit = CardSuit(id), rank = CardRank(id);
        EXPECT_EQ(rules.IsTrump(suit, rank, c.trumpSuit, kTwo), c.trump) << c.card;
        EXPECT_EQ(rules.GetPermanentTrumpClass(suit, rank, 0, c.trumpSuit, kTwo), c.permanentClass) << c.card;
        EXPECT_EQ(rules.IsPermanentTrump(suit, rank, 0, c.trumpSuit, kTwo), c.permanentClass >= 0 ? 1 : 0);
        EXPECT_EQ(rules.GetSuitClass(id, c.trumpSuit, kTwo), c.suitClass) << c.card;
        EXPECT_EQ(rules.IsSpecialTrump(suit, rank, 0, c.trumpSuit, kTwo), 0);
    }
    EXPECT_EQ(rules.GetSuitClass(108, kSpades, kTwo), -1);
    EXPECT_EQ(rules.GetKindSuitClass(14, kSpades, kTwo), -1);  // no card has that kind

    // A hand within one class gives that class. Mixed and empty hands both give -1, so the result
    // does not tell these two apart.
    EXPECT_EQ(rules.GetCountsSuitClass(CountsOf(Cards("As 2h 7d SJ")), kSpades, kTwo), kSpades);
    EXPECT_EQ(rules.GetCountsSuitClass(CountsOf(Cards("As Ah")), kSpades, kTwo), -1);
    EXPECT_EQ(rules.GetCountsSuitClass(CardCounts{}, kSpades, kTwo), -1);
    const std::vector<CardId> mixed = Cards("As 2h Ah Kh 5c");
    // The classes are spades (As, 2h), hearts (Ah, Kh) and clubs (5c). The 2h is therefore missing
    // from the hearts count and included in the spades count.
    EXPECT_EQ(rules.CountSuitClasses(mixed.data(), 5, kSpades, kTwo), 3);
    EXPECT_EQ(rules.CountClassIds(mixed.data(), 5, kHearts, kSpades, kTwo), 2);
    EXPECT_EQ(rules.CountClassCards(CountsOf(mixed), kSpades, kSpades, kTwo), 2);
}

// The order this game plays with: big joker, small joker, the trump suit's seven,
// the other sevens, the trump suit's two, the other twos, the trump suit's other
// cards; then the plain suits, which only the suit number orders among themselves.
int ReferenceKey(int kind, int trumpSuit) {
    // The bands must not overlap: the highest plain key is 3 * 20 + 13 = 73, the trump suit's
    // other cards end at 80 + 13 = 93, and permanent trumps begin at 95. Equal keys mean a tie, as
    // among the off-suit sevens.
    const int suit = kind / kSuitStride, rank = kind % kSuitStride;
    // Jokers are settled first, since the small joker has rank 1 and would otherwise pass for a
    // two.
    if (suit == 4) return rank == 2 ? 100 : 99;
    if (rank == 6) return suit == trumpSuit ? 98 : 97;
    if (rank == 1) return suit == trumpSuit ? 96 : 95;
    if (suit == trumpSuit) return 80 + rank;
    return suit * 20 + rank;
}

// Gives 54 kinds, 52 suited ones and two jokers. Both copies of a card share one kind.
std::vector<int> AllKinds() {
    std::vector<int> kinds;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank) kinds.push_back(suit * kSuitStride + rank);
    kinds.push_back(kSmallJokerKind);
    kinds.push_back(kBigJokerKind);
    return kinds;
}

TEST(TrumpRulesOrder, EveryKindAgainstEveryOtherForEachTrumpSuit) {
    CTrumpRules rules(kGameTableParams);
    const std::vector<int> kinds = AllKinds();
    // Trump suit 4 means that no suit is trump. No seven or two is then raised above its equals,
    // so all four of each tie.
    for (int trumpSuit = 0; trumpSuit <= 4; ++trumpSuit) {
        for (int a : kinds) {
            for (int b : kinds) {
                const int ka = ReferenceKey(a, trumpSuit), kb = ReferenceKey(b, trumpSuit);
                const int sign = ka > kb ? 1 : ka < kb ? -1 : 0;
                EXPECT_EQ(rules.CompareCards(a, b, 0, 0, trumpSuit, kTwo), a == b ? 0 : sign)
                    << a << " vs " << b << " trump " << trumpSuit;
                const bool bothPlain = ka < 80 && kb < 80;
                // With firstWins the question is who holds the trick, so a tie or a plain card of
                // another suit leaves the first card ahead. With spades trump, 7d against 7c gives
                // 0 without it and 1 with it.
                int expected = sign;
                // Tested first because sign is 0 for identical kinds as well, and these must stay
                // 0 instead of becoming 1.
                if (a == b) expected = 0;
                else if (sign == 0 || (bothPlain && a / kSuitStride != b / kSuitStride)) expected = 1;
                EXPECT_EQ(rules.CompareCards(a, b, 1, 0, trumpSuit, kTwo), expected)
                    << a << " vs " << b << " trump " << trumpSuit << " firstWins";
            }
        }
    }
    // Kinds without a card give -2, which keeps them apart from -1, the answer when the second
    // card ranks higher.
    EXPECT_EQ(rules.CompareCards(0, Kind("5h"), 0, 0, kSpades, kTwo), -2);
    EXPECT_EQ(rules.CompareCards(Kind("5h"), 59, 0, 0, kSpades, kTwo), -2);
    EXPECT_EQ(rules.CompareCardIds(Cards("5h")[0], Cards("5h 5h")[1], 1, 0, kSpades, kTwo), 0);  // copies
    EXPECT_EQ(rules.CompareTrumps(kSpades, 13, kHearts, 1, 0, 0, kSpades, kTwo), -2);  // not permanent
}

TEST(TrumpRulesOrder, HighestAndLowestKeepOneOrderAmongEqualCards) {
    CTrumpRules rules(kGameTableParams);
    // These sevens tie in CompareCards, yet the highest and the lowest are fixed kinds, so the
    // choice among equal cards is repeatable.
    const CardCounts sevens = CountsOf(Cards("7d 7h 7c"));
    EXPECT_EQ(rules.HighestKind(sevens, 0, kSpades, kTwo), Kind("7h"));
    EXPECT_EQ(rules.LowestKind(sevens, 0, kSpades, kTwo), Kind("7d"));
    EXPECT_EQ(rules.HighestKind(CountsOf(Cards("As 2d 5h")), 0, kSpades, kTwo), Kind("2d"));
    EXPECT_EQ(rules.LowestKind(CardCounts{}, 0, kSpades, kTwo), -1);
    const std::vector<CardId> ids = Cards("SJ 7c 2c Ks 7d");
    // The Ks is the only card here that is not a permanent trump, which makes it the lowest. The
    // result is its id, not its position.
    EXPECT_EQ(rules.LowestCardId(ids.data(), 5, 0, kSpades, kTwo), ids[3]);
}

// AreAdjacent asks whether b is exactly one step above a, so the argument order matters. With
// spades trump the ladder is As, an off-suit two, 2s, an off-suit seven, 7s, SJ, BJ. Cards on the
// same rung are no step apart, and no rung may be skipped.
TEST(TrumpRulesOrder, TractorLadderSteps) {
    struct Case {
        const char* a;
        const char* b;
        int trumpSuit;
        int adjacent;
    };
    const Case cases[] = {
        // Spades trump: the ladder from the top plain trump through twos, sevens, jokers.
        {"Ks", "As", kSpades, 1}, {"As", "2h", kSpades, 1}, {"As", "2s", kSpades, 0}, {"2h", "2s", kSpades, 1},
        {"2h", "2c", kSpades, 0}, {"2s", "7d", kSpades, 1}, {"2s", "7s", kSpades, 0}, {"2h", "7d", kSpades, 0},
        {"7d", "7s", kSpades, 1}, {"7d", "7h", kSpades, 0}, {"7s", "SJ", kSpades, 1}, {"7h", "SJ", kSpades, 0},
        {"SJ", "BJ", kSpades, 1}, {"BJ", "SJ", kSpades, 0}, {"As", "Ks", kSpades, 0}, {"Qs", "As", kSpades, 0},
        {"Ks", "2h", kSpades, 0}, {"SJ", "SJ", kSpades, 0},
        // The permanent sevens leave gaps that close, in the trump suit and outside it.
        {"6s", "8s", kSpades, 1}, {"6h", "8h", kSpades, 1}, {"6h", "8h", kHearts, 1}, {"6h", "8h", kClubs, 1},
        {"3h", "4h", kSpades, 1}, {"Kh", "Ah", kSpades, 1}, {"Ah", "2h", kSpades, 0}, {"5h", "6c", kSpades, 0},
        {"Ah", "2s", kSpades, 0}, {"5h", "7h", kSpades, 0},
        // Hearts trump.
        {"Ah", "2s", kHearts, 1}, {"2s", "2h", kHearts, 1}, {"2h", "7s", kHearts, 1}, {"7s", "7h", kHearts, 1},
        {"7h", "SJ", kHearts, 1}, {"As", "2h", kHearts, 0},
    };
    CTrumpRules rules(kGameTableParams);
    for (const Case& c : cases)
        EXPECT_EQ(rules.AreAdjacent(Kind(c.a), Kind(c.b), 1, c.trumpSuit, kTwo), c.adjacent)
            << c.a << " -> " << c.b << " trump " << c.trumpSuit;

    // Without the step between trump classes the plain trumps end below the twos.
    CTrumpRules apart(ParamsWithOptions(kGameTableParams.ruleOptions | OPT_NO_TRACTOR_ACROSS_CLASSES));
    EXPECT_EQ(apart.AreAdjacent(Kind("As"), Kind("2h"), 1, kSpades, kTwo), 0);
    // Both twos are in permanent class 0, so the option leaves the step between them in place.
    EXPECT_EQ(apart.AreAdjacent(Kind("2h"), Kind("2s"), 1, kSpades, kTwo), 1);
}

// The layer below the game: only jokers and level cards are permanent trumps.
class CDecodingTrickRules : public CTrickRules {
public:
    // Taking parameters lets a test switch on one option bit and keep the rest of the game's
    // table.
    explicit CDecodingTrickRules(const TableParams& params = kGameTableParams) : CTrickRules(params) {}
    // Both overrides use the functions that the first test holds CTrumpRules to, so the two layers
    // decode ids alike.
    int GetCardSuit(CardId id) override { return CardSuit(id); }
    int GetCardRank(CardId id) override { return CardRank(id); }
};

TEST(TrickRulesOrder, BaseOrderAndLadderOfJokersAndLevelCards) {
    CDecodingTrickRules rules;
    auto compare = [&](const char* a, const char* b, int firstWins, int trumpSuit) {
        return rules.CompareCards(Kind(a), Kind(b), firstWins, 0, trumpSuit, kTwo);
    };
    EXPECT_EQ(compare("BJ", "SJ", 0, kSpades), 1);
    EXPECT_EQ(compare("SJ", "2s", 0, kSpades), 1);
    EXPECT_EQ(compare("2s", "2h", 0, kSpades), 1);
    // Two off-suit level cards: the first stays ahead whatever firstWins says.
    EXPECT_EQ(compare("2h", "2c", 0, kSpades), 1);
    // Both directions give 1, so a single 1 does not prove that the first card ranks higher.
    // ExpectTablesFollowTheHooks asks both ways for this reason.
    EXPECT_EQ(compare("2c", "2h", 0, kSpades), 1);
    EXPECT_EQ(compare("2c", "As", 0, kSpades), 1);
    EXPECT_EQ(compare("7s", "As", 0, kSpades), -1);  // sevens are plain here
    EXPECT_EQ(compare("7h", "5h", 0, kSpades), 1);

    // Takes the rules as an argument, unlike compare, because three differently configured objects
    // pass through it.
    auto adjacent = [&](CDecodingTrickRules& r, const char* a, const char* b, int flag, int trumpSuit) {
        return r.AreAdjacent(Kind(a), Kind(b), flag, trumpSuit, kTwo);
    };
    EXPECT_EQ(adjacent(rules, "As", "2h", 1, kSpades), 1);
    EXPECT_EQ(adjacent(rules, "2h", "2s", 1, kSpades), 1);
    EXPECT_EQ(adjacent(rules, "2s", "SJ", 1, kSpades), 1);
    // The 2s stands between these two, so the off-suit two cannot reach the joker directly.
    EXPECT_EQ(adjacent(rules, "2h", "SJ", 1, kSpades), 0);
    EXPECT_EQ(adjacent(rules, "SJ", "BJ", 1, kSpades), 1);
    EXPECT_EQ(adjacent(rules, "6h", "7h", 1, kSpades), 1);
    EXPECT_EQ(adjacent(rules, "2h", "SJ", 1, 4), 1);  // no trump suit: any level card, then the jokers

    CDecodingTrickRules apart(ParamsWithOptions(kGameTableParams.ruleOptions | OPT_NO_TRACTOR_ACROSS_CLASSES));
    // In this layer the option also separates the off-suit level card from the trump suit's own, a
    // step that CTrumpRules keeps.
    EXPECT_EQ(adjacent(apart, "2h", "2s", 1, kSpades), 0);
    EXPECT_EQ(adjacent(apart, "SJ", "BJ", 1, kSpades), 1);

    // With OPT_TRUMP_LEVEL_APART and the flag the trump suit's own level card is no permanent trump.
    CDecodingTrickRules own(ParamsWithOptions(kGameTableParams.ruleOptions | OPT_TRUMP_LEVEL_APART));
    // With the flag set the 2s leaves the ladder, so the 2h steps straight to the joker. With flag
    // 0 the 2s is back on its rung.
    EXPECT_EQ(adjacent(own, "2h", "SJ", 1, kSpades), 1);
    EXPECT_EQ(adjacent(own, "2h", "2s", 0, kSpades), 1);
    // The same pair gives -2 when one card is no permanent trump, and 1 when the 2s outranks the
    // 2h again.
    EXPECT_EQ(own.CompareTrumps(kSpades, kTwo, kHearts, kTwo, 0, 1, kSpades, kTwo), -2);
    EXPECT_EQ(own.CompareTrumps(kSpades, kTwo, kHearts, kTwo, 0, 0, kSpades, kTwo), 1);
}

}  // namespace

namespace {

// Every table entry against the hook it is read from, for each trump suit.
void ExpectTablesFollowTheHooks(CTrickRules& rules) {
    const std::vector<int> kinds = AllKinds();
    for (int trumpSuit = 0; trumpSuit <= 4; ++trumpSuit) {
        SCOPED_TRACE(trumpSuit);
        const TrumpTable& table = rules.Table(trumpSuit, kTwo);
        for (int a : kinds) {
            const int pa = table.PlaceOfKind(a);
            // This has to stop the helper, because pa indexes the table's above array further
            // down.
            ASSERT_NE(pa, kNoPlace) << a;
            EXPECT_EQ(table.ClassOfPlace(pa), rules.GetKindSuitClass(a, trumpSuit, kTwo)) << a;
            for (int b : kinds) {
                const int pb = table.PlaceOfKind(b);
                // Beats tells whether the second card takes over from the first, so it is compared
                // with firstWins set, where ties leave the first card ahead.
                for (int flag = 0; flag < 2; ++flag)
                    EXPECT_EQ(table.Beats(pa, pb, flag), rules.CompareCards(a, b, 1, flag, trumpSuit, kTwo) == -1)
                        << a << " then " << b << " flag " << flag;
                // Places must rise only where both directions agree on the order. In the base
                // rules 2h and 2c each give 1 against the other, so neither is below and their
                // places are left open.
                const bool below = rules.CompareCards(a, b, 0, 1, trumpSuit, kTwo) == -1 &&
                                   rules.CompareCards(b, a, 0, 1, trumpSuit, kTwo) == 1;
                if (below) {
                    EXPECT_LT(pa, pb) << a << " below " << b;
                }
                // Each entry of above is a bit set over places: bit pb is set when pb lies one
                // step up from pa.
                EXPECT_EQ((table.above[pa] >> pb) & 1, rules.AreAdjacent(a, b, 1, trumpSuit, kTwo) == 1 ? 1u : 0u)
                    << a << " steps to " << b;
            }
        }
    }
}

}  // namespace

TEST(TrumpTables, FollowTheCardOrderHooksOfTheGame) {
    CTrumpRules rules(kGameTableParams);
    ExpectTablesFollowTheHooks(rules);
    // The option removes steps from the ladder, so the tables built under it need a sweep of their
    // own.
    CTrumpRules apart(ParamsWithOptions(kGameTableParams.ruleOptions | OPT_NO_TRACTOR_ACROSS_CLASSES));
    ExpectTablesFollowTheHooks(apart);
}

TEST(TrumpTables, FollowTheCardOrderHooksOfTheBaseRules) {
    CDecodingTrickRules rules;
    ExpectTablesFollowTheHooks(rules);
    // The flag of the comparison matters here: the trump suit's level card drops out.
    CDecodingTrickRules own(ParamsWithOptions(kGameTableParams.ruleOptions | OPT_TRUMP_LEVEL_APART));
    ExpectTablesFollowTheHooks(own);
}
