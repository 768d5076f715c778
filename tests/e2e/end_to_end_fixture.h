#pragma once
// What the end-to-end suites share: the fixture's room of two players and a looker-on,
// the table server and the stand-in hall in the test on the loopback, the clients as
// child processes in folders of the test's own, and the wait for a client's state.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "e2e_setup.h"
#include "support/runtime_folder.h"
#include "support/temp_dir.h"
#include "tools/stand_in_hall/stand_in_hall.h"
#include "tools/table_server/protocol.h"
#include "tools/table_server/table_server.h"
#include "tools/test_peer/test_peer.h"

namespace e2e_test {

using stand_in_hall::StandInHall;
using table_server::Bytes;
using table_server::Fixture;
using table_server::GetInt;
using test_peer::kTestKey;

using e2e::kHallWindow;
using e2e::kSequenceNotification;
constexpr const char* kKeyHex = e2e::kTestKeyHex;
constexpr int kWaitMs = 15000;
constexpr int32_t kPlayerA = 1001, kPlayerB = 2002, kLooker = 3003;
constexpr int32_t ERR_KEEP_PLAYING = 210086;
using table_server::REQ_LEAVE_GAME;
using table_server::REQ_LEAVE_SEAT;
using table_server::REQ_QUERY_GAME_RUNNING;

inline Fixture TableFixture(int32_t roomFlags = 0) {
    Fixture fixture;
    fixture.gameId = 77;
    fixture.roomId = 300;
    fixture.roomName = "练习房";
    fixture.roomFlags = roomFlags;
    fixture.tableNo = 5;
    fixture.levelNames = {"新手", "入门", "熟练"};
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
        hall_ = std::make_unique<StandInHall>(StandInHall::Config{kTestKey, TableFixture(roomFlags), kHallWindow});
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

    // The client's folders made; then whatever the test adds to them.
    virtual void PrepareClient(const stand_in_hall::ClientFolders& /*folders*/) {}
    // The environment of the client beside its folders.
    virtual std::vector<std::string> ClientEnvironment(int32_t /*userId*/) const { return {}; }

    void Launch(int32_t userId) {
        stand_in_hall::ClientFolders folders;
        ASSERT_TRUE(e2e::PrepareClient(dir_.Folder(), "client-" + std::to_string(userId), hall_->GetFixture(), "",
                                       folders));
        PrepareClient(folders);
        std::vector<std::string> environment = {"WYD_SYSTEM_FOLDER=" + folders.system,
                                                "WYD_E2E_PROGRAM_FOLDER=" + folders.program,
                                                "WYD_E2E_STATE=" + StatePath(userId)};
        for (std::string& entry : ClientEnvironment(userId)) environment.push_back(std::move(entry));
        const std::string record = stand_in_hall::LaunchRecord(stand_in_hall::LaunchFields(
            hall_->GetFixture(), *hall_->GetFixture().FindUser(userId), hall_->HallWindow(), server_->Port()));
        ASSERT_TRUE(hall_->Launch(userId, WYD_HEADLESS_CLIENT, record, environment,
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

}  // namespace e2e_test
