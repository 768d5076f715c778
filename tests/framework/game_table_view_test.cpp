// The table pane base: its background, cursors, clock, idle kick and the requests that
// reach the application's services.
#include <QAbstractEventDispatcher>
#include <QPainter>

#include <gtest/gtest.h>

#include "framework/game_table_view.h"
#include "recording_table_services.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "tests/controls/ui_pixels.h"

namespace {

using namespace framework_test;
using platform::Rgb;
using testing_support::PixelAt;

constexpr int kTableTemplate = 140;
// The idle kick needs both flags together; either one alone must start nothing.
constexpr int kRandomAndChange = ROOM_FLAG_RANDOM_SEATS | ROOM_FLAG_TABLE_CHANGE;

// Paints its background as the game's first layer does.
class BackgroundPane : public CGameTableView {
public:
    BackgroundPane() : CGameTableView(kTableTemplate) {}
    // This forwards the layer call to the base's DrawBackground, so that screenshots show the
    // colour or the stretched picture.
    void DrawBackgroundLayer(QPainter& painter, const QRect& rect) override { DrawBackground(painter, rect); }
};

// The main window, keeping the timers the pane runs on it.
class MainWindow : public QWidget, public RecordingWindowTimers {};

// The pane sits in a window that records its timer calls, and the app and its client write to one
// shared log. The tests compare these logs as text, so the order of the calls counts too.
class GameTableViewTest : public ::testing::Test {
protected:
    GameTableViewTest() {
        // As a child of this window the pane has it as its main window, which is where the idle
        // kick's timer calls are recorded.
        cell.setParent(&window);
        window.resize(400, 300);
        cell.resize(400, 300);
        app.LaunchInRoom(0);
        app.client = &client;
    }

    testing_support::TempDir dir;
    ServicesApp app{"vemk", 21286, 3, 1, TestEnvironment(dir.Folder())};
    // The client takes the app and its log, so it must be declared after the app.
    LoggingClient client{app, app.log};
    MainWindow window;
    BackgroundPane* pane = new BackgroundPane;
    CPaneCell cell{*pane};
};

// Four quarters: red, green / blue, white.
QPixmap Quarters(int width, int height) {
    QPixmap picture(width, height);
    QPainter painter(&picture);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    // The right and lower parts take what the halving leaves over, so an odd size has no unpainted
    // line: a width of 5 splits into 2 and 3.
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::white);
    return picture;
}

TEST_F(GameTableViewTest, WithoutAPictureTheBackgroundIsItsColour) {
    pane->SetBackgroundColor(Rgb(0, 96, 48));
    window.show();
    // With no picture set there is nothing to stretch, and the call reports 0.
    EXPECT_EQ(pane->StretchBackground(), 0);
    const QImage shot = testing_support::SaveScreenshot(*pane, "table_pane_colour");
    EXPECT_EQ(PixelAt(shot, 10, 10), Rgb(0, 96, 48));
    EXPECT_EQ(PixelAt(shot, 390, 290), Rgb(0, 96, 48));
}

TEST_F(GameTableViewTest, ThePictureIsStretchedToThePaneOnARealResizeOnly) {
    pane->SetBackgroundColor(Rgb(0, 96, 48));
    pane->SetBackgroundBitmap(Quarters(100, 60));
    window.show();  // the pane is 402 x 302
    const QImage shot = testing_support::SaveScreenshot(*pane, "table_pane_background");
    // Stretched to 402 x 302, the quarters meet near x 201 and y 151. The four samples lie far
    // from these edges, where scaling could mix the colours.
    EXPECT_EQ(PixelAt(shot, 50, 50), Rgb(255, 0, 0));
    EXPECT_EQ(PixelAt(shot, 350, 50), Rgb(0, 255, 0));
    EXPECT_EQ(PixelAt(shot, 50, 250), Rgb(0, 0, 255));
    EXPECT_EQ(PixelAt(shot, 350, 250), Rgb(255, 255, 255));

    // A new picture shows after the next real resize, not after an empty one.
    QPixmap yellow(10, 10);
    yellow.fill(Qt::yellow);
    pane->SetBackgroundBitmap(yellow);
    // An empty size is not remembered, so the return to 402 x 302 counts as no change, and the
    // picture stretched earlier stays on show.
    pane->resize(402, 0);
    pane->resize(402, 302);
    EXPECT_EQ(PixelAt(pane->grab().toImage(), 50, 50), Rgb(255, 0, 0));
    cell.resize(420, 300);
    EXPECT_EQ(PixelAt(pane->grab().toImage(), 50, 50), Rgb(255, 255, 0));
    // The pane is now 422 wide, so x 410 lies beyond its old right edge: the new picture covers
    // the added strip as well.
    EXPECT_EQ(PixelAt(pane->grab().toImage(), 410, 290), Rgb(255, 255, 0));
}

TEST_F(GameTableViewTest, CursorStatesZeroToTwoSetTheCursorOthersLeaveIt) {
    struct Step {
        int state;
        Qt::CursorShape shape;
    };
    // The order matters: 3 comes after the hand and -1 after the move cursor, so a reset to the
    // arrow would be noticed. The state itself is stored even when the cursor stays.
    for (const Step& s : {Step{1, Qt::PointingHandCursor}, Step{3, Qt::PointingHandCursor}, Step{2, Qt::SizeAllCursor},
                          Step{-1, Qt::SizeAllCursor}, Step{0, Qt::ArrowCursor}}) {
        SCOPED_TRACE(s.state);
        pane->SetCursorState(s.state);
        EXPECT_EQ(pane->GetCursorState(), s.state);
        EXPECT_EQ(pane->cursor().shape(), s.shape);
    }
}

TEST_F(GameTableViewTest, TheClockStartedTwiceRunsOnce) {
    const auto clockTimers = [this] {
        int count = 0;
        // Qt's dispatcher is asked for the timers really registered on the pane, since
        // IsClockRunning alone could not tell one timer from two.
        for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(pane))
            if (timer.interval == CGameTableView::kClockPeriodMs) ++count;
        return count;
    };
    pane->StopClock();  // nothing runs: nothing happens
    EXPECT_FALSE(pane->IsClockRunning());
    pane->StartClock();
    pane->StartClock();
    EXPECT_TRUE(pane->IsClockRunning());
    EXPECT_EQ(clockTimers(), 1);
    pane->StopClock();
    EXPECT_FALSE(pane->IsClockRunning());
    EXPECT_EQ(clockTimers(), 0);
}

TEST_F(GameTableViewTest, TheIdleKickRunsOnTheMainWindowOnlyInRandomSeatRooms) {
    // The flags are converted to int so that the braced list has a single element type.
    for (const int flags : {0, int{ROOM_FLAG_RANDOM_SEATS}, int{ROOM_FLAG_TABLE_CHANGE}, kRandomAndChange}) {
        SCOPED_TRACE(flags);
        window.log.clear();
        app.LaunchInRoom(flags);
        pane->SetupIdleKick();
        pane->StartIdleKickTimer();
        // Stopping must be harmless where nothing was started: in three of the four rooms the log
        // stays empty, without a kill.
        pane->StopIdleKickTimer();
        const std::vector<std::string> expected =
            flags == kRandomAndChange ? std::vector<std::string>{"set 1005 120000", "kill 1005"} : std::vector<std::string>{};
        EXPECT_EQ(window.log, expected);
    }

    // A table change restarts it; once it ran out the frame has killed it.
    window.log.clear();
    // The app is still in the last room of the loop, the one with both flags, so the table change
    // may start the timer.
    pane->ChangeTable();
    EXPECT_TRUE(pane->IsIdleKickRunning());
    // Expiry only marks the kick as no longer running. The stop after it therefore writes no kill,
    // and the log keeps its single set.
    pane->OnIdleKickExpired();
    pane->StopIdleKickTimer();
    EXPECT_EQ(window.log, std::vector<std::string>{"set 1005 120000"});
    EXPECT_EQ(app.log, std::vector<std::string>{"request 201300"});
}

TEST_F(GameTableViewTest, RequestsGoThroughTheApplicationsServices) {
    client.answers.push_back({0, RES_OK, {}, "请求超时"});
    pane->ClaimSilverReward(100);
    // The text of the prepared answer ends up in the message box, so the reply travelled from the
    // client through the app's services to the user.
    EXPECT_EQ(app.log.back(), "box 请求超时 | 升级 | 64");

    // An application that offers no services gets no requests from the pane.
    app.log.clear();
    CGameApp plain{"vemk", 21286, 3, 1, TestEnvironment(dir.Folder())};  // the application object now
    pane->ClaimSilverReward(100);
    // The pane was built while the first app was current, yet that app's log stays empty: the pane
    // looks up the application at each request and does not hold on to the earlier one.
    EXPECT_TRUE(app.log.empty());
}

}  // namespace
