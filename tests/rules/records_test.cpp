// The records the table writes: bounded fills, the summary, the status and the card
// layer's parts of the snapshot and the deal record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/codepage.h"
#include "rules/card_lists.h"
#include "test_tables.h"

namespace {

using rules_test::CDeckTable;
using rules_test::SeatAll;

class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both sources go in before StartGame, so the start of the turn is read from the manual
        // clock and the elapsed time checked later is exact.
        table.SetRandomSource(&random);
        table.SetTickSource(&ticks);
        SeatAll(table, CHAIROPT_REPORTED);
        // Only chair 1 is listed here; the player list test depends on the other three not being
        // listed.
        table.SetChairStatus(1, CHAIRSTATUS_LISTED);
        int bad = -1;
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a table that
        // did not start.
        ASSERT_EQ(table.StartGame(&bad, OpenStartSettings()), 1);
    }
    // The table is given the addresses of these two sources. Members are destroyed in reverse
    // order, so declaring them before the table keeps them alive as long as it exists.
    CSeededRandom random{3};
    CManualTicks ticks{10'000};
    CDeckTable table;
};

TEST_F(RecordsTest, FillsNeverWritePastTheGivenSize) {
    // The 0xAB filler makes any stray write visible. The buffer is larger than the sizes passed
    // below, so such a write lands in memory the test owns and can inspect.
    std::vector<unsigned char> buffer(9000, 0xAB);
    EXPECT_EQ(table.FillStatus(buffer.data(), 100, 0, 0), 100);
    EXPECT_TRUE(std::all_of(buffer.begin() + 100, buffer.end(), [](unsigned char b) { return b == 0xAB; }));

    // A larger buffer is zero-filled as a whole; the record takes its own size.
    EXPECT_EQ(table.FillStatus(buffer.data(), 6000, 0, 0), 5764);
    EXPECT_TRUE(std::all_of(buffer.begin() + 5764, buffer.begin() + 6000, [](unsigned char b) { return b == 0; }));
    EXPECT_EQ(buffer[6000], 0xAB);

    EXPECT_EQ(table.FillResult(buffer.data(), 12, 0, 0), 12);
    // 0xE0 is the low byte of the options 0x145E0, stored little-endian at offset 12 of the status
    // record. Its survival shows that the result fill stopped after its 12 bytes.
    EXPECT_EQ(buffer[12], 0xE0);  // the status fill's rule options, untouched
    EXPECT_EQ(table.GetResultSize(), 580);
    EXPECT_EQ(table.FillSummary(buffer.data(), 3), 3);
    // A null destination gives 0 even when the size would hold the whole summary.
    EXPECT_EQ(table.FillSummary(nullptr, 88), 0);
    EXPECT_EQ(table.FillRandomTable(buffer.data(), 2, 0), 2);

    // The card layers have no snapshot of their own.
    EXPECT_EQ(table.GetSnapshotSize(), 0);
    EXPECT_EQ(table.FillSnapshot(buffer.data(), buffer.size(), 0, 0), 0);
    EXPECT_EQ(buffer[6000], 0xAB);
}

TEST_F(RecordsTest, SummaryAndStatus) {
    TableSummary summary{};
    EXPECT_EQ(table.FillSummary(&summary, sizeof summary), 88);
    EXPECT_EQ(summary.chairCount, 4);
    EXPECT_EQ(summary.handNumber, 1);
    EXPECT_EQ(summary.statusWords[1], CHAIRSTATUS_LISTED);
    EXPECT_EQ(summary.constant, 120);

    const int banker = table.GetBanker();
    // The modulo wraps the seat order, so a banker in chair 3 is followed by chair 0.
    const int other = (banker + 1) % 4;
    ticks.Advance(1500);
    TableStatusRecord status{};
    table.FillStatus(&status, sizeof status, banker, 0);
    EXPECT_EQ(status.chairCount, 4);
    EXPECT_EQ(status.ruleOptions, 0x145E0);
    EXPECT_EQ(status.allOpt4000, 1);
    EXPECT_EQ(status.phase, PHASE_IN_GAME);
    EXPECT_EQ(status.currentChair, banker);
    EXPECT_EQ(status.turnElapsedMs, 1500);
    EXPECT_EQ(status.totalCards, 108);
    EXPECT_EQ(status.minTractorLength[2], 2);
    EXPECT_EQ(status.cutPosition, 54);
    EXPECT_EQ(status.turnedCard, table.TurnedCard());
    EXPECT_EQ(status.bottom[0], table.Bottom()[0]);  // the banker sees the bottom
    // 108 cards less 8 for the bottom leave 100, or 25 for each of four chairs.
    EXPECT_EQ(CountListIds(status.hands[banker], kPlaySlots), 25);
    EXPECT_EQ(CountListIds(status.hands[other], kPlaySlots), 0);
    EXPECT_EQ(status.sides[4], 0);  // rows end at the chair count
    EXPECT_EQ(status.levelLimit, 0);  // the trick layer's part stays empty

    // The same struct is filled again, so the bottom and hand shown to the banker must be cleared
    // as well. With the hide argument set, even the viewer's own hand is empty.
    table.FillStatus(&status, sizeof status, other, 1);
    EXPECT_EQ(FirstId(status.bottom, kBottomSlots), -1);
    for (const auto& hand : status.hands) EXPECT_EQ(CountListIds(hand, kPlaySlots), 0);
}

TEST_F(RecordsTest, SnapshotAndDealRecordHideTheHandOnly) {
    // The arguments are the chair, the card id and its points, as the totals below show: chair 1
    // ends with 5 + 10 = 15 points and card 11 in its second slot.
    table.AddCaptured(1, 3, 5);     // a five
    table.AddCaptured(1, 11, 10);   // a king
    table.AddCaptured(table.GetBanker(), 8, 10);
    for (int hide = 0; hide < 2; ++hide) {
        SCOPED_TRACE(hide);
        TableSnapshot s{};
        table.FillSnapshotCardPart(s, 2, hide);
        EXPECT_EQ(s.handNumber, 1);
        EXPECT_EQ(s.banker, table.GetBanker());
        EXPECT_EQ(s.bidSeconds, 40);
        EXPECT_EQ(s.thinkSeconds, 30);
        EXPECT_EQ(s.maxBid, 120);
        EXPECT_EQ(s.minBid, 40);
        EXPECT_EQ(s.winningBid, 120);
        EXPECT_EQ(s.anyChairOpt4000, 1);
        EXPECT_EQ(s.callChair, -1);  // no call: -1, while its card and count stay 0
        EXPECT_EQ(s.callCard, 0);
        EXPECT_EQ(s.callCount, 0);
        // Captures were recorded directly, without any play, so the hands still count 25 cards
        // each.
        for (int c = 0; c < 4; ++c) EXPECT_EQ(s.cardsLeft[c], 25);
        // A full hand of 25 and the 8 bottom cards make 33.
        EXPECT_EQ(s.maxHandCards, 33);
        EXPECT_EQ(s.cardsInPlay, 108);
        EXPECT_EQ(s.bottom[7], table.Bottom()[7]);
        EXPECT_EQ(s.capturedPoints[1], 15);
        EXPECT_EQ(s.capturedCards[1][1], 11);
        // The count runs over the whole array, so a -1 in a slot beyond the four chairs would fail
        // as well.
        EXPECT_EQ(std::count(std::begin(s.trumpsLeft), std::end(s.trumpsLeft), -1), 4);
        // The banker is not fixed by the test. If it were chair 1, that chair's cards would be on
        // the banker's side and stay out of this list; card 8, captured by the banker, is left out
        // of the two.
        if (table.GetBanker() != 1) {
            EXPECT_EQ(s.pointCardCount, 2);  // only chairs off the banker's side
            EXPECT_EQ(s.pointCards[1], 11);
        }
        EXPECT_EQ(CountListIds(s.hand, kHandSlots), hide ? 0 : 25);
        EXPECT_EQ(FirstId(s.hand, kHandSlots) == -1, hide == 1);

        RoundStartRecord r{};
        table.FillRoundStartCardPart(r, 2, hide);
        EXPECT_EQ(r.handNumber, 1);
        EXPECT_EQ(r.firstChair, table.GetBanker());
        EXPECT_EQ(r.cardsInPlay, 108);
        EXPECT_EQ(CountListIds(r.hand, kHandSlots), hide ? 0 : 25);
        if (!hide) {
            // Comparing the bytes checks the slot order too, not just that both records hold 25
            // cards.
            EXPECT_EQ(std::memcmp(r.hand, s.hand, sizeof r.hand), 0);
        }
    }
}

TEST_F(RecordsTest, PlayerListNeedsEveryChairListed) {
    const LevelTitleMap titles = {{4, "新手"}};
    // The layout is a 4-byte count followed by 52-byte entries, one per chair.
    std::vector<char> out(4 + 52 * 4);
    EXPECT_EQ(table.ListPlayers(out.data(), out.size(), titles), 0);
    for (int c = 0; c < 4; ++c) table.SetChairStatus(c, CHAIRSTATUS_LISTED);
    table.GetChairUser(2)->levelValue = 4;
    EXPECT_EQ(table.ListPlayers(out.data(), out.size(), titles), 4);
    int32_t count = 0;
    std::memcpy(&count, out.data(), 4);
    EXPECT_EQ(count, 4);
    PlayerListEntry entry{};
    // Chair 2's entry starts at 4 + 2 * 52 = 108. Copying it out avoids reading the char buffer
    // through a record pointer.
    std::memcpy(&entry, out.data() + 4 + 52 * 2, sizeof entry);
    EXPECT_EQ(entry.userId, 103);
    EXPECT_EQ(entry.chair, 2);
    EXPECT_EQ(platform::GbkToUtf8(entry.levelTitle), "新手");
}

}  // namespace
