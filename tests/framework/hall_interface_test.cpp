// The application's side of the hall against the stand-in hall in this process: the
// leave reports, the room change, the sign and the game window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "framework/comm_thread.h"
#include "framework/game_app.h"
#include "framework/game_frame.h"
#include "framework/sign_requests.h"
#include "framework_fixtures.h"
#include "queue_frame.h"
#include "support/runtime_folder.h"
#include "support/temp_dir.h"
#include "tools/stand_in_hall/stand_in_hall.h"
#include "tools/test_peer/test_peer.h"

namespace {

using stand_in_hall::ReceivedRecord;
using table_server::GetInt;

constexpr int32_t kMe = 1001;
constexpr int kWaitMs = 5000;

// A frame with a table pane whose clock the test sets.
class Frame : public framework_test::QueueFrame {
public:
    // RequestRoomChange asks this clock whether a hand runs: with running set it answers 0, with
    // running cleared the same request goes out.
    class Table : public TablePaneHooks {
    public:
        bool IsClockRunning() const override { return running; }
        bool running = false;
    };

    TablePaneHooks* GetTableView() override { return &table; }
    // Whether a WM_CLOSE came; what else came (the hall's table data) is freed.
    bool TakeClose() {
        // The queue is emptied to its end, so a later call reports only a WM_CLOSE that came after
        // this one. The id is read before DiscardCommMessage gets the message, and closing keeps a
        // hit while the rest is drained.
        bool closing = false;
        platform::Message message;
        while (Queue().TryTake(message)) {
            closing = closing || message.id == WM_CLOSE;
            DiscardCommMessage(message);
        }
        return closing;
    }

    Table table;
};

class HallInterfaceTest : public ::testing::Test {
protected:
    // The fixture and the launch record must describe the same place: game 77, room 300, table 5,
    // user 1001, and 7001 as the hall's window. The key has to be in vemk.ini and the hall has to
    // be up before ConnectHall. The checks are EXPECT because gtest's ASSERT macros return from
    // the function, which a constructor does not allow.
    HallInterfaceTest() {
        std::ofstream(dir.File("vemk.ini")) << "[HALL]\nKey=000102030405060708090a0b0c0d0e0f\n";
        table_server::Fixture fixture;
        fixture.gameId = 77;
        fixture.roomId = 300;
        fixture.tableNo = 5;
        fixture.users = {{kMe, "甲", "", 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
        hall = std::make_unique<stand_in_hall::StandInHall>(
            stand_in_hall::StandInHall::Config{test_peer::kTestKey, fixture, 7001});
        // Application and hall share this process, so the client the hall is told to expect has
        // the test's own pid.
        hall->ExpectClient(kMe, ::getpid());
        AppEnvironment environment;
        environment.programFolder = dir.Folder();
        // Short limits, in milliseconds: the tests in which the hall withholds its answer sit out
        // the whole wait.
        environment.hallSendTimeoutMs = 200;
        environment.hallSignTimeoutMs = 200;
        app = std::make_unique<CGameApp>("vemk", 21286, 3, 1, environment);
        app->SetCommandLine("\"77|h|300|7001|4|1001|5|2|0|0|t|0|0|0|0\"");
        EXPECT_EQ(app->ParseLaunchRecord(), 1);
        EXPECT_EQ(app->ConnectHall(), 1);
    }

    // Members are destroyed in reverse order: the application goes first, while the hall and both
    // folders still exist.
    testing_support::RuntimeFolder runtime;
    testing_support::TempDir dir;
    std::unique_ptr<stand_in_hall::StandInHall> hall;
    std::unique_ptr<CGameApp> app;
};

TEST_F(HallInterfaceTest, TheLeaveReportIsKindTwoOrFiveAfterAHandWasLost) {
    for (const int leftDuringHand : {0, 1}) {
        SCOPED_TRACE(leftDuringHand);
        // A leave during a hand differs in two places, the record's kind and the flag at offset
        // 24; both are checked on each pass.
        const uint32_t kind = leftDuringHand ? stand_in_hall::HALL_LEAVE_IN_GAME : stand_in_hall::HALL_LEAVE;
        app->SetLeftDuringHand(leftDuringHand);
        app->SetRequiredVersion(4, 0);
        // The 42 must come back twice, as the record's sender and as the integer at offset 0.
        app->ReportLeaveToHall(42);
        ReceivedRecord report;
        ASSERT_TRUE(hall->WaitForRecord(kMe, kind, kWaitMs, &report));
        // 188 is 11 x 16 + 12, which whole cipher blocks could not give; an enciphered record
        // would have come out at 192.
        ASSERT_EQ(report.bytes.size(), 188u);  // plain
        EXPECT_EQ(report.sender, 42u);
        // Byte offset and expected value. Recognisable from the launch record are user 1001 at 4,
        // table 5 at 8, chair 2 at 12, game 77 at 28 and room 300 at 36.
        const std::pair<size_t, int32_t> fields[] = {
            {0, 42},  {4, kMe}, {8, 5},    {12, 2}, {16, 4}, {20, 0}, {24, leftDuringHand},
            {28, 77}, {32, 0},  {36, 300}, {40, 0}};
        for (const auto& [offset, value] : fields) EXPECT_EQ(GetInt(report.bytes, offset), value) << offset;
    }
}

TEST_F(HallInterfaceTest, ARoomChangeGoesEncipheredAndClosesTheWindowOnceTheHallTookIt) {
    framework_test::TableData data;
    data.room.roomCount = 2;
    // Room 300 is the one the launch record names; 301 is the one asked for below.
    data.rooms = {framework_test::MakeRoom(300, 0, 100), framework_test::MakeRoom(301, 0, 100)};
    data.roomListForm = 1;
    data.seated = {framework_test::MakeSeat(kMe, 2, "甲")};
    ASSERT_EQ(app->LoadEnterTableData(data.Bytes()), 1);
    // The frame lives only in this test while the application belongs to the fixture, so
    // ForgetMainWindow has to run before the frame goes out of scope.
    Frame frame;
    app->RegisterMainWindow(frame);

    frame.table.running = true;
    EXPECT_EQ(app->RequestRoomChange(301), 0);  // not while a hand runs
    frame.table.running = false;
    EXPECT_EQ(app->RequestRoomChange(301), 1);
    ReceivedRecord request;
    ASSERT_TRUE(hall->WaitForRecord(kMe, stand_in_hall::HALL_ROOM_CHANGE, kWaitMs, &request));
    ASSERT_EQ(request.bytes.size(), 160u);  // deciphered by the hall
    // The room left is at offset 12 and the room wanted at offset 24, so swapping 300 and 301
    // would show here.
    const std::pair<size_t, int32_t> fields[] = {{0, 1}, {4, kMe}, {8, 77}, {12, 300}, {16, 5}, {20, 2}, {24, 301}};
    for (const auto& [offset, value] : fields) EXPECT_EQ(GetInt(request.bytes, offset), value) << offset;
    EXPECT_EQ(hall->Records().size(), 1u);  // the refused one sent nothing
    // This also empties the queue, which the check after the second request relies on.
    EXPECT_TRUE(frame.TakeClose());

    hall->WithholdAcks(true);
    // The result 1 says only that the request was made. Whether the window closes depends on the
    // hall's acknowledgement, and the wait for that is bounded by hallSendTimeoutMs.
    EXPECT_EQ(app->RequestRoomChange(301), 1);  // asked, but the hall never answered: the window stays
    EXPECT_FALSE(frame.TakeClose());
    app->ForgetMainWindow();
}

TEST_F(HallInterfaceTest, TheGameWindowIsSentWithMyTable) {
    Frame frame;
    // Registering the window is what sends the message; the test makes no other call for it.
    app->RegisterMainWindow(frame);
    stand_in_hall::ReceivedMessage message;
    ASSERT_TRUE(hall->WaitForMessage(kMe, stand_in_hall::MSG_GAMEWINDOW, kWaitMs, &message));
    EXPECT_EQ(message.wParam, frame.GetWindowId());
    // 5 is the table number from the launch record.
    EXPECT_EQ(message.lParam, 5u);
    app->ForgetMainWindow();
}

TEST_F(HallInterfaceTest, TheSignComesThroughTheCommThread) {
    // The hall's answer is delivered to the comm thread's window, so the thread has to run before
    // a sign is asked for.
    ASSERT_EQ(app->StartCommThread(), 1);
    // The address already has a query, so uid and sign are joined with an ampersand; the address
    // without one further down gets a question mark.
    EXPECT_EQ(app->AppendSignToUrl("http://example.com/page?a=1", 1),
              "http://example.com/page?a=1&uid=1001&sign=sign-1001");
    // Without the sign wanted, the address comes back unchanged and the hall is not asked, which
    // the count of requests at the end confirms.
    EXPECT_EQ(app->AppendSignToUrl("http://example.com/page", 0), "http://example.com/page");
    stand_in_hall::ReceivedMessage asked;
    ASSERT_TRUE(hall->WaitForMessage(kMe, stand_in_hall::MSG_GETSIGN, kWaitMs, &asked));
    // wParam tells the hall which window to answer; the lParam checked next must not be 0.
    EXPECT_EQ(asked.wParam, app->GetCommThread()->DialogWindow());
    EXPECT_NE(asked.lParam, 0u);

    // An answer for another user releases the wait with an empty sign; a hall that
    // never answers leaves it empty once the wait ran out.
    hall->SetSignMode(stand_in_hall::SignMode::WrongUser);
    EXPECT_EQ(app->RequestSignFromHall(), "");
    hall->SetSignMode(stand_in_hall::SignMode::Never);
    // A failed request still adds both parameters; only the sign's value stays empty.
    EXPECT_EQ(app->AppendSignToUrl("http://example.com/page", 1), "http://example.com/page?uid=1001&sign=");
    // Three requests: the first signed address, the answer for the wrong user and the one never
    // answered. The address with sign 0 added none.
    EXPECT_EQ(app->GetSignRequests().Size(), 3u);  // every block stays until the end
    app->StopCommThread();
}

TEST_F(HallInterfaceTest, WithoutAHallEveryMessageIsSkipped) {
    EXPECT_EQ(app->PostToHall(0x9107, 1, 2), 1);
    ASSERT_TRUE(hall->WaitForMessage(kMe, 0x9107, kWaitMs));  // the hall knows the link now
    hall->DropLink(kMe);
    // The loss of the link is noticed some time after DropLink, so this polls for up to 5000 steps
    // of about a millisecond and ends as soon as the window is gone.
    for (int i = 0; i < 5000 && app->HallWindowExists(); ++i) usleep(1000);
    EXPECT_FALSE(app->HallWindowExists());
    // With the link gone the sign request returns empty, though no comm thread was started in this
    // test.
    EXPECT_EQ(app->RequestSignFromHall(), "");
    EXPECT_EQ(app->PostToHall(0x9107, 1, 2), 0);
    EXPECT_EQ(app->PostToHallFrame(0x86EF, kMe, 0), 1);  // the hall's main window is still there
    hall.reset();
    EXPECT_EQ(app->PostToHallFrame(0x86EF, kMe, 0), 0);  // and then no "GameHallFrame" either
}

// ---- the sign blocks themselves -----------------------------------------------------

std::vector<uint8_t> Reply(int32_t userId, const std::string& answer, uint32_t token, size_t size = 272) {
    // Builds a reply with an empty answer, then lays the text over it from offset 8. The copy
    // stops at 256 bytes, so it ends at 264 at the latest and the rest of the 272 bytes stays as
    // SignReply made it. A smaller size cuts the end off, as with 271 below.
    std::vector<uint8_t> bytes = stand_in_hall::SignReply(userId, "", token);
    std::copy_n(answer.begin(), std::min<size_t>(answer.size(), 256), bytes.begin() + 8);  // NUL only if shorter
    bytes.resize(size);
    return bytes;
}

TEST(SignRequestsTest, ALateAnswerWritesIntoTheLiveBlock) {
    SignRequests signs;
    uint32_t token = 0;
    const std::shared_ptr<HallSignRequest> request = signs.Add(kMe, token);
    // Wait(0) does not block; it returns false because nothing has answered yet. The request stays
    // known to signs, so the answer that follows still finds it by its token.
    EXPECT_FALSE(request->answered.Wait(0));  // the asker gave up
    EXPECT_TRUE(signs.Answer(Reply(kMe, "late", token)));
    EXPECT_TRUE(request->answered.IsSet());
    EXPECT_EQ(request->Answer(), "late");
}

TEST(SignRequestsTest, RepliesThatNameNoRequestOrAreCutAreDropped) {
    SignRequests signs;
    uint32_t first = 0, second = 0;
    const std::shared_ptr<HallSignRequest> a = signs.Add(kMe, first);
    const std::shared_ptr<HallSignRequest> b = signs.Add(kMe, second);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);                                 // counters, not addresses
    EXPECT_FALSE(signs.Answer(Reply(kMe, "x", second + 7)));  // unknown token
    EXPECT_FALSE(signs.Answer(Reply(kMe, "x", first, 271)));  // one byte short
    EXPECT_FALSE(a->answered.IsSet());
    // The result tells whether the token named a request, not whether the sign was usable: the
    // waiting side is woken at once but reads an empty answer.
    EXPECT_TRUE(signs.Answer(Reply(kMe + 1, "x", first)));  // another user: released, empty
    EXPECT_TRUE(a->answered.IsSet());
    EXPECT_EQ(a->Answer(), "");
    // 256 characters leave no room for a terminator in the field, and the request hands back the
    // first 255.
    EXPECT_TRUE(signs.Answer(Reply(kMe, std::string(256, 's'), second)));  // fills its field
    EXPECT_EQ(b->Answer(), std::string(255, 's'));
}

}  // namespace
