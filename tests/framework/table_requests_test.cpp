// The table pane's requests: when they are sent, the status text around each, and what
// their outcome goes to.
#include <gtest/gtest.h>

#include "framework/table_requests.h"
#include "recording_table_services.h"
#include "support/temp_dir.h"

namespace {

using namespace framework_test;

// Joins an application and a scripted client that write to one log, so a test can check the order
// of status texts, requests and results across both.
class TableRequestsTest : public ::testing::Test {
protected:
    // The client needs the application for its own construction, so the link back can only be set
    // once both exist.
    TableRequestsTest() { app.client = &client; }

    testing_support::TempDir dir;
    ServicesApp app{"vemk", 21286, 3, 1, TestEnvironment(dir.Folder())};
    ServicesApp& services = app;  // the application records what it was asked to show
    LoggingClient client{app, services.log};
};

TEST_F(TableRequestsTest, TablesChangeOnlyInTheRoomsThatAllowIt) {
    constexpr int kRandomAndChange = ROOM_FLAG_RANDOM_SEATS | ROOM_FLAG_TABLE_CHANGE;
    struct Case {
        int flags;
        int changes;   // RunChangeTable sends REQ_CHANGE_TABLE
        int changes2;  // RunChangeTable2 sends REQ_CHANGE_TABLE2
    };
    // Both flags are needed for a change, and ROOM_FLAG_1 then moves it from the first request to
    // the second. Either flag alone sends nothing.
    for (const Case& c : {Case{kRandomAndChange, 1, 0}, Case{kRandomAndChange | ROOM_FLAG_1, 0, 1},
                          Case{ROOM_FLAG_RANDOM_SEATS, 0, 0}, Case{ROOM_FLAG_TABLE_CHANGE, 0, 0}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.flags);
        // The client is shared by the cases, so requests of the previous one must go first.
        client.sent.clear();
        app.LaunchInRoom(c.flags);
        EXPECT_EQ(RunChangeTable(app), c.changes);
        RunChangeTable2(app);
        std::vector<uint32_t> expected;
        if (c.changes) expected.push_back(REQ_CHANGE_TABLE);
        if (c.changes2) expected.push_back(REQ_CHANGE_TABLE2);
        EXPECT_EQ(client.SentIds(), expected);
    }
}

TEST_F(TableRequestsTest, ARefusedTableChangeIsNoChange) {
    app.LaunchInRoom(ROOM_FLAG_RANDOM_SEATS | ROOM_FLAG_TABLE_CHANGE);
    // The request itself succeeds, with result 1, but its code is a refusal. RunChangeTable must
    // look at both and answer 0.
    client.answers.push_back({1, RES_CHANGE_TOO_OFTEN, {}, ""});
    EXPECT_EQ(RunChangeTable(app), 0);
    EXPECT_EQ(client.SentIds(), std::vector<uint32_t>{REQ_CHANGE_TABLE});
}

TEST_F(TableRequestsTest, ReliefConfigWaitsUnderItsStatusTextAndHandsOnTheBlock) {
    app.LaunchInRoom(0);
    std::vector<uint8_t> block(kReliefConfigBlockSize, 0xAB);
    client.answers.push_back({1, RES_OK, block, ""});
    RunRequestReliefConfig(app, 7);
    // The status text has to be up before the request and hidden before the result is handed on.
    // The two blanks after "config 1" enclose an empty error text.
    EXPECT_EQ(services.log, (std::vector<std::string>{"status 正在获取低保配置，请稍等......", "request 214010",
                                                      "status hidden", "config 1  7 124"}));
    EXPECT_EQ(services.configBlock, block);

    // A failed request hands on its text and a zeroed block.
    services.log.clear();
    // Result 0 decides, although the code says RES_OK. The zeroed block shows that the 0xAB bytes
    // of the first answer are not handed on again.
    client.answers.push_back({0, RES_OK, {}, "网络不通"});
    RunRequestReliefConfig(app, 7);
    EXPECT_EQ(services.log.back(), "config 0 网络不通 7 124");
    EXPECT_EQ(services.configBlock, std::vector<uint8_t>(kReliefConfigBlockSize, 0));
}

TEST_F(TableRequestsTest, ReliefClaimsReportTheAmountGranted) {
    app.LaunchInRoom(0);
    std::vector<uint8_t> granted;
    // The reply carries the amount as an int. It ends the first "relief" entry as 500, while the
    // failed claim below reports 0.
    AppendInt(granted, 500);
    client.answers.push_back({1, RES_OK, granted, ""});
    RunClaimRelief(app, 3, 1);
    client.answers.push_back({0, RES_OK, {}, "超时"});
    RunClaimReliefWithId(app, 3, 0);
    EXPECT_EQ(services.log,
              (std::vector<std::string>{"status 正在领取低保，请稍等......", "request 214000", "status hidden",
                                        "relief 1  3 1 500", "status 正在领取低保，请稍等......", "request 214001",
                                        "status hidden", "relief 0 超时 3 0 0"}));
}

TEST_F(TableRequestsTest, ARefusedSilverRewardIsShownUnderTheWindowTitleAfterAPause) {
    app.LaunchInRoom(0);
    client.answers.push_back({1, RES_OK, {}, ""});
    RunClaimSilverReward(app, 200);
    client.answers.push_back({0, RES_OK, {}, "请求超时"});
    RunClaimSilverReward(app, 200);
    // The pause follows both claims, but only the failed one adds a box, after its pause.
    EXPECT_EQ(services.log, (std::vector<std::string>{
                                "status 正在领取银子奖励，请稍等......", "request 201303", "status hidden", "pause 100",
                                "status 正在领取银子奖励，请稍等......", "request 201303", "status hidden", "pause 100",
                                "box 请求超时 | 升级 | 64"}));
}

TEST_F(TableRequestsTest, WithoutAClientNothingIsAsked) {
    // These flags would let RunChangeTable2 send its request, so its silence comes from the
    // missing client.
    app.LaunchInRoom(ROOM_FLAG_RANDOM_SEATS | ROOM_FLAG_TABLE_CHANGE | ROOM_FLAG_1);
    app.client = nullptr;
    EXPECT_EQ(RunChangeTable(app), 0);
    RunChangeTable2(app);
    RunRequestReliefConfig(app, 1);
    RunClaimRelief(app, 1, 0);
    RunClaimReliefWithId(app, 1, 0);
    RunClaimSilverReward(app, 1);
    // Not even a status text appears, so the client is checked before anything is shown.
    EXPECT_TRUE(services.log.empty());
}

}  // namespace
