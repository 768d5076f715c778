// The client end to end: the headless client as a child process, the table server and
// the stand-in hall inside the test on the loopback and a runtime folder of the test's
// own. Every wait is bounded; the hall ends every client it started.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <iostream>
#include <memory>
#include <thread>

#include "end_to_end_fixture.h"

namespace {

using namespace e2e_test;

TEST_F(EndToEndTest, PlayersAndALookerOnComeAndGoAndTheLastOneClosesInOrder) {
    Start();
    Enter(kPlayerA);
    EXPECT_TRUE(WaitForState(kPlayerA, "seat 0 1001 甲"));
    Enter(kPlayerB);
    EXPECT_TRUE(WaitForState(kPlayerB, "seat 0 1001 甲"));  // from the hall's table data
    EXPECT_TRUE(WaitForState(kPlayerA, "seat 1 2002 乙"));  // from the server's seated notice
    Enter(kLooker);
    EXPECT_TRUE(WaitForState(kPlayerA, "looker 0 3003 0"));  // the hall's looker-on record
    EXPECT_TRUE(WaitForState(kPlayerB, "looker 0 3003 0"));

    ASSERT_TRUE(hall_->Signal(kLooker, SIGTERM));
    EXPECT_EQ(hall_->WaitForExit(kLooker, kWaitMs), 0);
    EXPECT_TRUE(WaitForState(kPlayerA, "looker 0 3003 0", true));  // the list cleared the record
    ASSERT_TRUE(hall_->Signal(kPlayerB, SIGTERM));
    EXPECT_EQ(hall_->WaitForExit(kPlayerB, kWaitMs), 0);
    EXPECT_TRUE(WaitForState(kPlayerA, "seat 1 2002 乙", true));

    ASSERT_TRUE(hall_->Signal(kPlayerA, SIGTERM));
    EXPECT_EQ(hall_->WaitForExit(kPlayerA, kWaitMs), 0);
    stand_in_hall::ReceivedRecord report;
    ASSERT_TRUE(hall_->WaitForRecord(kPlayerA, stand_in_hall::HALL_LEAVE, kWaitMs, &report));
    ASSERT_EQ(report.bytes.size(), stand_in_hall::kLeaveReportSize);
    const std::pair<size_t, int32_t> fields[] = {{4, kPlayerA}, {8, 5},   {12, 0}, {16, 0},  {20, 0},
                                                 {24, 0},       {28, 77}, {32, 0}, {36, 300}};
    for (const auto& [offset, value] : fields) EXPECT_EQ(GetInt(report.bytes, offset), value) << offset;
    EXPECT_NE(GetInt(report.bytes, 0), 0);  // the frame's window
    EXPECT_EQ(static_cast<uint32_t>(GetInt(report.bytes, 0)), report.sender);
    EXPECT_TRUE(hall_->WaitForRecord(kLooker, stand_in_hall::HALL_LEAVE, kWaitMs));

    // The server saw the close sequence's query and the leave, in that order.
    std::vector<uint32_t> fromA;
    while (const std::optional<table_server::ReceivedRequest> request = server_->WaitForRequest(0))
        if (request->userId == kPlayerA) fromA.push_back(request->id);
    const auto query = std::find(fromA.begin(), fromA.end(), REQ_QUERY_GAME_RUNNING);
    ASSERT_NE(query, fromA.end());
    EXPECT_NE(std::find(query, fromA.end(), REQ_LEAVE_SEAT), fromA.end());
}

TEST_F(EndToEndTest, ARandomSeatRefusalToLeaveKeepsTheClient) {
    constexpr int32_t kRandomSeats = 1 << 6;
    Start(kRandomSeats);
    server_->Script(REQ_LEAVE_GAME, {ERR_KEEP_PLAYING, {}, 0, false});
    Enter(kPlayerA);
    ASSERT_TRUE(hall_->Signal(kPlayerA, SIGTERM));
    EXPECT_TRUE(WaitForState(
        kPlayerA, "box 生命不息，战斗不止，请继续游戏。\r\n(如果有玩家长时间不活动，请您等待2分钟后再退出)"));
    EXPECT_TRUE(hall_->IsRunning(kPlayerA));
    EXPECT_FALSE(hall_->WaitForRecord(kPlayerA, stand_in_hall::HALL_LEAVE, 0));
}

TEST_F(EndToEndTest, WithTheHallGoneTheClientEnds) {
    Start();
    Enter(kPlayerA);
    hall_->DropLink(kPlayerA);
    EXPECT_EQ(hall_->WaitForExit(kPlayerA, kWaitMs), 0);
    EXPECT_TRUE(WaitForState(kPlayerA, "phase hall-gone"));
    EXPECT_FALSE(hall_->WaitForRecord(kPlayerA, stand_in_hall::HALL_LEAVE, 0));  // no close sequence
}

TEST_F(EndToEndTest, AVersionMismatchReportsTheRequiredVersionsAndEnds) {
    Start(0, {4, 2, 0, 0, 0, 0, 0});
    Launch(kPlayerA);
    stand_in_hall::ReceivedRecord report;
    ASSERT_TRUE(hall_->WaitForRecord(kPlayerA, stand_in_hall::HALL_LEAVE, kWaitMs, &report));
    EXPECT_EQ(GetInt(report.bytes, 0), 0);   // no frame yet
    EXPECT_EQ(GetInt(report.bytes, 16), 4);  // the major version the server wants
    EXPECT_EQ(GetInt(report.bytes, 32), 0);  // and no minor one
    EXPECT_EQ(hall_->WaitForExit(kPlayerA, kWaitMs), 1);
}

TEST_F(EndToEndTest, TheHallsRecordsReachTheFrameOnlyWholeAndAPlayerLeftEndsTheTable) {
    Start();
    Enter(kPlayerA);
    const Bytes looker = stand_in_hall::SeatRecordBytes(hall_->GetFixture(), *hall_->GetFixture().FindUser(kLooker));
    EXPECT_EQ(hall_->SendRecord(kPlayerA, stand_in_hall::HALL_LOOKER_ENTER, Bytes(looker.begin(), looker.end() - 20)),
              1u);  // acked on receipt, dropped as too short
    EXPECT_EQ(hall_->SendRecord(kPlayerA, stand_in_hall::HALL_LOOKER_ENTER, looker), 1u);
    EXPECT_TRUE(WaitForState(kPlayerA, "looker 0 3003 0"));  // the first entry: the cut one never got in
    EXPECT_EQ(hall_->SendRecord(kPlayerA, stand_in_hall::HALL_PLAYER_INFO, looker), 1u);
    EXPECT_EQ(hall_->SendRecord(kPlayerA, stand_in_hall::HALL_HOOK, Bytes(40, 7)), 1u);

    hall_->SendRecord(kPlayerA, stand_in_hall::HALL_PLAYER_LEFT, stand_in_hall::PlayerLeftRecord(7002, kPlayerB, 5, 1));
    hall_->SendRecord(kPlayerA, stand_in_hall::HALL_PLAYER_LEFT, stand_in_hall::PlayerLeftRecord(kHallWindow, kPlayerB, 6, 1));
    hall_->SendRecord(kPlayerA, stand_in_hall::HALL_PLAYER_LEFT, stand_in_hall::PlayerLeftRecord(kHallWindow, kPlayerB, 5, 1));
    EXPECT_TRUE(WaitForState(kPlayerA, "phase player-left"));
    // Three seconds later the window closes by itself, through the whole close sequence.
    EXPECT_EQ(hall_->WaitForExit(kPlayerA, kWaitMs), 0);
    EXPECT_TRUE(hall_->WaitForRecord(kPlayerA, stand_in_hall::HALL_LEAVE, kWaitMs));
    int leavesForB = 0;
    while (const std::optional<table_server::ReceivedRequest> request = server_->WaitForRequest(0))
        if (request->id == REQ_LEAVE_SEAT && GetInt(request->body, 0) == kPlayerB) ++leavesForB;
    EXPECT_EQ(leavesForB, 1);  // only the record of my table and my hall
}

TEST_F(EndToEndTest, AHundredThousandNotificationsArriveInOrder) {
    constexpr int kCount = 100000;
    Start();
    Enter(kPlayerA);
    Bytes body(4);
    for (int32_t i = 1; i <= kCount; ++i) {
        table_server::PutInt(body, 0, i);
        ASSERT_TRUE(server_->Notify(kPlayerA, kSequenceNotification, body)) << i;
    }
    EXPECT_TRUE(WaitForState(kPlayerA, "notifications 100000 inorder 1"));
}

}  // namespace
