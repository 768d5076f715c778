// The program's main window end to end, in this process: the stand-in game's application
// and frame started as main() starts them, against the table server and the stand-in
// hall on the loopback (both started by the test), with a receiver that counts and boxes
// that are written down. The test drives the frame's timers.
#include <QTest>

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>

#include "e2e_setup.h"
#include "framework/framework_ui.h"
#include "framework/game_client.h"
#include "framework/request_ids.h"
#include "game/stand_in_app.h"
#include "game/stand_in_frame.h"
#include "game/stand_in_table_view.h"
#include "platform/core/codepage.h"
#include "support/http_server.h"
#include "support/runtime_folder.h"
#include "support/temp_dir.h"
#include "tools/stand_in_hall/stand_in_hall.h"
#include "tools/table_server/table_server.h"
#include "tools/test_peer/test_peer.h"

namespace {

using stand_in_hall::StandInHall;
using table_server::Bytes;
using table_server::Fixture;
using table_server::GetInt;

using e2e::kHallWindow;
using e2e::kSequenceNotification;

// Upper bound in milliseconds of a single wait, not a fixed delay: a wait returns as soon as its
// condition holds, so only a failing one spends the fifteen seconds.
constexpr int kWaitMs = 15000;
constexpr int32_t kMe = 1001, kOther = 2002;

// One fixture feeds the server, the hall and the launch record, so the three agree. The tests lean
// on its values: table 5 in the player-left records, game 77 in the notice path, the room name in
// the title and the box.
Fixture TableFixture() {
    Fixture fixture;
    fixture.gameId = 77;
    fixture.roomId = 300;
    fixture.roomName = "练习房";
    fixture.tableNo = 5;
    fixture.levelNames = {"新手", "入门"};
    fixture.users = {{kMe, "甲", "", 0, 0, 0, 0, 1, 0, 500, 20, 1, 60}, {kOther, "乙", "", 1, 0, 0, 0, 2, 0, 700, 30, 0, 60}};
    return fixture;
}

// The receiver of the program, counting the sequence notifications on top.
class CountingSink : public CGameNotifySink {
public:
    using CGameNotifySink::CGameNotifySink;
    // Sequence notifications stop here, the others go on to the base. The number is compared
    // before count rises, so the first must carry 0 + 1 = 1. After 1 and then 3, the second
    // compares 3 with 2, and inOrder stays false for good.
    void DispatchNotification(uint32_t id, Body body) override {
        if (id != kSequenceNotification) return CGameNotifySink::DispatchNotification(id, body);
        inOrder = inOrder && ReadInt(body, 0) == count + 1;
        ++count;
    }
    int64_t count = 0;
    bool inOrder = true;
};

class TestApp : public StandInGameApp {
public:
    using StandInGameApp::StandInGameApp;
    CGameNotifySink* GetNotifySink() override { return &sink; }
    // Answers at once as if OK had been pressed; a real modal box would hold up the test, which
    // runs on the same thread as the frame.
    int TimedMessageBox(TimedBox& box) override {
        modal.push_back(box);
        return platform::IDOK;
    }
    void ShowTimedMessage(const TimedBox& box) override { modeless.push_back(box); }

    CountingSink sink{*this};
    std::vector<TimedBox> modal, modeless;
};

// The stand-in frame with a chat pane that keeps its notices.
class TestFrame : public StandInMainFrame {
public:
    // Keeps the mark-up exactly as handed over, so tests can compare whole strings, tag included.
    struct Chat : ChatPaneHooks {
        void AppendNotice(const std::string& markup) override { notices.push_back(markup); }
        std::vector<std::string> notices;
    };

    using StandInMainFrame::StandInMainFrame;
    ChatPaneHooks* GetChatView() override { return &chat; }
    std::intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        // The base handles the message before the counter rises, so a test that sees noticesDone
        // go up can already read what that handling left in chat.notices.
        const std::intptr_t result = StandInMainFrame::OnMessage(message, wParam, lParam);
        if (message == WM_NOTICE_DOWNLOADED) ++noticesDone;
        return result;
    }

    Chat chat;
    int noticesDone = 0;
};

// Client, server and hall share one process, and the frame lives on the test's own thread. The
// frame therefore moves on only while a wait runs Qt's event loop. Tests call Launch or Enter
// first, and TearDown undoes it in reverse.
class FrameEndToEndTest : public ::testing::Test {
protected:
    // What main() does up to the event loop, against a server and a hall of the test's own.
    void Launch(const Fixture& fixture = TableFixture()) {
        table_server::TableServer::Config config;
        config.key = test_peer::kTestKey;
        config.fixture = fixture;
        server_ = std::make_unique<table_server::TableServer>(std::move(config));
        hall_ = std::make_unique<StandInHall>(StandInHall::Config{test_peer::kTestKey, fixture, kHallWindow});
        ASSERT_TRUE(hall_->IsListening());
        // The hall starts no child process here, so it is told that the client it should expect is
        // this very process.
        hall_->ExpectClient(kMe, ::getpid());
        stand_in_hall::ClientFolders folders;
        // Fills folders, which the environment below reads; the skins are linked in because this
        // frame is really drawn.
        ASSERT_TRUE(e2e::PrepareClient(dir_.Folder(), "client", fixture, WYD_SKINS_DIR, folders));

        AppEnvironment environment;
        environment.programFolder = folders.program;
        environment.machine.systemFolder = folders.system;
        // Notes the requested pause instead of sleeping, so a test can check its length without
        // spending it.
        environment.pause = [this](uint32_t ms) { pauses_.push_back(ms); };
        app_ = std::make_unique<TestApp>(environment);
        // The launch record carries the server's port, so the server has to be up before this
        // line.
        app_->SetCommandLine(stand_in_hall::LaunchRecord(
            stand_in_hall::LaunchFields(fixture, *fixture.FindUser(kMe), kHallWindow, server_->Port())));
        ui_ = std::make_unique<FrameworkUi>(*app_);
        // Taken after the servers and folders are ready, so the printed time covers only the
        // program's own start.
        launched_ = std::chrono::steady_clock::now();
        ASSERT_EQ(app_->InitInstance(), 1);
        // The frame holds on to the application and the dialog of ui_, so both have to exist
        // before it and outlive it.
        frame_ = std::make_unique<TestFrame>(*app_, ui_->CommDialog());
        app_->RegisterMainWindow(*frame_);
        frame_->resize(1024, 768);
        frame_->show();
    }

    // Launched and at the table: the frame has entered the game and started its statistics.
    void Enter(const Fixture& fixture = TableFixture()) {
        Launch(fixture);
        // The statistics timer at 60000 ms is the client's sign that it has entered. The server's
        // view is awaited separately below, as the two ends need not get there at the same moment.
        ASSERT_TRUE(WaitFor([&] { return frame_->TimerPeriod(IDT_NET_STATS) == 60000; }));
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - launched_);
        // Printed for information only; no limit is set on it.
        std::cout << "launch to frame at the table: " << ms.count() << " ms\n";
        ASSERT_TRUE(server_->WaitForSeated(kMe, kWaitMs));
    }

    void TearDown() override {
        // The frame goes first, since it uses the application and the dialog, then the dialog,
        // which was built on the application. Hall and server go last, so the client side ends
        // while its peers still exist. app_ is checked because a failed Launch can stop before
        // creating it.
        frame_.reset();
        if (app_) app_->ExitInstance();
        ui_.reset();
        app_.reset();
        hall_.reset();
        server_.reset();
    }

    template <typename Condition>
    static bool WaitFor(Condition condition) {
        // qWaitFor handles Qt events between checks; a plain sleep would keep posted deliveries
        // from ever reaching the frame.
        return QTest::qWaitFor(condition, kWaitMs);
    }

    // The leave report's kind once the hall has it.
    uint32_t WaitForLeaveReport() {
        // Looks through the hall's records every 10 ms and returns the first leave of either kind,
        // so the caller can tell a leave during a hand from an ordinary one. It waits with qWait
        // because the frame may still need its event loop to send the report. 0 means the time ran
        // out.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        while (std::chrono::steady_clock::now() < until) {
            for (const stand_in_hall::ReceivedRecord& record : hall_->Records())
                if (record.kind == stand_in_hall::HALL_LEAVE || record.kind == stand_in_hall::HALL_LEAVE_IN_GAME)
                    return record.kind;
            QTest::qWait(10);
        }
        return 0;
    }

    // Empties the server's queue without waiting. Requests of other users are thrown away, and a
    // second call returns only what has come since, so a caller that counts over several calls
    // must add the results up.
    std::vector<uint32_t> RequestsOf(int32_t userId) {
        std::vector<uint32_t> ids;
        while (const std::optional<table_server::ReceivedRequest> request = server_->WaitForRequest(0))
            if (request->userId == userId) ids.push_back(request->id);
        return ids;
    }

    // The two folders are declared first and so destroyed last, after everything that may still
    // use them.
    testing_support::RuntimeFolder runtime_;
    testing_support::TempDir dir_;
    std::unique_ptr<table_server::TableServer> server_;
    std::unique_ptr<StandInHall> hall_;
    std::unique_ptr<TestApp> app_;
    std::unique_ptr<FrameworkUi> ui_;
    std::unique_ptr<TestFrame> frame_;
    std::vector<uint32_t> pauses_;
    std::chrono::steady_clock::time_point launched_;
};

TEST_F(FrameEndToEndTest, EntersAndTakesTenThousandNotificationsInOrder) {
    Enter();
    EXPECT_EQ(app_->Seat(0).userId, kMe);  // the hall's table data
    // The seat holds its title in GBK, so the expected text is converted; GetLevelName below gives
    // UTF-8.
    EXPECT_STREQ(app_->Seat(0).levelName, platform::Utf8ToGbk("入门").c_str());  // with the room's level titles
    EXPECT_EQ(app_->GetLevelName(0), "新手");
    EXPECT_EQ(frame_->windowTitle(), QStringLiteral("练习房·测试"));
    constexpr int kCount = 10000;
    Bytes body(4);
    // Starts at 1 because the sink expects count + 1: number 1 meets count 0, number 10000 meets
    // count 9999.
    for (int32_t i = 1; i <= kCount; ++i) {
        table_server::PutInt(body, 0, i);
        ASSERT_TRUE(server_->Notify(kMe, kSequenceNotification, body)) << i;
    }
    // A lost notification leaves count at 9999 and this wait runs out; a swapped pair still
    // reaches 10000 but clears inOrder.
    EXPECT_TRUE(WaitFor([&] { return app_->sink.count == kCount; })) << app_->sink.count;
    EXPECT_TRUE(app_->sink.inOrder);
}

TEST_F(FrameEndToEndTest, TheStatisticsGoEveryMinuteAndTheHallIsWatchedEverySecond) {
    Enter();
    // The timer's handler is called directly, so the test need not sit out the minute.
    frame_->OnTimer(IDT_NET_STATS);
    EXPECT_TRUE(WaitFor([&] {
        const std::vector<uint32_t> sent = RequestsOf(kMe);
        return std::find(sent.begin(), sent.end(), REQ_NET_STATS) != sent.end();
    }));
    frame_->OnTimer(IDT_HALL_WATCHDOG);
    EXPECT_EQ(frame_->TimerPeriod(IDT_HALL_WATCHDOG), 1000);  // the hall is there
    hall_->DropLink(kMe);
    // The client has to notice the dropped link first; a tick before that would still find the
    // hall there.
    ASSERT_TRUE(WaitFor([&] { return !app_->HallWindowExists(); }));
    frame_->OnTimer(IDT_HALL_WATCHDOG);
    // A period of 0 means that the timer is stopped.
    EXPECT_FALSE(frame_->TimerPeriod(IDT_HALL_WATCHDOG));  // the program ends, without the close sequence
    EXPECT_TRUE(frame_->isVisible());
    EXPECT_FALSE(hall_->WaitForRecord(kMe, stand_in_hall::HALL_LEAVE, 0));
}

TEST_F(FrameEndToEndTest, ADeliveryOfAnOlderConnectionIsDropped) {
    Enter();
    const uint32_t current = app_->GetGameClient()->GetSerial();
    // The outdated serial is posted first and the valid one second. Both bodies hold the number 1,
    // so if the old one were let through, count would reach 2.
    for (const uint32_t serial : {current - 1, current}) {
        auto head = std::make_unique<WydDeliveryHead>();
        head->serial = serial;
        auto message = std::make_unique<WydMessage>();
        message->head[1] = kSequenceNotification;
        message->data = {1, 0, 0, 0};
        ASSERT_TRUE(PostDelivery(frame_->GetPort(), std::move(head), std::move(message)));
    }
    EXPECT_TRUE(WaitFor([&] { return app_->sink.count > 0; }));
    // Gives a delivery still in the queue its chance to be counted before the exact check.
    QCoreApplication::processEvents();
    EXPECT_EQ(app_->sink.count, 1);  // only the current connection's
}

TEST_F(FrameEndToEndTest, TheServerGoesAndTheBoxCountsFromThirty) {
    Enter();
    ASSERT_TRUE(server_->Drop(kMe));
    ASSERT_TRUE(WaitFor([&] { return !app_->modeless.empty(); }));
    ASSERT_EQ(app_->modeless.size(), 1u);
    EXPECT_EQ(app_->modeless[0].text, "与服务器连接断开。");
    EXPECT_EQ(app_->modeless[0].seconds, 30);
    EXPECT_EQ(app_->modeless[0].extraHeight, 0);
    EXPECT_EQ(app_->modeless[0].style, 65);
    EXPECT_EQ(app_->HasLeftDuringHand(), 0);
    frame_->close();  // what the box's end does
    EXPECT_FALSE(frame_->isVisible());
    EXPECT_EQ(WaitForLeaveReport(), stand_in_hall::HALL_LEAVE);
    EXPECT_EQ(app_->modeless.size(), 1u);  // no second box
}

TEST_F(FrameEndToEndTest, LosingTheConnectionDuringAHandNamesTheRoomAndTellsTheHall) {
    Enter();
    // A running clock is what makes this a hand in progress; without it the same drop gives the
    // plain text and the ordinary leave of the test above.
    frame_->TablePane().StartClock();
    ASSERT_TRUE(server_->Drop(kMe));
    ASSERT_TRUE(WaitFor([&] { return !app_->modeless.empty(); }));
    EXPECT_EQ(app_->modeless[0].text, "断线了！请尽快重入房间续玩。\r\n\r\n您的位置【本地_练习房】。");
    EXPECT_EQ(app_->modeless[0].extraHeight, 16);
    EXPECT_EQ(app_->modeless[0].seconds, 30);
    frame_->close();
    EXPECT_EQ(WaitForLeaveReport(), stand_in_hall::HALL_LEAVE_IN_GAME);  // kind 5
}

TEST_F(FrameEndToEndTest, APlayerWhoLeftEndsTheTableThreeSecondsLater) {
    Enter();
    // The hall gets its acknowledgement even for table 6, while the fixture's table is 5. That the
    // record had no effect shows in the exact number of leaves at the end.
    EXPECT_EQ(hall_->SendRecord(kMe, stand_in_hall::HALL_PLAYER_LEFT,
                                stand_in_hall::PlayerLeftRecord(kHallWindow, kOther, 6, 1)),
              1u);  // another table
    EXPECT_EQ(hall_->SendRecord(kMe, stand_in_hall::HALL_PLAYER_LEFT,
                                stand_in_hall::PlayerLeftRecord(kHallWindow, kOther, 5, 1)),
              1u);
    ASSERT_TRUE(WaitFor([&] { return frame_->TimerPeriod(IDT_CLOSE_DELAY) == 3000; }));
    EXPECT_TRUE(WaitFor([&] {
        return ui_->CommDialog()->Text() == QStringLiteral("已经退出,游戏结束。");  // 乙 never sat at the server
    }));
    frame_->OnTimer(IDT_CLOSE_DELAY);
    EXPECT_FALSE(frame_->TimerPeriod(IDT_CLOSE_DELAY));
    EXPECT_TRUE(WaitFor([&] { return !frame_->isVisible(); }));  // the posted WM_CLOSE, the whole sequence
    EXPECT_EQ(WaitForLeaveReport(), stand_in_hall::HALL_LEAVE);
    // The last leave goes out without waiting for its answer, so the server may still be reading it.
    std::vector<uint32_t> sent;
    // Each RequestsOf call empties the queue and one poll may catch just one of the two leaves, so
    // the results are gathered in sent. The wait ends at two or more, and the check after it
    // rejects a third.
    EXPECT_TRUE(WaitFor([&] {
        const std::vector<uint32_t> more = RequestsOf(kMe);
        sent.insert(sent.end(), more.begin(), more.end());
        return std::count(sent.begin(), sent.end(), REQ_LEAVE_SEAT) >= 2;
    }));
    EXPECT_EQ(std::count(sent.begin(), sent.end(), REQ_LEAVE_SEAT), 2);  // for the other player, then for me
}

TEST_F(FrameEndToEndTest, ARefusedEnterShowsWhyAndCloses) {
    // Launch and not Enter, which would wait for a statistics timer that a refused client doesn't
    // start.
    Launch();
    // The server refuses from the start: the script goes in before the hall's table data can come.
    server_->Script(REQ_ENTER_GAME, {ERR_ROOM_CLOSED, {}, 0, false});
    ASSERT_TRUE(WaitFor([&] { return !frame_->isVisible(); }));
    std::string refusal;
    // The expected text is asked of the client itself, so the test checks that the right reason is
    // shown without fixing its wording.
    app_->GetGameClient()->GetEnterErrorText(refusal, ERR_ROOM_CLOSED);
    EXPECT_TRUE(WaitFor([&] { return ui_->CommDialog()->Text().toStdString() == refusal; }));
    EXPECT_EQ(pauses_, std::vector<uint32_t>{3000});
    EXPECT_FALSE(frame_->TimerPeriod(IDT_NET_STATS));
    EXPECT_EQ(WaitForLeaveReport(), stand_in_hall::HALL_LEAVE);
}

TEST_F(FrameEndToEndTest, NoticesComeFromTheNoticeHostAndOnlyTaggedOnesShow) {
    testing_support::LoopbackHttpServer web;
    // Served in GBK and expected below in UTF-8, so the conversion on the way to the chat pane is
    // covered too.
    web.Route("/notify/game/77.txt", {200, platform::Utf8ToGbk("<NOTIFY>今晚十点维护"), "text/plain", ""});
    Fixture fixture = TableFixture();
    fixture.noticeHost = "127.0.0.1:" + std::to_string(web.Port());
    fixture.noticePeriod = 600;
    Enter(fixture);
    // The fixture gives the period in seconds and the timer runs in milliseconds: 600 * 1000 =
    // 600000.
    EXPECT_EQ(frame_->TimerPeriod(IDT_NOTICE_DOWNLOAD), 600000);
    // The chat pane fetches the first notice once the game is entered, the timer the next.
    ASSERT_TRUE(WaitFor([&] { return frame_->noticesDone == 1; }));
    EXPECT_EQ(frame_->chat.notices, std::vector<std::string>{"<NOTIFY>今晚十点维护"});

    web.Route("/notify/game/77.txt", {200, "<html>维护</html>", "text/html", ""});
    frame_->OnTimer(IDT_NOTICE_DOWNLOAD);
    web.Route("/notify/game/78.txt", {200, "<notify>", "text/plain", ""});  // not this game's
    // Waits on the downloads finished, not on the notices: an untagged page adds no notice, so the
    // list gives nothing to wait for.
    ASSERT_TRUE(WaitFor([&] { return frame_->noticesDone == 2; }));
    EXPECT_EQ(frame_->chat.notices.size(), 1u);

    // Two downloads at once, each through a file of its own.
    web.Route("/notify/game/77.txt", {200, "<notify>a", "text/plain", ""});
    frame_->StartNoticeDownload();
    frame_->StartNoticeDownload();
    // Two earlier downloads and these two make four; the lower-case tag is accepted as well.
    ASSERT_TRUE(WaitFor([&] { return frame_->noticesDone == 4; }));
    EXPECT_EQ(frame_->chat.notices, (std::vector<std::string>{"<NOTIFY>今晚十点维护", "<notify>a", "<notify>a"}));
    const std::vector<testing_support::HttpRequestSeen> asked = web.Requests();
    // One request on entering, one from the timer and two started by hand.
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0].target, "/notify/game/77.txt");
    EXPECT_TRUE(std::filesystem::is_empty(app_->GetTempDir()));  // each notice file went once read
}

}  // namespace
