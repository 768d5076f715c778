// The level steps, level raising, the next banker and trump rank, the base score
// change and the trick layer's time-out answer.
#include <gtest/gtest.h>

#include "rules/trick_rules.h"
#include "test_tables.h"

namespace {

using rules_test::ParamsWithOptions;
using rules_test::SeatAll;

class CLevelTable : public CTrickRules {
public:
    explicit CLevelTable(int options = kGameTableParams.ruleOptions) : CTrickRules(ParamsWithOptions(options)) {}
    void SetLevel(int chair, int level) { levels_[chair] = level; }
};

HandResultRecord Result(int banker, int attackersPoints) {
    HandResultRecord result{};
    result.banker = banker;
    result.attackersPoints = attackersPoints;
    return result;
}

TEST(TrickLevels, StepsFromTheAttackersPoints) {
    struct Case {
        int points;
        int steps;
        int attackersWon;
    };
    // Threshold 80, 40 points a step.
    const Case cases[] = {{0, 3, 0}, {5, 2, 0}, {35, 2, 0}, {40, 1, 0}, {45, 1, 0},
                          {79, 1, 0}, {80, 0, 1}, {119, 0, 1}, {120, 1, 1}, {200, 3, 1}};
    CLevelTable table;
    for (const Case& c : cases) {
        int won = -1;
        EXPECT_EQ(table.CalcLevelSteps(Result(0, c.points), 0, &won), c.steps) << c.points;
        EXPECT_EQ(won, c.attackersWon) << c.points;
        int32_t changes[kMaxChairs] = {};
        table.CalcScoreChanges(Result(0, c.points), 0, 0, changes);
        // The banker alone is its side here; below the threshold it gains the steps,
        // at or above it loses one more than the attackers' steps.
        const int banker = c.attackersWon ? -(c.steps + 1) : c.steps;
        EXPECT_EQ(changes[0], banker) << c.points;
        EXPECT_EQ(changes[1], -banker) << c.points;
    }
}

TEST(TrickLevels, RaisingWrapsFromTheAceToTheTwo) {
    CLevelTable table(kGameTableParams.ruleOptions & ~OPT_STOP_AT_WRAP);
    table.SetLevel(1, 12);
    int wraps = 0;
    EXPECT_EQ(table.RaiseLevel(1, 3, &wraps), 2);  // K, A, then round to the two and on
    EXPECT_EQ(wraps, 1);
    EXPECT_EQ(table.GetLevel(1), 2);
    EXPECT_EQ(table.RaiseLevel(9, 1, &wraps), -1);

    CLevelTable stops(kGameTableParams.ruleOptions | OPT_STOP_AT_WRAP);
    stops.SetLevel(1, 12);
    wraps = 0;
    EXPECT_EQ(stops.RaiseLevel(1, 3, &wraps), 1);  // stops at the wrap
    EXPECT_EQ(wraps, 1);

    // The winning side is raised: here the banker alone, or every other chair.
    CLevelTable changes;
    for (int c = 0; c < 4; ++c) changes.SetLevel(c, 1);
    int won = 0;
    EXPECT_EQ(changes.CalcLevelChanges(Result(2, 40), 0, &won, &wraps), 0);
    EXPECT_EQ(changes.GetLevel(2), 2);
    EXPECT_EQ(changes.GetLevel(0), 1);
    changes.CalcLevelChanges(Result(2, 160), 0, &won, &wraps);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(changes.GetLevel(2), 2);
    EXPECT_EQ(changes.GetLevel(0), 3);
}

TEST(TrickLevels, NextBankerAndNextTrumpRank) {
    CLevelTable table;
    HandResultRecord result = Result(2, 0);
    EXPECT_EQ(table.ChooseNextBanker(result, 0, 0), 2);  // alone on its side: the banker again
    EXPECT_EQ(table.ChooseNextBanker(result, 0, 1), 1);  // the next chair in play order

    CSeededRandom random{5};
    table.SetRandomSource(&random);
    SeatAll(table);
    int bad = -1;
    ASSERT_EQ(table.StartGame(&bad, OpenStartSettings()), 1);
    EXPECT_EQ(table.GetTrumpSuit(), 3);
    EXPECT_EQ(table.GetTrumpRank(), 1);
    table.SetLevel(1, 5);
    result.nextBanker = 1;
    table.ContinueFromResult(&result, sizeof result);
    EXPECT_EQ(table.GetTrumpSuit(), 3);
    EXPECT_EQ(table.GetTrumpRank(), 5);
    EXPECT_EQ(table.IsBankerSideWin(result, 0, 0), 0);
    result.nextBanker = 2;
    EXPECT_EQ(table.IsBankerSideWin(result, 0, 0), 1);
}

TEST(TrickLevels, TimedOutCallerIsTheFirstChairThatHasNotCalled) {
    CManualTicks ticks{1000};
    CLevelTable table;
    table.SetTickSource(&ticks);
    SeatAll(table);
    int bad = -1;
    ASSERT_EQ(table.StartGame(&bad, OpenStartSettings()), 1);
    ASSERT_NE(table.GetPhase() & PHASE_CALLING, 0);
    CallTrumpRequest pass{};
    pass.head.chair = 0;
    ASSERT_EQ(table.CallTrump(pass), 1);
    ticks.Advance(31000);
    EXPECT_EQ(table.WhoTimedOut(3, 30), 1);
}

}  // namespace
