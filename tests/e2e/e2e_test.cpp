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

#include "e2e_setup.h"
#include "support/runtime_folder.h"
#include "tools/stand_in_hall/stand_in_hall.h"
#include "tools/table_server/table_server.h"
#include "tools/test_peer/test_peer.h"

namespace {

using stand_in_hall::StandInHall;
using table_server::Bytes;
using table_server::Fixture;
using table_server::GetInt;
using e2e::kSequenceNotification;
using test_peer::kTestKey;

constexpr int kWaitMs = 15000;
constexpr int32_t kPlayerA = 1001, kPlayerB = 2002, kLooker = 3003;
constexpr int32_t ERR_KEEP_PLAYING = 210086;
constexpr uint32_t REQ_LEAVE_GAME = 201125;

Fixture TableFixture(int32_t roomFlags = 0) {
    Fixture fixture;
    fixture.gameId = 77;
    fixture.roomId = 300;
    fixture.roomName = "练习房";
    fixture.roomFlags = roomFlags;
    fixture.tableNo = 5;
    fixture.users = {{kPlayerA, "甲", "", 0, 0, 0, 0, 1, 0, 500, 20, 0, 60},
                     {kPlayerB, "乙", "", 1, 0, 0, 0, 2, 0, 700, 30, 0, 60},
                     {kLooker, "丙", "", 0, 1, 0, 0, 3, 0, 0, 0, 0, 0}};
    return fixture;
}

class EndToEndTest : public ::testing::Test {
protected:
    void Start(int32_t roomFlags = 0, std::vector<int32_t> versionReply = {3, 1, 0, 0, 0, 0, 0}) {
        table_server::TableServer::Config config;
        config.key = kTestKey;
        config.fixture = TableFixture(roomFlags);
        config.versionReply = std::move(versionReply);
        server_ = std::make_unique<table_server::TableServer>(std::move(config));
        hall_ = std::make_unique<StandInHall>(StandInHall::Config{kTestKey, TableFixture(roomFlags), 7001});
        ASSERT_TRUE(hall_->IsListening());
    }

    void TearDown() override {
        if (HasFailure())
            for (int32_t user : {kPlayerA, kPlayerB, kLooker}) {
                const std::string log = testing_support::ReadFile(dir_.File("client-" + std::to_string(user) + ".log"));
                if (!log.empty()) std::cerr << "client " << user << ":\n" << log << "\n" << State(user) << "\n";
            }
        hall_.reset();  // ends the clients
        server_.reset();
    }

    void Launch(int32_t userId) {
        stand_in_hall::ClientFolders folders;
        ASSERT_TRUE(e2e::PrepareClient(dir_.Folder(), "client-" + std::to_string(userId), hall_->GetFixture(), "",
                                       folders));
        const std::string record = stand_in_hall::LaunchRecord(stand_in_hall::LaunchFields(
            hall_->GetFixture(), *hall_->GetFixture().FindUser(userId), hall_->HallWindow(), server_->Port()));
        ASSERT_TRUE(hall_->Launch(userId, WYD_HEADLESS_CLIENT, record,
                                  {"WYD_SYSTEM_FOLDER=" + folders.system, "WYD_E2E_PROGRAM_FOLDER=" + folders.program,
                                   "WYD_E2E_STATE=" + StatePath(userId)},
                                  dir_.File("client-" + std::to_string(userId) + ".log")));
    }

    std::string StatePath(int32_t userId) const { return dir_.File("state-" + std::to_string(userId) + ".txt"); }

    std::string State(int32_t userId) const { return testing_support::ReadFile(StatePath(userId)); }

    // Waits until the client's state holds the line (or, with absent, no longer holds it).
    bool WaitForState(int32_t userId, const std::string& line, bool absent = false) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        while (std::chrono::steady_clock::now() < until) {
            const std::string state = State(userId);
            const bool holds = state.find(line + "\n") != std::string::npos;
            if (!state.empty() && holds != absent) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));  // polling a file another process writes
        }
        ADD_FAILURE() << "client " << userId << (absent ? " still has \"" : " never had \"") << line << "\":\n"
                      << State(userId);
        return false;
    }

    // Starts the client and waits until it entered the game.
    void Enter(int32_t userId) {
        Launch(userId);
        ASSERT_TRUE(WaitForState(userId, "phase entered"));
    }

    testing_support::RuntimeFolder runtime_;
    testing_support::TempDir dir_;
    std::unique_ptr<table_server::TableServer> server_;
    std::unique_ptr<StandInHall> hall_;
};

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
    const auto query = std::find(fromA.begin(), fromA.end(), 201130u);
    ASSERT_NE(query, fromA.end());
    EXPECT_NE(std::find(query, fromA.end(), 201120u), fromA.end());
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
    const Bytes looker = stand_in_hall::SeatRecordBytes(*hall_->GetFixture().FindUser(kLooker), 5);
    EXPECT_EQ(hall_->SendRecord(kPlayerA, stand_in_hall::HALL_LOOKER_ENTER, Bytes(looker.begin(), looker.end() - 20)),
              1u);  // acked on receipt, dropped as too short
    EXPECT_EQ(hall_->SendRecord(kPlayerA, stand_in_hall::HALL_LOOKER_ENTER, looker), 1u);
    EXPECT_TRUE(WaitForState(kPlayerA, "looker 0 3003 0"));  // the first entry: the cut one never got in
    EXPECT_EQ(hall_->SendRecord(kPlayerA, stand_in_hall::HALL_PLAYER_INFO, looker), 1u);
    EXPECT_EQ(hall_->SendRecord(kPlayerA, stand_in_hall::HALL_HOOK, Bytes(40, 7)), 1u);

    hall_->SendRecord(kPlayerA, stand_in_hall::HALL_PLAYER_LEFT, stand_in_hall::PlayerLeftRecord(7002, kPlayerB, 5, 1));
    hall_->SendRecord(kPlayerA, stand_in_hall::HALL_PLAYER_LEFT, stand_in_hall::PlayerLeftRecord(7001, kPlayerB, 6, 1));
    hall_->SendRecord(kPlayerA, stand_in_hall::HALL_PLAYER_LEFT, stand_in_hall::PlayerLeftRecord(7001, kPlayerB, 5, 1));
    EXPECT_TRUE(WaitForState(kPlayerA, "phase player-left"));
    // Three seconds later the window closes by itself, through the whole close sequence.
    EXPECT_EQ(hall_->WaitForExit(kPlayerA, kWaitMs), 0);
    EXPECT_TRUE(hall_->WaitForRecord(kPlayerA, stand_in_hall::HALL_LEAVE, kWaitMs));
    int leavesForB = 0;
    while (const std::optional<table_server::ReceivedRequest> request = server_->WaitForRequest(0))
        if (request->id == 201120u && GetInt(request->body, 0) == kPlayerB) ++leavesForB;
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
