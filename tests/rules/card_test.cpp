// Card decoding, level tables and the list and count helpers.
#include <gtest/gtest.h>

#include <vector>

#include "rules/card.h"
#include "rules/card_lists.h"
#include "rules/level_tables.h"

namespace {

// An id holds suit, copy and rank: suit * 26, plus 13 for the second copy, plus rank - 1. So 16 is
// 13 + 3, a diamond of rank 4, and its kind is 0 * 14 + 4. The jokers follow from 104 in pairs, so
// their copies lie 2 apart, not 13. Ids outside 0 to 107 give suit and kind -1 but rank and points
// 0.
TEST(CardDecoding, SuitRankAndKindFromTheIdAlone) {
    struct Case {
        CardId id;
        int suit, rank, kind, points;
    } cases[] = {
        {0, 0, 1, 1, 0},       // two of diamonds
        {3, 0, 4, 4, 5},       // five of diamonds, first deck
        {16, 0, 4, 4, 5},      // its copy in the second deck: same kind
        {8, 0, 9, 9, 10},      // ten
        {11, 0, 12, 12, 10},   // king
        {12, 0, 13, 13, 0},    // ace
        {25, 0, 13, 13, 0},    // the second ace of diamonds
        {26, 1, 1, 15, 0},     // clubs start at kind 15
        {90, 3, 13, 55, 0},    // first ace of spades
        {104, 4, 1, 57, 0},    // small joker
        {105, 4, 2, 58, 0},    // big joker
        {106, 4, 1, 57, 0},
        {107, 4, 2, 58, 0},
        {108, -1, 0, -1, 0},   // outside the decks
        {-1, -1, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CardSuit(c.id), c.suit);
        EXPECT_EQ(CardRank(c.id), c.rank);
        EXPECT_EQ(KindIndex(c.id), c.kind);
        EXPECT_EQ(CardPoints(c.id), c.points);
    }
    // Going back from suit and rank gives the first copy, since the copy cannot be told from those
    // two values.
    EXPECT_EQ(CardIdOf(3, 13), 90);
    EXPECT_EQ(CardIdOf(4, 1), 104);
    EXPECT_EQ(CardIdOf(4, 2), 105);

    int total = 0;
    for (CardId id = 0; id < kDeckCards; ++id) total += CardPoints(id);
    // Each deck has four fives, tens and kings: 4 * (5 + 10 + 10) = 100, and there are two decks.
    EXPECT_EQ(total, 200);
}

// A threshold belongs to the level it opens: 10 is level 1 and 640 is level 7. Scores below the
// first threshold, negative ones included, stay at 0, and those past the last stay at 19.
TEST(LevelTables, ScoreLevelIndexSearchesFromTheTop) {
    EXPECT_EQ(GetScoreLevelIndex(0, 1), 0);
    EXPECT_EQ(GetScoreLevelIndex(-50, 1), 0);
    EXPECT_EQ(GetScoreLevelIndex(9, 1), 0);
    EXPECT_EQ(GetScoreLevelIndex(10, 1), 1);
    EXPECT_EQ(GetScoreLevelIndex(639, 1), 6);
    EXPECT_EQ(GetScoreLevelIndex(640, 1), 7);
    EXPECT_EQ(GetScoreLevelIndex(86640, 1), 19);
    EXPECT_EQ(GetScoreLevelIndex(1000000000, 1), 19);
    EXPECT_EQ(GetScoreLevelIndex(639, 2), 5);  // doubled thresholds: 400 <= 639 < 800
    // This score equals 2000 at scale 1. A threshold of 2148 times the scale would already leave
    // the 32-bit range.
    EXPECT_EQ(GetScoreLevelIndex(2000000000, 1000000), 9);  // no overflow of scale * threshold

    const int scores[] = {700, 50, 90000};
    EXPECT_EQ(GetLevelValue(scores, 0, 3, 1), LevelValues[2]);  // the smallest (50) decides
}

// The smallest value is cut to whole hundreds, then to a power of two: 799 gives 7 and so 4, 1000
// gives 10 and so 8. That is multiplied by k / 10 + 1, so 800 with k = 10 gives 8 * 2 = 16.
TEST(LevelTables, StakeFactorIsAPowerOfTwoOfTheSmallestHundreds) {
    struct Case {
        int smallest, k, expected;
    } cases[] = {
        {99, -1, 1}, {99, 0, 1}, {99, 25, 3},  // below 100 counts as 100; k / 10 + 1
        {800, 0, 8},  {800, 10, 16},
        {799, 0, 4},  {1000, 0, 8},  {0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smallest);
        // The second value is far larger, so a factor taken from it or from the sum would show.
        const int values[] = {c.smallest, c.smallest + 5000};
        EXPECT_EQ(GetStakeFactor(values, c.k, 2), c.expected);
    }
}

TEST(IdLists, EmptySlotsAreMinusOne) {
    int ids[6] = {7, 7, 7, 7, 7, 7};
    EXPECT_EQ(ClearIdList(ids, 0), -1);
    EXPECT_EQ(ids[0], 7);  // n = 0 writes nothing
    EXPECT_EQ(ClearIdList(ids, 6), -1);
    EXPECT_EQ(CountListIds(ids, 6), 0);
    EXPECT_EQ(FirstId(ids, 6), -1);
    EXPECT_EQ(IdListContains(ids, 6, -1), 0);  // -1 is never "contained"

    // Id 0 is a real card, so adding it checks that empty means -1 and not zero.
    EXPECT_EQ(IdListAdd(ids, 6, 0), 1);
    EXPECT_EQ(IdListAdd(ids, 6, 44), 1);
    EXPECT_EQ(FirstId(ids, 6), 0);
    EXPECT_EQ(CountListIds(ids, 6), 2);
    EXPECT_EQ(IdListContains(ids, 6, 0), 1);
    const int wanted[] = {44, -1, 0};
    const int notAll[] = {44, 45};
    // The order does not matter and the gap in the wanted list is ignored.
    EXPECT_EQ(IdListContainsAll(ids, 6, wanted, 3), 1);
    EXPECT_EQ(IdListContainsAll(ids, 6, notAll, 2), 0);
    EXPECT_EQ(IdListIsUnique(ids, 6), 1);  // many -1 slots are no duplicates
    // IdListAdd does not look for duplicates; a caller that needs unique ids must check with
    // IdListIsUnique.
    IdListAdd(ids, 6, 44);
    EXPECT_EQ(IdListIsUnique(ids, 6), 0);

    int full[2] = {1, 2};
    EXPECT_EQ(IdListAdd(full, 2, 3), 0);
}

TEST(CountArrays, SkipKindZeroAndStopAtTheFirstShortage) {
    int a[5] = {9, 2, 0, 1, 2};
    const int b[5] = {100, 1, 0, 1, 0};
    EXPECT_EQ(CountsContain(a, b, 5), 1);  // kind 0 is not looked at
    const int tooMany[5] = {0, 1, 1, 0, 0};
    EXPECT_EQ(CountsContain(a, tooMany, 5), 0);

    int c[5] = {0, 2, 1, 0, 1};
    const int d[5] = {0, 1, 0, 1, 1};
    // Kind 3 has 0 and 1 is asked for, so the call stops there and returns 0 with kind 1 already
    // reduced from 2 to 1. Nothing is rolled back: a caller that may fail needs a copy.
    EXPECT_EQ(CountsSubtract(c, d, 5), 0);
    EXPECT_EQ(c[1], 1);  // entries before the shortage stay subtracted
    EXPECT_EQ(c[4], 1);  // entries after it stay untouched

    int e[4] = {5, 1, 0, 2};
    const int f[4] = {5, 1, 1, 1};
    EXPECT_EQ(CountsAdd(e, f, 4), 1);
    // Entry 0 stays 5 instead of becoming 10, because adding skips kind 0 too.
    EXPECT_EQ(std::vector<int>(e, e + 4), (std::vector<int>{5, 2, 1, 3}));

    int from[6] = {1, 2, 0, 2, 1, 1};
    int to[6] = {};
    // Kinds 1 and 3 hold two cards and give up one each; kinds with a single card are left alone.
    EXPECT_EQ(CountsMoveEach(from, to, 2, 1, 6), 2);
    EXPECT_EQ(std::vector<int>(from, from + 6), (std::vector<int>{1, 1, 0, 1, 1, 1}));
    EXPECT_EQ(std::vector<int>(to, to + 6), (std::vector<int>{0, 1, 0, 1, 0, 0}));

    const int values[4] = {0, 0, 3, -1};
    EXPECT_EQ(FirstNonZeroIndex(values, 4), 2);
    // All zeros also gives 0, so the result cannot be told from a hit at index 0.
    EXPECT_EQ(FirstNonZeroIndex(values, 2), 0);
    EXPECT_EQ(SumInts(values, 4), 2);
}

TEST(CopyCardRecords, ReplacesTheTarget) {
    std::vector<CardRecord> to(3);
    const std::vector<CardRecord> from = {CardRecord{5, 0, 6, CARD_IN_HAND, 2, -1, 0}};
    // The three old records must go: the target shrinks to the source's size, and nothing is
    // appended.
    EXPECT_EQ(CopyCardRecords(to, from), 1);
    ASSERT_EQ(to.size(), 1u);
    EXPECT_EQ(to[0].owner, 2);
}

}  // namespace
