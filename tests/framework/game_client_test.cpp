// The game-server client against the local table server on loopback: the greeting,
// the version check, entering, relays, leaving, time-outs, server texts, statistics,
// the connection key, and the way through a real proxy.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/game_client.h"
#include "framework/request_ids.h"
#include "framework_fixtures.h"
#include "net/wyd_log.h"
#include "platform/core/ini_file.h"
#include "scripted_client.h"
#include "support/loopback_server.h"
#include "support/proxy_server.h"
#include "support/temp_dir.h"
#include "tools/table_server/table_server.h"
#include "tools/test_peer/test_peer.h"

namespace {

using namespace framework_test;
using table_server::Fixture;
using table_server::FixtureUser;
using table_server::ScriptedReply;
using table_server::TableServer;

// Each Player writes this text to its ini file, while the server takes test_peer::kTestKey
// directly. The two must stay the same key, or no client here could talk to the server.
constexpr const char* kTestKeyHex = "000102030405060708090a0b0c0d0e0f";  // the test peer's published key

// What the server knows of the table: me in chair 2, bob in chair 0, and carol looking on at chair
// 0. Several tests check these values after they have crossed the connection, such as the options
// 0x44, my silver of 700 and the name 老王.
Fixture TestFixture() {
    Fixture fixture;
    fixture.gameId = 77;
    fixture.roomId = 300;
    fixture.roomOptions = 0x44;
    fixture.tableNo = 5;
    FixtureUser me{1001, "我", "", 2, 0, SEAT_FLAG_MEMBER, 0, 3, 0, 700, 33, 0, 120};
    FixtureUser bob{2002, "老王", "王", 0, 0, 0, 0, 4, 1, 900, 12, 0, 60};
    FixtureUser carol{3003, "carol", "", 0, 1, 0, 0, 5, 0, 10, 1, 0, 0};
    fixture.users = {me, bob, carol};
    return fixture;
}

// One client program: its folders, the application with my seat, the client, and the
// queue its deliveries reach.
class Player {
public:
    // The members are ready before the body runs, but the client reads its key and proxy settings
    // only in Connect. A test can therefore still change the ini files after building a Player.
    Player(const testing_support::TempDir& dir, const std::string& name, int userId, int chair, int lookerOn = 0)
        : folder_(dir.Folder() + name + "/"), app_("vemk", 21286, 3, 1, Environment(folder_)), client_(app_) {
        std::filesystem::create_directories(folder_ + "hall");
        platform::IniFile(GetPlatformIniPath(folder_)).WriteString("SYSTEM", "ExePath", folder_ + "hall/GameHall");
        platform::IniFile(app_.GetIniPath()).WriteString("SERVER", "ConnectionKey", kTestKeyHex);
        LaunchData launch = TestLaunch();
        launch.userId = userId;
        launch.chair = chair;
        launch.lookerOn = lookerOn;
        app_.SetLaunchData(launch);
        // The table holds my record alone, matching the launch data just set. Anyone else who
        // later appears in a seat must have come from the server.
        TableData data;
        data.seated = {MakeSeat(userId, chair, name, lookerOn)};
        app_.LoadEnterTableData(data.Bytes());
        // Deliveries still in the queue that no test has adopted are given to DiscardDelivery.
        deliveries_.SetDiscard(DiscardDelivery);
    }

    // Connects as the application does at start-up.
    int Connect(uint16_t port, int* proxyFailed = nullptr) {
        int failed = 0;
        // The settings, the key and the queue are put in place before ConnectServer, so the
        // connection can use the first two and the earliest notification already has somewhere to
        // go. They are read anew on each call, so a changed ini file takes effect at the next
        // Connect.
        client_.LoadProxySettings(app_.GetHallIniPath());
        client_.InitTransform();
        client_.SetNotifyThread(&deliveries_);
        const int connected = client_.ConnectServer("", "127.0.0.1", port, failed);
        if (proxyFailed) *proxyFailed = failed;
        return connected;
    }

    // The next notification's id and body, or id 0 when none came.
    std::pair<uint32_t, std::vector<uint8_t>> NextNotification(int timeoutMs = 5000) {
        platform::Message posted;
        // Connection events are passed over and the wait begins again, so the time limit holds for
        // each wait and not for the whole call. The body is copied into the result, because the
        // delivery ends with the loop's scope.
        while (deliveries_.Wait(posted, timeoutMs)) {
            WydDelivery delivery = AdoptDelivery(posted);
            if (delivery.message && !delivery.IsEvent()) return {delivery.message->Id(), delivery.message->data};
        }
        return {0, {}};
    }

    // Takes effect at the next Connect or LoadProxySettings, which read this same file.
    void WriteHallIni(const std::string& section, const std::string& key, const std::string& value) {
        platform::IniFile(app_.GetHallIniPath()).WriteString(section, key, value);
    }

    RecordingApp& App() { return app_; }
    CGameClient& Client() { return client_; }

private:
    // Called while app_ is being built, before the constructor's body, so the folder has to be
    // created here. Being static, it cannot touch members that do not exist yet.
    static AppEnvironment Environment(const std::string& folder) {
        std::filesystem::create_directories(folder);
        return TestEnvironment(folder);
    }

    // Must stay the first member: app_ is built from it, and members are built in the order of
    // their declaration.
    std::string folder_;
    RecordingApp app_;
    platform::MessageQueue deliveries_;  // outlives the client's socket thread
    CGameClient client_;
};

class GameClientTest : public ::testing::Test {
protected:
    static TableServer::Config ServerConfig() {
        TableServer::Config config;
        config.key = test_peer::kTestKey;
        config.fixture = TestFixture();
        return config;
    }

    // The order matters at the end of a test: me goes first and closes its connection, then the
    // server stops, and the folder is removed last.
    testing_support::TempDir dir;
    TableServer server{ServerConfig()};
    Player me{dir, "me", 1001, 2};
};

TEST_F(GameClientTest, GreetsWithTheTwentyOneBytesAndChecksTheVersion) {
    ASSERT_EQ(me.Connect(server.Port()), 1);
    // The greeting reaches the server on another thread, so the test waits for the session before
    // it looks at what was received.
    ASSERT_TRUE(server.WaitForSessions(1, 5000));
    std::string text;
    int major = 0, minor = 0;
    EXPECT_EQ(me.Client().CheckVersion(text, major, minor), 1);
    const std::vector<std::string> greetings = server.Greetings();
    ASSERT_EQ(greetings.size(), 1u);
    // Twenty characters and a closing NUL that is part of the message. The explicit length keeps
    // it; without one the string would end before the NUL.
    EXPECT_EQ(greetings[0], std::string("Hello! Game Channel.\0", 21));
    EXPECT_EQ(server.RejectedGreetings(), 0);
    EXPECT_EQ(me.Client().GetConnectedPort(), server.Port());
}

// The program is version 3.1. A higher number at the server means this program is too old, and
// that number is handed back; a lower one means the server is behind, and both required numbers
// stay 0. The major number decides first: 2.5 counts as older in spite of its 5.
TEST_F(GameClientTest, EachVersionMismatchHasItsTextAndRequiredVersion) {
    ASSERT_EQ(me.Connect(server.Port()), 1);
    struct Case {
        int32_t major, minor;
        const char* text;
        int requiredMajor, requiredMinor;
    } cases[] = {
        {4, 0, "您的游戏程序太旧了,必须下载新的程序才能玩游戏。", 4, 0},
        {2, 5, "服务正在更新中，请稍候再试。", 0, 0},
        {3, 7, "您的游戏程序需要更新。", 0, 7},
        {3, 0, "服务正在更新中，请稍候再试。", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        table_server::Bytes reply(28, 0);
        table_server::PutInt(reply, 0, c.major);
        table_server::PutInt(reply, 4, c.minor);
        // The scripted reply answers the next version check, so a single connection serves the
        // four cases in turn.
        server.Script(REQ_VERSION_CHECK, {RES_OK, reply, 0, false});
        std::string text;
        int major = 0, minor = 0;
        EXPECT_EQ(me.Client().CheckVersion(text, major, minor), 0);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(major, c.requiredMajor);
        EXPECT_EQ(minor, c.requiredMinor);
    }
}

TEST_F(GameClientTest, EnteringSeatsMeAndTellsTheOthers) {
    Player bob(dir, "bob", 2002, 0);
    ASSERT_EQ(bob.Connect(server.Port()), 1);
    std::string text;
    ASSERT_EQ(bob.Client().EnterGame(text), 1);
    ASSERT_EQ(me.Connect(server.Port()), 1);

    // Refused first: nobody is told.
    server.Script(REQ_ENTER_GAME, {ERR_RESULT_PENDING, {}, 0, false});
    EXPECT_EQ(me.Client().EnterGame(text), 0);
    EXPECT_EQ(text, "进入游戏失败，请等待本局结果提交。");
    EXPECT_FALSE(server.IsSeated(1001));

    server.Script(REQ_ENTER_GAME, {RES_ENTER_SEATS, {0xD1, 0xD2}, 0, false});
    EXPECT_EQ(me.Client().EnterGame(text), 1);
    // My own table data held no one in chair 0, so this id can only come from the reply.
    EXPECT_EQ(me.App().GetSeatUserId(0), 2002);  // bob's seat, from the server's refresh
    EXPECT_EQ(me.App().GetSeatName(0), "老王");
    EXPECT_EQ(me.App().IsJoinedAsPlayer(), 1);
    EXPECT_EQ(me.App().gameData[1], 0xD2);

    // Bob hears of me, by the server's own record layout.
    const auto [id, body] = bob.NextNotification();
    EXPECT_EQ(id, 211011u);
    SeatWireRecord wire;
    // The size is asserted before the copy, because memcpy would read past a shorter body. It also
    // shows that the server and the client agree on the record's length.
    ASSERT_EQ(body.size(), sizeof wire);
    std::memcpy(&wire, body.data(), sizeof wire);
    SeatRecord seat{};
    bob.App().WireToSeat(seat, wire);
    EXPECT_EQ(seat.userId, 1001);
    EXPECT_EQ(seat.chair, 2);
    EXPECT_EQ(seat.tableNo, 5);
    EXPECT_EQ(FieldUtf8(seat.name), "我");
    EXPECT_EQ(seat.silver, 700);
    // The fixture gives me 120 in its last field, which comes out here as 2 minutes.
    EXPECT_EQ(seat.minutesPlayed, 2);
    EXPECT_EQ(seat.flags, SEAT_FLAG_MEMBER);
}

TEST_F(GameClientTest, AnEmptyEnterReplyLeavesMeUnjoined) {
    ASSERT_EQ(me.Connect(server.Port()), 1);
    // Set beforehand, so the check below shows that entering clears the flag and does not merely
    // leave it at its starting value. Entering itself still succeeds with 1.
    me.App().SetJoinedAsPlayer(1);
    std::string text;
    EXPECT_EQ(me.Client().EnterGame(text), 1);
    EXPECT_EQ(me.App().IsJoinedAsPlayer(), 0);
    EXPECT_EQ(me.App().idleKicks, 1);
}

TEST_F(GameClientTest, ChatAndCallsAreRelayed) {
    Player bob(dir, "bob", 2002, 0);
    std::string text;
    ASSERT_EQ(bob.Connect(server.Port()), 1);
    ASSERT_EQ(me.Connect(server.Port()), 1);
    ASSERT_EQ(bob.Client().EnterGame(text), 1);
    ASSERT_EQ(me.Client().EnterGame(text), 1);
    // Takes my arrival out of bob's queue; otherwise the next read would return it in place of the
    // chat line.
    ASSERT_EQ(bob.NextNotification().first, 211011u);  // I sat down

    EXPECT_EQ(me.Client().SendChat("你好"), 1);
    auto [id, body] = bob.NextNotification();
    EXPECT_EQ(id, 201210u);
    // The text begins at offset 48 of the 128-byte body, in GBK. The size is checked first so that
    // the read below stays inside it.
    ASSERT_EQ(body.size(), 128u);
    EXPECT_EQ(platform::GbkToUtf8(reinterpret_cast<const char*>(body.data() + 48)), "你好");

    EXPECT_EQ(me.Client().CallPlayer(2002), 1);
    std::tie(id, body) = bob.NextNotification();
    EXPECT_EQ(id, 201200u);
    // The called user stands at offset 16 and the caller at offset 0.
    EXPECT_EQ(ReadInt(body, 16), 2002);
    EXPECT_EQ(ReadInt(body, 0), 1001);

    // A typed line comes back to its sender too; it is the first thing I hear, so the
    // face line and the call before it did not come back.
    EXPECT_EQ(me.Client().SendChatNoEcho("typed"), 1);
    EXPECT_EQ(bob.NextNotification().first, 201210u);
    std::tie(id, body) = me.NextNotification();
    EXPECT_EQ(id, 201210u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(body.data() + 48)), "typed");
}

// Three kinds of change are followed by their notification ids: 211011 for a player sitting down,
// 211010 for one leaving the seat, 211020 for a looker-on who is gone.
TEST_F(GameClientTest, LeavingAndLosingTheConnectionTellTheOthers) {
    Player bob(dir, "bob", 2002, 0);
    Player carol(dir, "carol", 3003, 0, 1);
    std::string text;
    for (Player* p : {&bob, &carol, &me}) {
        ASSERT_EQ(p->Connect(server.Port()), 1);
        ASSERT_EQ(p->Client().EnterGame(text), 1);
    }
    // I am announced to both; carol, who entered before me, watches and is not.
    auto [id, body] = bob.NextNotification();
    EXPECT_EQ(id, 211011u);
    EXPECT_EQ(ReadInt(body, 0), 1001);
    ASSERT_EQ(carol.NextNotification().first, 211011u);

    EXPECT_EQ(me.Client().LeaveSeat(1001, 2), 1);
    std::tie(id, body) = bob.NextNotification();
    EXPECT_EQ(id, 211010u);
    // The body names the user at offset 0, the chair at 4 and the table at 28.
    EXPECT_EQ(ReadInt(body, 0), 1001);
    EXPECT_EQ(ReadInt(body, 4), 2);
    EXPECT_EQ(ReadInt(body, 28), 5);
    EXPECT_EQ(carol.NextNotification().first, 211010u);

    // No leave request is sent here. The server notices the closed connection by itself and tells
    // bob, who is still connected.
    carol.Client().Disconnect();  // a lost looker-on
    std::tie(id, body) = bob.NextNotification();
    EXPECT_EQ(id, 211020u);
    EXPECT_EQ(ReadInt(body, 0), 3003);
}

TEST_F(GameClientTest, LeaveGameAndQueryAnswerWithScriptedCodes) {
    ASSERT_EQ(me.Connect(server.Port()), 1);
    table_server::Bytes wait;
    table_server::PutInt(wait, 0, 40);
    server.Script(REQ_LEAVE_GAME, {ERR_RANDOM_SEAT_WAIT, wait, 0, false});
    std::string text;
    // The result is 1 although the server refused, because an answer did arrive; the refusal is in
    // the text, with the 40 from the reply as the seconds to wait. Without a connection LeaveGame
    // gives 0, as a later test shows.
    EXPECT_EQ(me.Client().LeaveGame(text, 1001, 2), 1);
    EXPECT_EQ(text, "系统已经为您分配了随机桌位，\r\n\r\n必须再等 40 秒钟才能离开。");

    server.Script(REQ_QUERY_GAME_RUNNING, {RES_GAME_RUNNING, {}, 0, false});
    // Just the code RES_GAME_RUNNING counts as running; a plain RES_OK further down gives 0. The
    // reply's first word is the room options, taken over as 0x44 from the fixture.
    EXPECT_EQ(me.Client().QueryGameRunning(), 1);
    EXPECT_EQ(me.App().GetRoomOptions(), 0x44);  // the options word comes first
    server.Script(REQ_QUERY_GAME_RUNNING, {RES_OK, {}, 0, false});
    EXPECT_EQ(me.Client().QueryGameRunning(), 0);
}

// A client whose requests all time out after one second.
class HastyClient : public CGameClient {
public:
    using CGameClient::CGameClient;
    // The limit is in seconds and is asked for by request id. Ignoring the id makes each request
    // give up after one second, which keeps the test short.
    int GetRequestTimeout(uint32_t) const override { return 1; }
};

TEST_F(GameClientTest, ASilentServerTimesTheRequestOut) {
    // Declared before the client so that it is destroyed after it: the client's socket thread may
    // post here until the client is gone.
    platform::MessageQueue deliveries;
    deliveries.SetDiscard(DiscardDelivery);
    HastyClient hasty(me.App());
    platform::IniFile(me.App().GetIniPath()).WriteString("SERVER", "ConnectionKey", kTestKeyHex);
    hasty.InitTransform();
    hasty.SetNotifyThread(&deliveries);
    int proxyFailed = 0;
    ASSERT_EQ(hasty.ConnectServer("", "127.0.0.1", server.Port(), proxyFailed), 1);
    // The last field tells the server to stay silent: it receives the request but sends no reply.
    server.Script(REQ_START_CHECKED, {RES_OK, {}, 0, true});
    std::string text;
    int code = 0;
    std::vector<uint8_t> reply;
    EXPECT_EQ(hasty.SendRequest(text, REQ_START_CHECKED, {}, code, reply, 1), 0);
    EXPECT_EQ(code, ERR_TIMEOUT);
    EXPECT_EQ(text, "请求处理超时。");
    // A request that timed out has no round trip to measure, so it leaves the statistics
    // untouched.
    EXPECT_EQ(hasty.GetStats().count, 0u);
}

// A reply with code 60031 carries a GBK text in place of the data asked for. SendRequest then
// fails, gives the text in UTF-8 and the code unchanged, and leaves the reply empty so that no
// caller takes the text for data.
TEST_F(GameClientTest, AServerTextEndsTheRequestWhateverItWas) {
    ASSERT_EQ(me.Connect(server.Port()), 1);
    const std::string notice = platform::Utf8ToGbk("系统维护中");
    struct Case {
        const char* name;
        table_server::Bytes data;
    } cases[] = {
        {"ended by its NUL", [&] {
             table_server::Bytes b(notice.begin(), notice.end());
             b.push_back(0);
             b.push_back('x');
             return b;
         }()},
        {"ended by the reply", table_server::Bytes(notice.begin(), notice.end())},
    };
    // The text ends at its NUL or at the end of the reply, whichever comes first. In the first
    // case the 'x' behind the NUL must not appear; in the second nothing but the reply's length
    // marks the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Script(REQ_GET_GAME_STATE, {60031, c.data, 0, false});
        std::string text;
        int code = 0;
        std::vector<uint8_t> reply;
        EXPECT_EQ(me.Client().SendRequest(text, REQ_GET_GAME_STATE, {}, code, reply, 1), 0);
        EXPECT_EQ(text, "系统维护中");
        EXPECT_EQ(code, 60031);
        EXPECT_TRUE(reply.empty());
    }
}

TEST_F(GameClientTest, WithoutAConnectionEveryRequestFailsWith1031) {
    // Filled with something else first, to show that a failing request replaces old text with its
    // own message.
    std::string text = "kept?";
    int code = 0;
    std::vector<uint8_t> reply;
    EXPECT_EQ(me.Client().SendRequest(text, REQ_CHAT, {}, code, reply, 0), 0);
    EXPECT_EQ(code, ERR_NOT_CONNECTED);
    EXPECT_EQ(text, "与服务器连接断开。");
    EXPECT_EQ(me.Client().SendChat("x"), 0);
    EXPECT_EQ(me.Client().LeaveGame(text, 1001, 2), 0);  // the window still closes
}

TEST_F(GameClientTest, OnlyRequestsThatWaitAreMeasuredAndReported) {
    ASSERT_EQ(me.Connect(server.Port()), 1);
    uint32_t now = 0;
    // The clock moves 5 ms at each reading. A measured request reads it once before and once
    // after, so two requests give a total of 10 and an average of 5.
    me.Client().SetTickSource([&] { return now += 5; });  // each round trip lasts 5 ms
    std::string text;
    int code = 0;
    std::vector<uint8_t> reply;
    // The last argument 0 means that no reply is awaited. The call returns as soon as the request
    // is sent, with code 0, and there is no round trip to count.
    EXPECT_EQ(me.Client().SendRequest(text, REQ_CHAT, {}, code, reply, 0), 1);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(me.Client().GetStats().count, 0u);
    EXPECT_EQ(me.Client().SendRequest(text, REQ_GET_GAME_STATE, {}, code, reply, 1), 1);
    EXPECT_EQ(me.Client().SendRequest(text, REQ_GET_GAME_STATE, {}, code, reply, 1), 1);
    EXPECT_EQ(me.Client().GetStats().count, 2u);
    EXPECT_EQ(me.Client().GetStats().totalMs, 10u);

    EXPECT_EQ(me.Client().ReportNetStats(), 1);
    // A report empties the statistics, so each one covers the time since the report before it.
    EXPECT_EQ(me.Client().GetStats().count, 0u);
    std::optional<table_server::ReceivedRequest> report;
    // The chat and the two state requests arrive first and are passed over. The loop ends at the
    // report, or with an empty value when nothing more comes within five seconds, which the
    // assertion then catches.
    while ((report = server.WaitForRequest(5000)) && report->id != REQ_NET_STATS) {}
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->wantsReply, 0u);
    table_server::Bytes expected(16, 0);  // me, an average and a largest round trip of 5 ms
    table_server::PutInt(expected, 0, 1001);
    table_server::PutInt(expected, 4, 5);
    table_server::PutInt(expected, 8, 5);
    EXPECT_EQ(report->body, expected);
}

TEST_F(GameClientTest, NoKeyNoConnectAndTheLogSaysWhyWithoutAKey) {
    // A folder of its own, so the search below reads the log of this test and no other.
    testing_support::TempDir logs;
    LogSetFolder(logs.Folder());
    // Overwrites the good key that the Player's constructor wrote. Connect reads the file
    // afterwards and gives up before it opens a connection, so the server counts no session.
    platform::IniFile(me.App().GetIniPath()).WriteString("SERVER", "ConnectionKey", "not a key");
    EXPECT_EQ(me.Connect(server.Port()), 0);
    EXPECT_EQ(server.Sessions(), 0);
    // Logging is turned away from the folder before its files are read and before the folder is
    // removed.
    LogSetFolder({});
    std::string log;
    for (const auto& entry : std::filesystem::directory_iterator(logs.Folder()))
        log += testing_support::ReadFile(entry.path().string());
    EXPECT_NE(log.find("ConnectionKey"), std::string::npos);
    EXPECT_NE(log.find("not connecting"), std::string::npos);
    // The log may name the setting that is wrong but must not repeat its value, since a mistyped
    // key would still give away most of the real one.
    EXPECT_EQ(log.find("not a key"), std::string::npos);
}

TEST_F(GameClientTest, AHostTooLongForItsFieldIsNeverCut) {
    platform::IniFile(me.App().GetIniPath()).WriteString("SERVER", "ConnectionKey", kTestKeyHex);
    me.Client().InitTransform();
    int proxyFailed = 0;
    // Forty characters for a field that holds 31. The name has to be refused whole, because a
    // shortened one could lead to a different host. The refusal is not the proxy's doing, so
    // proxyFailed stays 0.
    const std::string host = "127.0.0.1." + std::string(30, 'x');  // cut to 31 it would still name a host
    EXPECT_EQ(me.Client().ConnectServer("", host, server.Port(), proxyFailed), 0);
    EXPECT_EQ(proxyFailed, 0);
}

TEST_F(GameClientTest, ProxySettingsDefaultToADirectConnectionAndSocks5On1080) {
    // A missing file is no error: it gives the defaults, which mean a direct connection.
    me.Client().LoadProxySettings(dir.File("none.ini"));
    EXPECT_EQ(me.Client().GetProxySettings().need, 0);
    // Only Need is written, so the SOCKS5 type and port 1080 checked below are the defaults.
    me.WriteHallIni("PROXY", "Need", "1");
    me.Client().LoadProxySettings(me.App().GetHallIniPath());
    EXPECT_EQ(me.Client().GetProxySettings().need, 1);
    EXPECT_EQ(me.Client().GetProxySettings().type, PROXY_SOCKS5);
    EXPECT_EQ(me.Client().GetProxySettings().port, 1080);
}

TEST_F(GameClientTest, AProxyWithoutATypeIsSocks5AndARefusedOneSetsProxyFailed) {
    testing_support::ProxyServer danted;
    ASSERT_TRUE(danted.Start("danted", testing_support::DantedConfig(), {"-f", "@CONF", "-N", "1"}));
    // Type is left out on purpose: the connection succeeds only if the default, SOCKS5, is what
    // the client speaks to this proxy.
    me.WriteHallIni("PROXY", "Need", "1");
    me.WriteHallIni("PROXY", "Host", "127.0.0.1");
    me.WriteHallIni("PROXY", "Port", std::to_string(danted.Port()));
    int proxyFailed = 0;
    ASSERT_EQ(me.Connect(server.Port(), &proxyFailed), 1);
    EXPECT_EQ(proxyFailed, 0);
    ASSERT_TRUE(server.WaitForSessions(1, 5000));
    std::string text;
    int major = 0, minor = 0;
    EXPECT_EQ(me.Client().CheckVersion(text, major, minor), 1);  // requests go through the tunnel
    EXPECT_EQ(me.Client().GetProxyHost(), "127.0.0.1");
    me.Client().Disconnect();

    // Nothing listens on this port, so the proxy itself cannot be reached. proxyFailed tells this
    // apart from a game server that does not answer; the server is in fact still running here.
    me.WriteHallIni("PROXY", "Port", std::to_string(testing_support::UnusedPort()));
    EXPECT_EQ(me.Connect(server.Port(), &proxyFailed), 0);
    EXPECT_EQ(proxyFailed, 1);
}

}  // namespace
