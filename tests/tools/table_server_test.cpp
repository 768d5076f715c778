// The table server's own rules: its fixture file, the greeting it requires, requests it
// must not answer, and the program that prints its port.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "net/wyd_codec.h"
#include "net/wyd_socket_client.h"
#include "platform/core/codepage.h"
#include "platform/core/process.h"
#include "support/temp_dir.h"
#include "tools/table_server/notices.h"
#include "tools/table_server/table_server.h"
#include "tools/test_peer/test_peer.h"

namespace {

using namespace table_server;
using test_peer::kTestKey;

// The room shared by the tests below. The first user's numbers all differ from one another, so two
// fields swapped on the way to a file or a record show up as a mismatch. The second user is a
// looker-on with zeros elsewhere.
Fixture SmallFixture() {
    Fixture fixture;
    fixture.gameId = 77;
    fixture.roomId = 300;
    fixture.roomName = "银子房";
    fixture.roomOptions = 4;
    fixture.roomFlags = 64;
    fixture.roomValue = 9;
    fixture.noticeHost = "127.0.0.1:8080";
    fixture.noticePeriod = 600;
    fixture.tableNo = 5;
    fixture.levelNames = {"", "入门", "", "高手", ""};  // a level without a title keeps its place
    fixture.users = {{1001, "我", "二", 2, 0, 1, 12, 3, 4, 700, 33, 6, 120}, {2002, "bob", "", 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}};
    return fixture;
}

// Sends the fixture through a real file and back. The empty level names at the start, middle and
// end must survive, because a level's number is its position in the list.
TEST(TableServerFixtureTest, WhatIsSavedLoadsBack) {
    testing_support::TempDir dir;
    const Fixture saved = SmallFixture();
    ASSERT_TRUE(saved.Save(dir.File("table.ini")));
    const std::optional<Fixture> loaded = Fixture::Load(dir.File("table.ini"));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->roomName, "银子房");
    EXPECT_EQ(loaded->roomFlags, 64);
    EXPECT_EQ(loaded->tableNo, 5);
    EXPECT_EQ(loaded->noticeHost, "127.0.0.1:8080");
    EXPECT_EQ(loaded->noticePeriod, 600);
    EXPECT_EQ(loaded->levelNames, (std::vector<std::string>{"", "入门", "", "高手", ""}));
    EXPECT_EQ(loaded->LevelName(3), "高手");
    // Entry 4 exists and is empty, while -1 lies outside the list; both answer an empty string, so
    // a caller needs no range check for them.
    EXPECT_EQ(loaded->LevelName(4), "");
    EXPECT_EQ(loaded->LevelName(-1), "");
    ASSERT_EQ(loaded->users.size(), 2u);
    const FixtureUser* me = loaded->FindUser(1001);
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->name, "我");
    EXPECT_EQ(me->secondName, "二");
    EXPECT_EQ(me->type, 12);
    EXPECT_EQ(me->seconds, 120);
    EXPECT_EQ(loaded->FindUser(2002)->lookerOn, 1);
    EXPECT_FALSE(Fixture::Load(dir.File("missing.ini")).has_value());
}

// The table number is not part of the user, so SeatWire takes it as an argument: the 5 turns up at
// offset 12. The order on the wire is not the fixture's: 33 comes before 6 in the user but lands
// at 92, behind the 6 at 88.
TEST(TableServerRecordsTest, APlayerIsWrittenAtTheWireRecordsOffsets) {
    const Bytes wire = SeatWire(SmallFixture().users[0], 5);
    ASSERT_EQ(wire.size(), 136u);
    const std::pair<size_t, int32_t> ints[] = {{0, 1001}, {4, 1},  {8, 12},  {12, 5},  {16, 2},
                                               {24, 3},   {32, 4}, {84, 700}, {88, 6}, {92, 33}, {116, 120}};
    for (const auto& [offset, value] : ints) EXPECT_EQ(GetInt(wire, offset), value) << offset;
    // Names travel as GBK and are read up to their zero byte, so these checks also fail when a
    // terminator is missing or text runs on into the next field.
    EXPECT_EQ(platform::GbkToUtf8(reinterpret_cast<const char*>(wire.data() + 36)), "我");
    EXPECT_EQ(platform::GbkToUtf8(reinterpret_cast<const char*>(wire.data() + 68)), "二");
}

// Each line is parsed against the fixture, which supplies what the line leaves out: "seat 1001"
// names only the user, yet the body carries table 5 at offset 12 and 2 at offset 16.
TEST(TableServerNoticesTest, CommandLinesBecomeNotificationsWrittenByOffset) {
    // One command line with the notification id and the body fields it must give, as pairs of byte
    // offset and expected value. Offsets that are not listed go unchecked.
    struct Case {
        std::string line;
        uint32_t id;
        std::vector<std::pair<size_t, int32_t>> ints;
        std::vector<std::pair<size_t, std::string>> texts;
    };
    // In "scores" the count stands at 0 and the records follow from 20, 52 bytes apart: user 1001
    // at 20 and user 2002 at 72. A record's fourth part, the text at 40, may be left out, as the
    // second one shows. The last text of "system" and "broadcast" takes the rest of the line,
    // spaces included, and a missing second text of "lottery-result" reads as empty at 48.
    const Case cases[] = {
        {"seat 1001", NTF_PLAYER_SEATED, {{0, 1001}, {12, 5}, {16, 2}}, {{36, "我"}}},
        {"leave 1001", NTF_PLAYER_LEFT_TABLE, {{0, 1001}, {4, 2}, {28, 5}}, {}},
        {"looker-left 2002", NTF_LOOKER_LEFT, {{0, 2002}}, {}},
        {"view-cards 2002", NTF_VIEW_CARDS_REQUEST, {{0, 2002}, {4, 300}, {8, 5}, {12, 0}, {28, 0}}, {}},
        {"scores 1001:40:800:3:高手 2002:1:2:0", NTF_PLAYER_SCORES,
         {{0, 2}, {20, 1001}, {28, 40}, {32, 800}, {36, 3}, {72, 2002}, {80, 1}, {84, 2}}, {{40, "高手"}}},
        {"silver 1001 2 3 300 800 500 1", NTF_SILVER_CHANGED,
         {{0, 1001}, {4, 2}, {8, 3}, {12, 300}, {16, 800}, {20, 500}, {24, 1}}, {}},
        {"award 1001 2 0 77 900 50 1 2", NTF_AWARD,
         {{0, 1001}, {4, 2}, {8, 0}, {12, 77}, {24, 900}, {32, 50}, {40, 1}, {112, 2}}, {}},
        {"system 服务器 今晚维护", NTF_SYSTEM_MESSAGE, {}, {{16, "服务器 今晚维护"}}},
        {"lottery-info 今日抽奖", NTF_LOTTERY_INFO, {}, {{40, "今日抽奖"}}},
        {"lottery-result 1 100 3 2 12 5 10 银子", NTF_LOTTERY_RESULT,
         {{4, 1}, {8, 100}, {12, 3}, {16, 2}, {20, 12}, {24, 5}, {28, 10}}, {{32, "银子"}, {48, ""}}},
        {"broadcast 系统 恭喜 中奖", NTF_LOTTERY_BROADCAST, {{16, 1}}, {{20, "系统"}, {52, "恭喜 中奖"}}},
    };
    const Fixture fixture = SmallFixture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<Notice> notice = ParseNotice(c.line, fixture);
        ASSERT_TRUE(notice.has_value());
        EXPECT_EQ(notice->id, c.id);
        for (const auto& [offset, value] : c.ints) EXPECT_EQ(GetInt(notice->body, offset), value) << offset;
        for (const auto& [offset, text] : c.texts)
            EXPECT_EQ(platform::GbkToUtf8(reinterpret_cast<const char*>(notice->body.data() + offset)), text) << offset;
    }
    // Lines that must give no notice at all: an empty one, an unknown user, a word in place of a
    // number, too few or too many values (nine for "award", which takes eight above), a score
    // without its later parts, and an unknown command.
    for (const char* wrong : {"", "seat 9999", "seat x", "silver 1 2 3", "award 1 2 3 4 5 6 7 8 9", "scores 1:2", "dance 1"}) {
        SCOPED_TRACE(wrong);
        EXPECT_FALSE(ParseNotice(wrong, fixture).has_value());
    }
}

// Gives each test a server of its own, so the count of rejected greetings starts afresh. A client
// made inside a test is destroyed before these members, so the queue it was given outlives it.
class TableServerTest : public ::testing::Test {
protected:
    // Static because the server member is initialised from it while the test object is still being
    // built.
    static TableServer::Config Config() {
        TableServer::Config config;
        config.key = kTestKey;
        config.fixture = SmallFixture();
        return config;
    }
    // The length is the caller's because the greeting is sent as bytes; both callers count the
    // terminating zero, or pass the constant that goes with the greeting.
    int Connect(CWydSocketClient& client, const char* greeting, uint32_t length) {
        return client.Connect("127.0.0.1", server.Port(), 5, &deliveries, 0, greeting, length, 0);
    }

    TableServer server{Config()};
    platform::MessageQueue deliveries;
};

// Connect still succeeds with the wrong greeting, since the refusal comes only afterwards. It
// shows in the first request, which ends without an answer, and in the server's count.
TEST_F(TableServerTest, AnotherGreetingEndsTheSession) {
    deliveries.SetDiscard(DiscardDelivery);
    CWydSocketClient client(kTestKey, 128, WYD_CIPHER_AES, 0, 1, WYD_MAX_FRAGMENT);
    // Twenty characters, so sizeof gives 21 with the closing zero.
    const char wrong[] = "Hello! Game Channel!";
    ASSERT_EQ(Connect(client, wrong, sizeof wrong), 1);
    WydDeliveryHead head;
    head.wantsReply = 1;
    WydMessage request, response;
    request.head[1] = REQ_VERSION_CHECK;
    int timedOut = 0;
    EXPECT_EQ(client.SendAndWait(head, request, &response, &timedOut, 5000), 0);
    EXPECT_EQ(server.RejectedGreetings(), 1);
}

// Silence cannot be observed directly, so the test sends the same request twice over one
// connection, first without and then with a wish for a reply, and takes the second answer as proof
// that the first request had none.
TEST_F(TableServerTest, ARequestThatWantsNoReplyGetsNone) {
    deliveries.SetDiscard(DiscardDelivery);
    CWydSocketClient client(kTestKey, 128, WYD_CIPHER_AES, 0, 1, WYD_MAX_FRAGMENT);
    ASSERT_EQ(Connect(client, kGreeting, kGreetingSize), 1);
    WydMessage request, response;
    request.head[1] = REQ_VERSION_CHECK;
    WydDeliveryHead noReply;
    int timedOut = 0;
    ASSERT_EQ(client.SendAndWait(noReply, request, &response, &timedOut, 5000), 1);
    // Had the first been answered, its response (awaited by nobody) would have ended
    // the connection before the second's answer.
    WydDeliveryHead waits;
    waits.wantsReply = 1;
    ASSERT_EQ(client.SendAndWait(waits, request, &response, &timedOut, 5000), 1);
    EXPECT_EQ(response.Id(), uint32_t{RES_OK});
    EXPECT_EQ(response.data.size(), 28u);
    EXPECT_EQ(GetInt(response.data, 0), 3);
    EXPECT_EQ(GetInt(response.data, 4), 1);
}

// Runs the server as a separate process and learns its port from what it prints, as the port is
// not known beforehand.
TEST(TableServerProgramTest, PrintsItsPortAndServes) {
    testing_support::TempDir dir;
    ASSERT_TRUE(SmallFixture().Save(dir.File("table.ini")));
    platform::ChildProcess program;
    ASSERT_TRUE(program.Start(WYD_TABLE_SERVER_PROGRAM,
                              {"--key", "000102030405060708090a0b0c0d0e0f", "--fixture", dir.File("table.ini")},
                              dir.File("out.txt")));
    std::string out;
    // Waits up to 250 x 20 ms = 5 s, less if the program ends early. Waiting for the newline keeps
    // a half-written number from being taken for the port.
    for (int i = 0; i < 250 && out.find('\n') == std::string::npos && program.Running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the program's start-up, not a test delay
        out = testing_support::ReadFile(dir.File("out.txt"));
    }
    // Text that does not begin with a number gives 0, so the next check fails and shows what the
    // program printed instead.
    const int port = std::atoi(out.c_str());
    ASSERT_GT(port, 0) << out;
    platform::MessageQueue deliveries;
    deliveries.SetDiscard(DiscardDelivery);
    CWydSocketClient client(kTestKey, 128, WYD_CIPHER_AES, 0, 1, WYD_MAX_FRAGMENT);
    ASSERT_EQ(client.Connect("127.0.0.1", static_cast<uint16_t>(port), 5, &deliveries, 0, kGreeting, kGreetingSize, 0),
              1);
    WydDeliveryHead head;
    head.wantsReply = 1;
    WydMessage request, response;
    request.head[1] = REQ_QUERY_GAME_RUNNING;
    int timedOut = 0;
    ASSERT_EQ(client.SendAndWait(head, request, &response, &timedOut, 5000), 1);
    EXPECT_EQ(GetInt(response.data, 0), 4);  // the fixture's room options
    client.Close();
    program.Stop();
}

}  // namespace
