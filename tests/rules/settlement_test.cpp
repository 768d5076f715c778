// Stakes, silver limits, fees, the settlement check and the result on the users.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/core/codepage.h"
#include "rules/level_tables.h"
#include "rules/table_logic.h"
#include "test_tables.h"

namespace {

using rules_test::SeatAll;
using Row = std::array<int32_t, kMaxChairs>;

// A table whose hand scores the stake points the test gives.
class CSettleTable : public CTableLogic {
public:
    explicit CSettleTable(const TableParams& params = kGameTableParams) : CTableLogic(params) {}
    // The stake points come from the test instead of from cards, while the limits, fees and
    // balance check that use them stay those of CTableLogic. The changes array has four entries,
    // so the table may have at most four chairs.
    int CalcScoreChanges(const HandResultRecord&, int, int, int32_t* out) override {
        for (int c = 0; c < chairCount_; ++c) out[c] = changes[static_cast<size_t>(c)];
        return 1;
    }
    // Writing the settings straight into the table lets the fee tests run without StartGame.
    void UseSettings(const StartSettings& settings) { settings_ = settings; }
    std::array<int, 4> changes{};
};

// Chairs not listed get 0, including the slots beyond the table's chairs, so comparing whole rows
// also checks that nothing was written there. The list must not be longer than kMaxChairs.
Row Of(std::initializer_list<int32_t> values) {
    Row row{};
    size_t i = 0;
    for (int32_t v : values) row[i++] = v;
    return row;
}

// On winnings, the fee is the unit for each full hundred: 150 won pays 2, not 3 or 4. Larger wins
// multiply it: 30000 gives 300 * 2 * 2 = 1200. At 50000 the product is 500 * 2 * 3 = 3000, but
// five per hundred allows only 2500.
TEST(WinFee, OnWinningsAndPerChair) {
    struct Case {
        const char* name;
        int mode, unit, amount;
        Row silver, row, expectedRow, expectedFee;
        int total;
    } cases[] = {
        {"5000 won: 2 x 50", FEE_ON_WINNINGS, 2, 0, Of({9, 9, 9, 9}), Of({5000, -5000}), Of({4900, -5000}), Of({100}),
         100},
        {"100 or less pays nothing", FEE_ON_WINNINGS, 2, 0, {}, Of({100, 150}), Of({100, 148}), Of({0, 2}), 2},
        {"30000: times ceil(1.5)", FEE_ON_WINNINGS, 2, 0, {}, Of({30000}), Of({28800}), Of({1200}), 1200},
        {"50000: capped at 5 per hundred", FEE_ON_WINNINGS, 2, 0, {}, Of({50000}), Of({47500}), Of({2500}), 2500},
        {"200000: times 5, capped", FEE_ON_WINNINGS, 2, 0, {}, Of({200000}), Of({190000}), Of({10000}), 10000},
        {"per chair: the unpaid part comes from the winners", FEE_PER_CHAIR, 0, 50, Of({1000, 30, 1000, 1000}),
         Of({300, -20, -140, -140}), Of({210, -30, -190, -190}), Of({90, 10, 50, 50}), 200},
        {"other modes take nothing", FEE_NONE, 2, 50, {}, Of({5000, -5000}), Of({5000, -5000}), Of({}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSettleTable table;
        SeatAll(table);
        StartSettings settings;
        settings.feeMode = c.mode;
        settings.winFeeUnit = c.unit;
        settings.feeAmount = c.amount;
        table.UseSettings(settings);
        Row row = c.row;
        Row fee{};
        // The row is changed in place and the fee row is filled beside it. In the per-chair case,
        // chair 1 has 30 silver and loses 20, so it can pay just 10 of its 50. The missing 40
        // comes from the winner, whose row goes 300 - 50 - 40 = 210, and the total stays 200.
        EXPECT_EQ(table.TakeWinFee(c.silver.data(), row.data(), fee.data()), c.total);
        EXPECT_EQ(row, c.expectedRow);
        EXPECT_EQ(fee, c.expectedFee);
    }
}

// The rate counts in ten-thousandths: 200 silver at 150 gives 3, and 500 gives 7.5, rounded up to
// 8. When looking for the poorest player, a chair with 0 silver is passed over; otherwise the
// second case would charge nothing.
TEST(TableFee, FlatAndRatesOfSilver) {
    struct Case {
        const char* name;
        int mode, amount, rate, threshold;
        Row silver, expectedAfter, expectedFee;
        int total;
    } cases[] = {
        {"a fixed fee, at most the silver", FEE_TABLE_FLAT, 30, 0, 0, Of({1000, 20, 500, 0}), Of({970, 0, 470, 0}),
         Of({30, 20, 30, 0}), 80},
        {"from the poorest player's silver", FEE_TABLE_RATE_OF_LOWEST, 0, 150, 100, Of({1000, 200, 500, 0}),
         Of({997, 197, 497, 0}),
         Of({3, 3, 3, 0}), 9},
        {"nothing below the threshold", FEE_TABLE_RATE_OF_LOWEST, 0, 150, 100, Of({1000, 20, 500, 0}),
         Of({1000, 20, 500, 0}), Of({}), 0},
        {"from each player's silver, rounded up", FEE_TABLE_RATE_OF_OWN, 0, 150, 300, Of({1000, 200, 500, 0}),
         Of({985, 200, 492, 0}), Of({15, 0, 8, 0}), 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSettleTable table;
        StartSettings settings;
        settings.feeMode = c.mode;
        settings.feeAmount = c.amount;
        settings.feeRate = c.rate;
        settings.feeThreshold = c.threshold;
        table.UseSettings(settings);
        Row after{};
        Row fee{};
        // The input silver stays as it is, and the second row receives what is left. Chairs that
        // pay nothing still get their full silver there, as the case below the threshold shows.
        EXPECT_EQ(table.TakeTableFee(c.silver.data(), after.data(), fee.data()), c.total);
        EXPECT_EQ(after, c.expectedAfter);
        EXPECT_EQ(fee, c.expectedFee);
    }
}

// Losses are cut first, then the winners give up the shortfall in proportion to their winnings.
// With 150 missing from winnings of 200 and 100, they give back 100 and 50.
TEST(LossLimits, LossesCappedAndTheShortfallTakenFromTheWinners) {
    struct Case {
        const char* name;
        int ruleOptions;
        Row limits, row, expected;
        int sum;
    } cases[] = {
        {"the poorest player's silver caps every loss", 0, Of({100, 1000, 1000, 1000}), Of({600, -300, -200, -100}),
         Of({300, -100, -100, -100}), 0},
        {"own limits", OPT_OWN_LOSS_LIMIT, Of({1000, 50, 1000, 1000}), Of({300, -200, -50, -50}),
         Of({150, -50, -50, -50}), 0},
        {"winners give back in proportion", OPT_OWN_LOSS_LIMIT, Of({1000, 1000, 0, 1000}),
         Of({200, 100, -150, -150}),
         Of({100, 50, 0, -150}), 0},
        {"each cut rounded up", OPT_OWN_LOSS_LIMIT, Of({9, 9, 9, 1}), Of({1, 1, 1, -3}), Of({0, 0, 0, -1}), -1},
        {"nothing to limit", 0, Of({500, 500, 500, 500}), Of({300, -100, -100, -100}), Of({300, -100, -100, -100}),
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSettleTable table(rules_test::ParamsWithOptions(c.ruleOptions));
        Row row = c.row;
        // The return value is the sum of the limited row. It can fall below zero through rounding:
        // a loss of 3 cut to 1 leaves 2 missing among three winners of 1, each share of 2/3 is
        // rounded up to 1, and the row sums to -1. Rounding down would leave the winners with more
        // than was lost.
        EXPECT_EQ(table.LimitLosses(c.limits.data(), row.data()), c.sum);
        EXPECT_EQ(row, c.expected);
    }
}

TEST(SettlementBalance, SilverThatAppearsFromNowhereDropsTheSettlement) {
    CSettleTable table;
    Row row = Of({10, 0, 0, 0});
    Row fee = Of({0, 5});
    // Here the row alone adds up to +10, so more silver would come out than went in. Both rows are
    // cleared, not just the result row.
    EXPECT_EQ(table.CheckSettlementBalance(row.data(), fee.data(), 0), 0);
    EXPECT_EQ(row, Row{});
    EXPECT_EQ(fee, Row{});

    row = Of({-100, 90, 0, 0});
    fee = Of({0, 10});
    // Balanced: -100 + 90 and the fee total of 10 make 0, so the row is kept.
    EXPECT_EQ(table.CheckSettlementBalance(row.data(), fee.data(), 10), 1);
    EXPECT_EQ(row, Of({-100, 90, 0, 0}));
}

// The whole silver road of a result: stakes, limits, fees and the balance check.
TEST(HandResult, SilverRowsThroughLimitsFeesAndTheBalanceCheck) {
    struct Case {
        const char* name;
        int feeMode, feeUnit, feeAmount, silverBaseSetting, silver;
        std::array<int, 4> changes;
        Row silverRow, feeRow;
    } cases[] = {
        {"no fee, losses limited", FEE_NONE, 0, 0, 10, 50, {30, -10, -10, -10}, Of({150, -50, -50, -50}),
         Of({})},
        {"win fee after the limits", FEE_ON_WINNINGS, 2, 0, 50, 150, {30, -10, -10, -10},
         Of({442, -150, -150, -150}),
         Of({8})},
        {"table fee before the limits", FEE_TABLE_FLAT, 0, 5, 10, 150, {3, -1, -1, -1},
         Of({25, -15, -15, -15}),
         Of({5, 5, 5, 5})},
        {"silver made from nothing is dropped", FEE_NONE, 0, 0, 10, 150, {2, 1, -1, -1}, Of({}), Of({})},
    };
    // In the win fee case, 30 points at base 50 would win 1500, but each loser has only 150, so
    // the winner gets 450 and pays 4 * 2 = 8, leaving 442. In the flat fee case, each chair pays 5
    // first, which turns 30 and -10 into 25 and -15.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSettleTable table;
        SeatAll(table, CHAIROPT_SILVER_GAME | CHAIROPT_PLAIN_STAKE, c.silver);
        StartSettings settings = OpenStartSettings();
        settings.feeMode = c.feeMode;
        settings.winFeeUnit = c.feeUnit;
        settings.feeAmount = c.feeAmount;
        settings.silverBaseSetting = c.silverBaseSetting;
        settings.baseScoreSetting = 2;
        int bad = -1;
        ASSERT_EQ(table.StartGame(&bad, settings), 1);
        ASSERT_EQ(table.SilverBase(), c.silverBaseSetting);  // factor 1 below 200 silver
        // The points must be in place before FillResult, which is where they are turned into rows.
        table.changes = c.changes;

        HandResultRecord result{};
        EXPECT_EQ(table.FillResult(&result, sizeof result, 0, 0), 560);
        EXPECT_EQ(result.chairCount, 4);
        EXPECT_EQ(result.handNumber, 1);
        EXPECT_EQ(result.silverBase, c.silverBaseSetting);
        EXPECT_EQ(Row(std::to_array(result.silverRow)), c.silverRow);
        EXPECT_EQ(Row(std::to_array(result.feeRow)), c.feeRow);
        for (int chair = 0; chair < 4; ++chair) {
            EXPECT_EQ(result.scoreChanges[chair], c.changes[static_cast<size_t>(chair)]);
            // The score row is the points times the base score setting of 2. It stands even in the
            // last case, where 20 + 10 - 10 - 10 = 10 silver too much clears the silver rows.
            EXPECT_EQ(result.scoreRow[chair], 2 * c.changes[static_cast<size_t>(chair)]);
            EXPECT_EQ(result.silverBefore[chair], c.silver);
            // Users start at score 100, so the level is looked up from the score after this hand.
            EXPECT_EQ(result.levelIndexAfter[chair], GetScoreLevelIndex(100 + result.scoreRow[chair], 1));
        }
        EXPECT_EQ(result.sides[4], 0);  // rows end at the chair count
    }
}

TEST(HandResult, WhoWonWhenAChairLeft) {
    CSettleTable table;
    SeatAll(table);
    StartSettings settings = OpenStartSettings();
    settings.baseScoreSetting = 3;
    int bad = -1;
    ASSERT_EQ(table.StartGame(&bad, settings), 1);
    // The points are left at zero, so the winning side below follows from who left and not from
    // the score.
    table.EndByLeave(1, 0);

    HandResultRecord result{};
    table.FillResult(&result, sizeof result, 0, 1);
    EXPECT_EQ(result.endFlags, END_BY_LEAVE);
    // The base sides are the chairs: the banker (-1 here) is not on the leaver's side.
    EXPECT_EQ(result.bankerSideWon, 1);
    EXPECT_EQ(result.baseScore, 3);

    table.EndByLeave(1, 1);
    EXPECT_EQ(table.GetEndFlags(), END_BY_LEAVE_FLAGGED);
    table.EndByLeaver(1);
    EXPECT_EQ(table.GetEndFlags(), END_BY_LEAVER);
}

TEST(HandResult, SettlingMovesScoresAndLevelsToTheUsers) {
    CSettleTable table;
    SeatAll(table, CHAIROPT_SILVER_GAME | CHAIROPT_PLAIN_STAKE, 150);
    StartSettings settings = OpenStartSettings();
    settings.silverBaseSetting = 10;
    settings.baseScoreSetting = 50;
    int bad = -1;
    ASSERT_EQ(table.StartGame(&bad, settings), 1);
    table.changes = {3, -1, -1, -1};
    // Eight characters take 16 bytes in GBK, which leaves no room for the terminator, so seven
    // characters in 14 bytes are kept.
    const LevelTitleMap titles = {{4, "新手"}, {5, "高手玩家甲乙丙丁"}};

    HandResultRecord result{};
    // Three points at score base 50 and silver base 10 give 150 score and 30 silver: the winner
    // goes from 100 to 250 and from 150 to 180. A loser drops to 50 and 140.
    table.SettleHand(result, 0, 0, 0, titles);
    EXPECT_EQ(table.GetChairUser(0)->score, 250);
    EXPECT_EQ(table.GetChairUser(0)->silver, 180);
    EXPECT_EQ(table.GetChairUser(0)->levelValue, 5);
    EXPECT_EQ(table.GetChairUser(1)->score, 50);
    EXPECT_EQ(table.GetChairUser(1)->silver, 140);
    EXPECT_EQ(table.GetChairUser(1)->levelValue, 2);
    // A title is cut before a whole character to fit its 16 bytes.
    EXPECT_EQ(platform::GbkToUtf8(result.levelTitles[0]), "高手玩家甲乙丙");
    EXPECT_STREQ(result.levelTitles[1], "");  // level 2 has no title
    EXPECT_EQ(result.nextSilverBase, 10);
    // The table keeps its own copy of the settled result besides filling the caller's record.
    EXPECT_EQ(table.StoredResult().scoreRow[0], 150);

    // The settlement records carry the same rows, and feeding them back settles again.
    SettleHeader header{};
    PlayerResultRecord records[kMaxChairs] = {};
    ASSERT_EQ(table.FillSettleRecords(result, 0, 77, &header, records, kMaxChairs), 4);
    EXPECT_EQ(header.chairCount, 4);
    EXPECT_EQ(header.value, 77);
    EXPECT_EQ(header.flags, 0);
    EXPECT_EQ(records[0].userId, 101);
    EXPECT_EQ(records[0].value, 77);
    EXPECT_EQ(records[0].win, 1);
    EXPECT_EQ(records[1].loss, 1);
    EXPECT_EQ(records[0].silverRow, 30);
    EXPECT_EQ(records[0].one, 1);
    EXPECT_EQ(table.FillSettleRecords(result, 0, 77, &header, records, 2), 2);  // never past the capacity

    // A full refill makes sure that the edit below starts from four complete records.
    table.FillSettleRecords(result, 0, 77, &header, records, kMaxChairs);
    // The edited value shows that the users are updated from the records and not from the stored
    // result.
    records[2].scoreRow = 400;
    EXPECT_EQ(table.ApplySettleRecords(records, 3, titles), 0);  // one record per chair
    EXPECT_EQ(table.ApplySettleRecords(records, 4, titles), 1);
    // Applying starts from the score before the hand: 100 + 400 = 500. Chair 2 already stood at 50
    // after SettleHand, and adding to that would give 450.
    EXPECT_EQ(table.GetChairUser(2)->score, 100 + 400);

    // With the flag nothing moves to the users.
    table.ContinueFromResult(&result, sizeof result);
    ASSERT_EQ(table.StartGame(&bad, settings), 1);
    HandResultRecord second{};
    table.SettleHand(second, 0, 0, 1, titles);
    // The points are still 3 for chair 0, so the zero comes from the flag. The level is that of
    // the unchanged score of 250.
    EXPECT_EQ(second.scoreRow[0], 0);
    EXPECT_EQ(second.levelIndexAfter[0], 5);
    EXPECT_EQ(table.GetChairUser(0)->score, 250);
}

// Points are multiplied by the silver base of 10, so -5 becomes -50, and the 20 percent share of
// that is 10. At -50 points the loss would be 500, but the user has only 150.
TEST(LossBySilver, LimitedByTheUsersSilverAndTheCap) {
    CSettleTable table;
    SeatAll(table, CHAIROPT_SILVER_GAME | CHAIROPT_PLAIN_STAKE, 150);
    StartSettings settings = OpenStartSettings();
    settings.silverBaseSetting = 10;
    settings.lossSharePercent = 20;
    int bad = -1;
    ASSERT_EQ(table.StartGame(&bad, settings), 1);
    int share = 0;
    EXPECT_EQ(table.LimitLossBySilver(1, -5, &share), -50);
    EXPECT_EQ(share, 10);
    EXPECT_EQ(table.LimitLossBySilver(1, -50, &share), -150);  // all the user has
    // A gain passes through without a limit.
    EXPECT_EQ(table.LimitLossBySilver(1, 4, &share), 40);
    // Chair 9 does not exist at this table; the call returns 0 and also clears the share, so no
    // value from an earlier call is left behind.
    EXPECT_EQ(table.LimitLossBySilver(9, -5, &share), 0);
    EXPECT_EQ(share, 0);
}

}  // namespace
