// The main frame's rules without a window: the hall's records by kind, a player who left,
// the close sequence's decisions, the boxes of a lost connection and of closing during a
// game, and the system notices' period, address and body check.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "boxes_app.h"
#include "framework/close_sequence.h"
#include "framework/frame_boxes.h"
#include "framework/hall_record_dispatch.h"
#include "framework/request_ids.h"
#include "framework/system_notice.h"
#include "framework_fixtures.h"
#include "queue_frame.h"
#include "scripted_client.h"
#include "support/temp_dir.h"

namespace {

using namespace framework_test;
using Bytes = std::vector<uint8_t>;
using Log = std::vector<std::string>;

// Runs the frame's rules against a scripted client and a frame that logs its calls, so that
// requests, boxes and pane calls can be compared as plain lists. The fixture loads the launch data
// and registers the frame; hall records then go through the dispatcher, while the other tests call
// the rule functions directly. Cases of one table share the application, so the loops clear what
// the last case recorded, and where a case changes the launch data they load it afresh. The tests
// of the system notices need no application.
constexpr int kMe = 1001, kOther = 2002, kLooker = 3003;
constexpr uint32_t kHallWindow = 7001;

// The panes and the frame's own side of the hall records, written into one log.
struct RecordingFrame : QueueFrame, HallRecordFrame {
    // Each pane holds a reference to the frame's log instead of a log of its own, so the order of
    // calls across different panes can be checked too.
    struct Table : TablePaneHooks {
        explicit Table(Log& l) : log(l) {}
        void ResetTable() override { log.push_back("table.reset"); }
        Log& log;
    };
    struct Players : PlayerPaneHooks {
        explicit Players(Log& l) : log(l) {}
        void OnLookerOnEnter(const SeatRecord& looker) override {
            log.push_back("players.looker " + std::to_string(looker.userId));
        }
        Log& log;
    };
    struct Chat : ChatPaneHooks {
        explicit Chat(Log& l) : log(l) {}
        void OnLookerOnEnter(const SeatRecord& looker) override {
            log.push_back("chat.looker " + std::to_string(looker.userId));
        }
        Log& log;
    };

    TablePaneHooks* GetTableView() override { return &table; }
    PlayerPaneHooks* GetPlayerView() override { return &players; }
    ChatPaneHooks* GetChatView() override { return &chat; }
    void OnSessionAccepted() override { log.push_back("accepted"); }
    void OnHallPlayerInfo(const SeatRecord& record) override {
        log.push_back("info " + std::to_string(record.userId));
    }
    // The size is that of the body handed over after deciphering, so the 40 plain bytes of the
    // test below are logged as 48.
    void OnHallHook(Body record) override { log.push_back("hook " + std::to_string(record.size())); }
    void OnHallPlayerLeft(const HallPlayerLeft& record) override {
        log.push_back("left " + std::to_string(record.userId) + " chair " + std::to_string(record.chair));
    }

    // Declared before the panes, whose initialisers take a reference to it.
    Log log;
    Table table{log};
    Players players{log};
    Chat chat{log};
};

class FrameRulesTest : public ::testing::Test {
protected:
    FrameRulesTest() {
        LaunchData launch = TestLaunch();
        // TestLaunch sets no hall window; a player-left record must carry this one to count.
        launch.hallWindow = kHallWindow;
        app.SetLaunchData(launch);
        app.client = &client;
        app.RegisterMainWindow(frame);
    }
    // The body of a destructor runs before the members are destroyed, so the application lets go
    // of the frame while both still exist.
    ~FrameRulesTest() override { app.ForgetMainWindow(); }

    // The record as the hall sends it: enciphered with the hall key.
    void Dispatch(uint32_t kind, const Bytes& plain) {
        DispatchHallRecord(app, frame, kind, EncryptHallData(plain, app.GetHallKey()));
    }

    // The order of these members matters: the application's environment is built from the folder's
    // path and the client is built on the application, so each must exist before the next.
    testing_support::TempDir dir;
    BoxesApp app{"vemk", 21286, 3, 1, TestEnvironment(dir.Folder())};
    ScriptedClient client{app};
    RecordingFrame frame;
};

// The record's bytes as they lie in memory; a cut record is made by leaving off bytes at the end.
Bytes SeatBytes(const SeatRecord& seat) {
    Bytes bytes;
    AppendRecord(bytes, seat);
    return bytes;
}

// The record is filled by position, so the arguments must keep the order of its fields.
Bytes PlayerLeftBytes(int32_t hallWindow, int32_t userId, int32_t table, int32_t chair) {
    Bytes bytes;
    AppendRecord(bytes, HallPlayerLeft{hallWindow, userId, table, chair});
    return bytes;
}

// The table data is accepted only when it seats user 1001 in chair 2, as the launch data says; the
// same user in chair 3 brings no call at all.
TEST_F(FrameRulesTest, HallRecordsGoByTheirKindAndOnlyWhole) {
    TableData mine;
    mine.seated = {MakeSeat(kMe, 2, "甲")};
    TableData wrongChair;  // seats stay from one table data to the next: this one comes first
    wrongChair.seated = {MakeSeat(kMe, 3, "甲")};
    const Bytes table = mine.Bytes();
    const Bytes looker = SeatBytes(MakeSeat(kLooker, 2, "丙", 1));
    struct Case {
        const char* what;
        uint32_t kind;
        Bytes plain;
        Log log;
    };
    // Enciphering can make a record longer, as 40 bytes become 48, so the cuts of 40 and 20 bytes
    // are larger than that growth and the record stays short after deciphering. A looker-on is
    // told to the players' pane first and to the chat second, and the log holds them in that
    // order.
    const Case cases[] = {
        {"table data naming another chair", HALLDATA_SESSION, wrongChair.Bytes(), {}},
        {"table data cut", HALLDATA_SESSION, Bytes(table.begin(), table.end() - 40), {}},
        {"table data", HALLDATA_SESSION, table, {"accepted"}},
        {"a looker-on", HALLDATA_LOOKER_ENTER, looker, {"players.looker 3003", "chat.looker 3003"}},
        {"a looker-on cut", HALLDATA_LOOKER_ENTER, Bytes(looker.begin(), looker.end() - 20), {}},
        {"a player's details", HALLDATA_PLAYER_INFO, SeatBytes(MakeSeat(kOther, 1, "乙")), {"info 2002"}},
        {"details cut", HALLDATA_PLAYER_INFO, Bytes(300), {}},
        {"a player left", HALLDATA_PLAYER_LEFT, PlayerLeftBytes(kHallWindow, kOther, 5, 1), {"left 2002 chair 1"}},
        {"nothing at all", HALLDATA_PLAYER_LEFT, {}, {}},
        {"the game's own", HALLDATA_HOOK, Bytes(40, 7), {"hook 48"}},  // whole blocks
        {"a sign reply (the comm thread's)", HALLDATA_SIGN_REPLY, Bytes(272), {}},
        {"an unknown kind", 99, Bytes(64), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the calls of earlier cases would be compared again.
        frame.log.clear();
        Dispatch(c.kind, c.plain);
        EXPECT_EQ(frame.log, c.log);
    }
    // Seat 2 was filled by the accepted table data, and the whole looker-on record took the first
    // entry.
    EXPECT_EQ(app.Seat(2).userId, kMe);
    EXPECT_EQ(app.LookerOn(0).userId, kLooker);
    EXPECT_EQ(app.LookerOn(1).userId, 0);  // the cut record took no entry
}

TEST_F(FrameRulesTest, ALookerOnBeyondTheSixtyFourthTellsNoPane) {
    // The user numbers run up from 5000, so no record can pass for a repeat of an earlier one.
    for (int i = 0; i < kLookerOnCount; ++i) Dispatch(HALLDATA_LOOKER_ENTER, SeatBytes(MakeSeat(5000 + i, 0, "观", 1)));
    // Two lines for each looker-on, one from the players' pane and one from the chat.
    EXPECT_EQ(frame.log.size(), 2u * kLookerOnCount);
    frame.log.clear();
    Dispatch(HALLDATA_LOOKER_ENTER, SeatBytes(MakeSeat(kLooker, 0, "丙", 1)));
    EXPECT_EQ(frame.log, Log{});
}

// The return value says whether the game ended. It does so only while the rule is enabled and when
// both the hall window and the table of the record match the launch data; the chair has no say in
// it.
TEST_F(FrameRulesTest, APlayerLeftCountsOnlyForMyTableAndHallWhileEnabled) {
    struct Case {
        const char* what;
        bool enabled;
        int lookerOn;
        HallPlayerLeft record;
        bool ended;
        std::vector<uint32_t> sent;
    };
    // The launch data names window 7001 and table 5. A record with window 7002 or table 6
    // therefore changes nothing, while chair 9 at table 5 still ends the game. A looker-on has the
    // table reset but sends no request.
    const Case cases[] = {
        {"mine", true, 0, {kHallWindow, kOther, 5, 1}, true, {REQ_LEAVE_SEAT}},
        {"mine, watching", true, 1, {kHallWindow, kOther, 5, 1}, true, {}},
        {"mine, chair outside the table", true, 0, {kHallWindow, kOther, 5, 9}, true, {REQ_LEAVE_SEAT}},
        {"another table", true, 0, {kHallWindow, kOther, 6, 1}, false, {}},
        {"another hall", true, 0, {kHallWindow + 1, kOther, 5, 1}, false, {}},
        {"the game aborted", false, 0, {kHallWindow, kOther, 5, 1}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded again for each case because the looker-on mark differs between them.
        LaunchData launch = TestLaunch();
        launch.hallWindow = kHallWindow;
        launch.lookerOn = c.lookerOn;
        app.SetLaunchData(launch);
        client.sent.clear();
        frame.log.clear();
        EXPECT_EQ(TakeHallPlayerLeft(app, c.record, c.enabled), c.ended);
        EXPECT_EQ(client.SentIds(), c.sent);
        EXPECT_EQ(frame.log, c.ended ? Log{"table.reset"} : Log{});
        if (!c.sent.empty()) {
            // The request begins with the number of the player who left, 2002, not with the own
            // number 1001.
            EXPECT_EQ(ReadInt(client.sent[0].body, 0), kOther);
        }
    }
    // No table data was loaded in this test, so the seat is filled by hand to give the text a
    // name.
    app.Seat(1) = MakeSeat(kOther, 1, "乙");
    EXPECT_EQ(PlayerLeftText(app, 1), "乙已经退出,游戏结束。");
    EXPECT_EQ(PlayerLeftText(app, 9), "已经退出,游戏结束。");  // no seat read outside 0..7
}

// A player first asks the server whether a game is running, and only a running game brings up the
// question. After that the seat is left, or in a room with random seats the game, and there the
// server's answer can still keep the window open.
TEST_F(FrameRulesTest, TheCloseSequenceDecides) {
    constexpr int32_t kRandomSeats = ROOM_FLAG_RANDOM_SEATS;
    // One scripted answer stands for each request, in the order they are sent: the query's first,
    // then that of the leave request. The empty one goes with the request to leave the seat, whose
    // result decides nothing.
    const ScriptedAnswer running{1, RES_GAME_RUNNING, {}, ""};
    const ScriptedAnswer notRunning{1, RES_OK, {}, ""};
    const ScriptedAnswer refused{1, ERR_KEEP_PLAYING, {}, ""};
    const ScriptedAnswer allowed{1, RES_OK, {}, ""};
    const ScriptedAnswer posted{};
    struct Case {
        const char* what;
        int lookerOn;
        int32_t roomFlags;
        std::vector<ScriptedAnswer> answers;
        int confirm;
        bool closes;
        std::vector<uint32_t> sent;
        int asked;  // how often the frame's question came
        size_t boxes;
    };
    // When watching, the query is skipped, so the question never comes and the window closes
    // although the answer would have been 0. In the refused case the answer to the second request
    // brings the box and keeps the window open.
    const Case cases[] = {
        {"no game", 0, 0, {notRunning, posted}, 1, true, {REQ_QUERY_GAME_RUNNING, REQ_LEAVE_SEAT}, 0, 0},
        {"a game, stay", 0, 0, {running}, 0, false, {REQ_QUERY_GAME_RUNNING}, 1, 0},
        {"a game, leave", 0, 0, {running, posted}, 1, true, {REQ_QUERY_GAME_RUNNING, REQ_LEAVE_SEAT}, 1, 0},
        {"watching: no query", 1, 0, {posted}, 0, true, {REQ_LEAVE_SEAT}, 0, 0},
        {"random seats, refused", 0, kRandomSeats, {notRunning, refused}, 1, false,
         {REQ_QUERY_GAME_RUNNING, REQ_LEAVE_GAME}, 0, 1},
        {"random seats, let go", 0, kRandomSeats, {notRunning, allowed}, 1, true,
         {REQ_QUERY_GAME_RUNNING, REQ_LEAVE_GAME}, 0, 0},
        {"random seats, watching", 1, kRandomSeats, {allowed}, 1, true, {REQ_LEAVE_GAME}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LaunchData launch = TestLaunch();
        launch.lookerOn = c.lookerOn;
        launch.roomFlags = c.roomFlags;
        app.SetLaunchData(launch);
        client.sent.clear();
        client.answers.assign(c.answers.begin(), c.answers.end());
        app.modal.clear();
        int asked = 0;
        // A new sequence for each case, since one that has closed refuses to run again.
        CloseSequence close;
        EXPECT_EQ(close.Run(app, frame.GetWindowId(),
                            [&] {
                                ++asked;
                                return c.confirm;
                            }),
                  c.closes);
        EXPECT_EQ(client.SentIds(), c.sent);
        EXPECT_EQ(asked, c.asked);
        // Asserted, not just expected, because the first box is read below.
        ASSERT_EQ(app.modal.size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(app.modal[0].text,
                      "生命不息，战斗不止，请继续游戏。\r\n(如果有玩家长时间不活动，请您等待2分钟后再退出)");
            EXPECT_EQ(app.modal[0].seconds, 5);
            EXPECT_EQ(app.modal[0].style, 0);
        }
        // A refusal or a decision to stay leaves this false, so it tells a closed window from an
        // attempt that failed.
        EXPECT_EQ(close.HasClosed(), c.closes);
    }
}

// The question can let further window messages in, so a second close may arrive while the first is
// still waiting for its answer.
TEST_F(FrameRulesTest, TheCloseSequenceRunsOnce) {
    CloseSequence close;
    client.answers = {{1, RES_GAME_RUNNING, {}, ""}};
    // Starts as true so that the check below fails if the question is never asked.
    bool nested = true;
    EXPECT_TRUE(close.Run(app, frame.GetWindowId(), [&] {
        EXPECT_TRUE(close.IsRunning());
        // The inner question would agree to leave, so the false result comes from the running
        // sequence and not from the answer.
        nested = close.Run(app, frame.GetWindowId(), [] { return 1; });  // a WM_CLOSE inside the question
        return 1;
    }));
    EXPECT_FALSE(nested);
    EXPECT_EQ(client.SentIds(), (std::vector<uint32_t>{REQ_QUERY_GAME_RUNNING, REQ_LEAVE_SEAT}));
    EXPECT_FALSE(close.Run(app, frame.GetWindowId(), [] { return 1; }));  // after the window closed
    // Still the two requests of the first run: the late call sent nothing.
    EXPECT_EQ(client.sent.size(), 2u);
}

TEST_F(FrameRulesTest, TheBoxOfALostConnectionNamesTheRoomOnlyWhenAHandWasLost) {
    TableData data;
    SetFieldText(data.room.zoneName, platform::Utf8ToGbk("本地"));
    SetFieldText(data.room.roomName, platform::Utf8ToGbk("练习房"));
    data.seated = {MakeSeat(kMe, 2, "甲")};
    ASSERT_EQ(app.LoadEnterTableData(data.Bytes()), 1);
    // The flag says that a hand was lost; only then do the zone and room names from the table data
    // go into the text, joined by an underscore.
    const TimedBox lost = ConnectionLostBox(app, true);
    EXPECT_EQ(lost.text, "断线了！请尽快重入房间续玩。\r\n\r\n您的位置【本地_练习房】。");
    EXPECT_EQ(lost.extraHeight, 16);
    EXPECT_EQ(lost.seconds, 30);
    EXPECT_EQ(lost.style, 65);
    const TimedBox idle = ConnectionLostBox(app, false);
    EXPECT_EQ(idle.text, "与服务器连接断开。");
    EXPECT_EQ(idle.extraHeight, 0);
    EXPECT_EQ(idle.seconds, 30);
    LaunchData watching = TestLaunch();
    watching.lookerOn = 1;
    app.SetLaunchData(watching);
    // For a looker-on the flag changes nothing: the short text comes although true is passed.
    EXPECT_EQ(ConnectionLostBox(app, true).text, "与服务器连接断开。");
}

TEST_F(FrameRulesTest, ClosingDuringAGameAsksOrRefuses) {
    struct Case {
        int32_t options;
        int answer;
        int closes;
        const char* text;
        int style;
    };
    const char* question = "游戏还没有结束，现在退出要扣你分，还要扣你银子。确定退出吗？";
    const char* refusal = "生命不息，战斗不止，请继续游戏。\r\n(如果有玩家长时间不活动，请您等待2分钟后再退出)";
    // With the room option set, the box only informs, and the window stays open even though the
    // scripted answer is OK. Without it, the answer decides.
    const Case cases[] = {{0, platform::IDOK, 1, question, 33},
                          {0, platform::IDCANCEL, 0, question, 33},
                          {ROOM_OPTION_NO_LEAVING_IN_GAME, platform::IDOK, 0, refusal, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        app.SetRoomOptions(c.options);
        app.answer = c.answer;
        app.modal.clear();
        EXPECT_EQ(ConfirmCloseDuringGame(app), c.closes);
        ASSERT_EQ(app.modal.size(), 1u);
        EXPECT_EQ(app.modal[0].text, c.text);
        EXPECT_EQ(app.modal[0].style, c.style);
        EXPECT_EQ(app.modal[0].seconds, 5);
    }
}

TEST(SystemNoticeTest, ThePeriodInMillisecondsStaysInTheTimersRange) {
    // 2147483 seconds give 2147483000 ms, which still fits an int. One second more would give
    // 2147484000, above 2147483647, and is held at INT_MAX. Negative periods become 0.
    const std::pair<int32_t, int> cases[] = {
        {0, 0}, {-5, 0}, {1, 1000}, {600, 600000}, {2147483, 2147483000}, {2147484, INT_MAX}, {INT_MAX, INT_MAX}};
    for (const auto& [seconds, ms] : cases) EXPECT_EQ(NoticePeriodMs(seconds), ms) << seconds;
}

TEST(SystemNoticeTest, TheAddressAndTheLocalFile) {
    EXPECT_EQ(NoticeAddress("notice.example", 77), "http://notice.example/notify/game/77.txt");
    EXPECT_EQ(NoticeAddress("HTTPS://notice.example:8443", 77), "HTTPS://notice.example:8443/notify/game/77.txt");
    EXPECT_EQ(NoticeFileStem(1, 77), "1_77");
}

TEST(SystemNoticeTest, TheTagIsCheckedOnTheFirstEightBytesHoweverTheyAreSplit) {
    const std::string accepted[] = {"<notify>欢迎", "<NOTIFY>", "<NoTiFy>\r\n今晚维护"};
    for (const std::string& body : accepted)
        for (size_t split = 0; split <= body.size(); ++split) {
            // The split runs from 0 to the full length, so either piece may be empty and the tag
            // gets cut at each of its bytes.
            SCOPED_TRACE(body + " split at " + std::to_string(split));
            NoticeBody notice;
            // Checked only as not refused, because the first piece may still be too short for a
            // verdict.
            EXPECT_NE(notice.Append(body.substr(0, split)), NoticeBody::State::Refused);
            // An empty piece between the two must not change the verdict.
            EXPECT_NE(notice.Append(""), NoticeBody::State::Refused);
            EXPECT_NE(notice.Append(body.substr(split)), NoticeBody::State::Refused);
            EXPECT_EQ(notice.Finish(), NoticeBody::State::Accepted);
            EXPECT_EQ(notice.Bytes(), body);
        }
    const std::string refused[] = {"", "<notif", "<notice>text", " <notify>", "<html><notify>", "404 Not Found"};
    for (const std::string& body : refused)
        for (size_t split = 0; split <= body.size(); ++split) {
            SCOPED_TRACE(body + " split at " + std::to_string(split));
            NoticeBody notice;
            // The results of both calls are left unchecked, since an empty body or <notif agrees
            // with the tag as far as it goes and is refused only at the end.
            notice.Append(body.substr(0, split));
            notice.Append(body.substr(split));
            EXPECT_EQ(notice.Finish(), NoticeBody::State::Refused);
        }
    NoticeBody early;
    // The second byte already differs from the tag, so no further bytes are needed.
    EXPECT_EQ(early.Append("<x"), NoticeBody::State::Refused);  // known before the eighth byte
}

TEST(SystemNoticeTest, ABodyIsAtMostOneMebibyte) {
    const std::string tag = "<notify>";
    NoticeBody whole;
    whole.Append(tag);
    // The eight bytes of the tag count towards the limit, so the filler is eight shorter and the
    // body is exactly full. It stays pending until Finish.
    EXPECT_EQ(whole.Append(std::string(NoticeBody::kMaxBytes - tag.size(), 'a')), NoticeBody::State::Pending);
    EXPECT_EQ(whole.Finish(), NoticeBody::State::Accepted);
    NoticeBody over;
    over.Append(tag);
    over.Append(std::string(NoticeBody::kMaxBytes - tag.size(), 'a'));
    // One byte past the limit refuses the body, and the bytes gathered so far are dropped with it.
    EXPECT_EQ(over.Append("a"), NoticeBody::State::Refused);
    EXPECT_EQ(over.Finish(), NoticeBody::State::Refused);
    EXPECT_TRUE(over.Bytes().empty());
}

}  // namespace
