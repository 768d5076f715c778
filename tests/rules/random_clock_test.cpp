// The injectable random source and clock, and the utilities drawn from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "rules/random_source.h"
#include "rules/table_utils.h"
#include "rules/tick_source.h"

namespace {

// The draws are interleaved, so a and b can agree only if each object keeps its own state; one
// generator shared between them would hand out different numbers.
TEST(RandomSource, ASeedGivesOneSequenceAndAnotherSeedAnother) {
    CSeededRandom a(42), b(42), c(43);
    std::vector<int> fromA, fromB, fromC;
    for (int i = 0; i < 20; ++i) {
        fromA.push_back(a.Below(1000));
        fromB.push_back(b.Below(1000));
        fromC.push_back(c.Below(1000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
}

TEST(RandomSource, SystemSeededSourcesDiffer) {
    CSeededRandom a, b;
    std::vector<uint32_t> fromA, fromB;
    for (int i = 0; i < 8; ++i) {
        fromA.push_back(a.NextU32());
        fromB.push_back(b.NextU32());
    }
    EXPECT_NE(fromA, fromB);
}

TEST(RandomUtilities, KeepTheirRangesAndNeverDivideByZero) {
    CSeededRandom random(7);
    std::array<int, 4> chairs{};
    // Seven slots let a face from 1 to 6 be the index itself; slot 0 stays unused.
    std::array<int, 7> faces{};
    for (int i = 0; i < 4000; ++i) {
        const int chair = RandomChair(4, random);
        ASSERT_GE(chair, 0);
        ASSERT_LT(chair, 4);
        ++chairs[static_cast<size_t>(chair)];
        int a = 0, b = 0;
        EXPECT_EQ(RollDice(&a, &b, random), 1);
        ASSERT_TRUE(a >= 1 && a <= 6 && b >= 1 && b <= 6);
        ++faces[static_cast<size_t>(a)];
    }
    // 4000 draws average 1000 per chair and about 667 per face of the first die, the only one
    // counted. The fixed seed repeats the same counts on each run.
    for (int n : chairs) EXPECT_GT(n, 800);  // every chair drawn, roughly evenly
    for (int f = 1; f <= 6; ++f) EXPECT_GT(faces[static_cast<size_t>(f)], 450);
    EXPECT_EQ(RandomChair(0, random), 0);
    EXPECT_EQ(RandomChair(-3, random), 0);
    EXPECT_EQ(RandomChair(1, random), 0);
}

TEST(RandomUtilities, PermutationUsesEveryNumberOnce) {
    CSeededRandom random(1);
    // The filler -7 lies outside 0 to 107, so a slot left unwritten would break the sorted
    // comparison.
    std::vector<int> order(108, -7);
    EXPECT_EQ(RandomPermutation(order.data(), 108, random), 1);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(108);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(order, expected);

    // Two shuffles in a row differ: the source is not reseeded between calls.
    std::vector<int> again(108);
    RandomPermutation(again.data(), 108, random);
    EXPECT_NE(order, again);

    int untouched = 5;
    EXPECT_EQ(RandomPermutation(&untouched, 0, random), 1);
    EXPECT_EQ(untouched, 5);
}

TEST(ElapsedSeconds, CountsFromTheStartTickWithinTheLimit) {
    CManualTicks ticks(1000);
    int seconds = -1, minutes = -1;
    // A start tick of 0 stands for no start: the call returns 0 and still overwrites both outputs.
    EXPECT_EQ(GetElapsedSeconds(0, &seconds, &minutes, 600, ticks), 0);
    EXPECT_EQ(seconds, 0);
    EXPECT_EQ(minutes, 0);

    ticks.Advance(125'900);
    // The clock now reads 126900, so 125900 ms have passed: 125 whole seconds, fraction dropped.
    // Minutes are the same span in another unit, not a part to add to the seconds.
    EXPECT_EQ(GetElapsedSeconds(1000, &seconds, &minutes, 600, ticks), 1);
    EXPECT_EQ(seconds, 125);
    EXPECT_EQ(minutes, 2);

    EXPECT_EQ(GetElapsedSeconds(1000, &seconds, &minutes, 100, ticks), 1);
    EXPECT_EQ(seconds, 0);  // above the limit
    EXPECT_EQ(minutes, 0);

    ticks.Set(500);  // the tick count wrapped since the start
    // Unsigned 32-bit subtraction survives the wrap: 4096 ms up to zero plus 500 after it make
    // 4596 ms, or 4 seconds.
    EXPECT_EQ(GetElapsedSeconds(0xFFFFF000u, &seconds, &minutes, 600, ticks), 1);
    EXPECT_EQ(seconds, 4);
}

TEST(ChairOptions, AllAndAny) {
    const int words[] = {0x24, 0x20, 0x34};
    EXPECT_EQ(AllChairsHaveOption(words, 3, 0x20), 1);
    // The second word has 0x20 but lacks 0x04, and a partial match is not enough.
    EXPECT_EQ(AllChairsHaveOption(words, 3, 0x24), 0);
    EXPECT_EQ(AnyChairHasOption(words, 3, 0x14), 1);
    EXPECT_EQ(AnyChairHasOption(words, 3, 0x2), 0);
}

}  // namespace
