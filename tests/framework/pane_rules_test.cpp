// The panes' size rules, the player pane's height, the idle kick and where the card-view
// toast rises.
#include <gtest/gtest.h>

#include "framework/card_view_toast_placement.h"
#include "framework/game_app.h"
#include "framework/idle_kick.h"
#include "framework/pane_geometry.h"
#include "framework/player_pane_height.h"
#include "framework_fixtures.h"
#include "recording_table_services.h"
#include "support/temp_dir.h"

namespace {

using namespace framework_test;

TEST(PaneClientSizeTest, OnlyARealResizeCountsAndAnEmptyOneKeepsTheLastSize) {
    // One object goes through all the steps, so each row depends on the size the row before it
    // left.
    PaneClientSize size;
    struct Step {
        int cx, cy, accepted, width, height;
    };
    // A size with a zero side is refused whole: 0 x 200 does not even store the 200. The second
    // 300 x 200 is refused because nothing changed, while a change of one side, 200 to 240, is
    // enough to be accepted.
    for (const Step& s : {Step{300, 200, 1, 300, 200}, Step{0, 200, 0, 300, 200}, Step{300, 0, 0, 300, 200},
                          Step{300, 200, 0, 300, 200}, Step{300, 240, 1, 300, 240}, Step{310, 240, 1, 310, 240}}) {
        SCOPED_TRACE(std::to_string(s.cx) + " x " + std::to_string(s.cy));
        EXPECT_EQ(size.Accept(s.cx, s.cy), s.accepted);
        EXPECT_EQ(size.Width(), s.width);
        EXPECT_EQ(size.Height(), s.height);
    }
}

TEST(PaneClientSizeTest, APaneStandsOnePixelOutsideItsCell) {
    // One pixel is added on every side, so the far edges are 301 and 201 and the pane is two
    // pixels larger than its cell each way: 300 + 2 = 302.
    const controls::Rect pane = PaneRectInCell(300, 200);
    EXPECT_EQ(pane, (controls::Rect{-1, -1, 301, 201}));
    EXPECT_EQ(pane.Width(), 302);
    EXPECT_EQ(pane.Height(), 202);
}

TEST(PlayerPaneHeightTest, OwnRowWhereTableNumbersAreHiddenElseARowPerSeatUpToFour) {
    struct Case {
        bool hides, lookerOn, small;
        int seats, height;
    };
    // A normal row takes 32 over a fixed 72, a small one 16 over 56. The first two cases are one
    // row each, 32 + 72 = 104 and 16 + 56 = 72. A looker-on at a hidden table gets the seat rows
    // all the same, and eight seats count as four.
    for (const Case& c : {Case{true, false, false, 4, 104}, Case{true, false, true, 4, 72},
                          Case{true, true, false, 4, 4 * 32 + 72}, Case{false, false, false, 8, 4 * 32 + 72},
                          Case{false, false, true, 8, 4 * 16 + 56}, Case{false, false, false, 2, 2 * 32 + 72},
                          Case{false, true, true, 3, 3 * 16 + 56}}) {
        SCOPED_TRACE(testing::Message() << c.hides << c.lookerOn << c.small << " seats " << c.seats);
        EXPECT_EQ(PlayerPaneHeight(c.hides, c.lookerOn, c.small, c.seats), c.height);
    }
}

class IdleKickTest : public ::testing::Test {
protected:
    // Declared before the app, which is built from this folder; members are constructed in the
    // order of their declaration.
    testing_support::TempDir dir;
    ServicesApp app{"vemk", 21286, 3, 1, TestEnvironment(dir.Folder())};
    RecordingWindowTimers window;
    IdleKick kick;
};

TEST_F(IdleKickTest, RunsOnTheMainWindowForTwoMinutesInRandomSeatRoomsThatChangeTables) {
    app.LaunchInRoom(ROOM_FLAG_RANDOM_SEATS | ROOM_FLAG_TABLE_CHANGE);
    // The log checked below begins with a set from a later start, so this call must not touch the
    // window's timers.
    kick.Start(app, &window);  // not set up yet: no seconds
    EXPECT_FALSE(kick.IsRunning());
    kick.Setup(app);
    EXPECT_EQ(kick.Seconds(), 120);
    kick.Start(app, &window);
    kick.Start(app, &window);  // a restart stops the running countdown first
    EXPECT_TRUE(kick.IsRunning());
    kick.Stop(&window);
    kick.Stop(&window);
    // The 120 seconds reach the timer as 120000 milliseconds. The first kill comes from the second
    // start and the last from the first stop; the second stop finds nothing running and adds no
    // entry.
    EXPECT_EQ(window.log, (std::vector<std::string>{"set 1005 120000", "kill 1005", "set 1005 120000", "kill 1005"}));
    EXPECT_FALSE(kick.IsRunning());
}

TEST_F(IdleKickTest, OtherRoomsHaveNoIdleKick) {
    for (const int flags : {0, int{ROOM_FLAG_RANDOM_SEATS}, int{ROOM_FLAG_TABLE_CHANGE}}) {
        SCOPED_TRACE(flags);
        app.LaunchInRoom(flags);
        // A new object for each room, so no seconds from an earlier pass can carry over.
        IdleKick fresh;
        fresh.Setup(app);
        EXPECT_EQ(fresh.Seconds(), 0);
        fresh.Start(app, &window);
        EXPECT_FALSE(fresh.IsRunning());
    }
    // Set up in a room with the kick, then moved to one without: it does not start.
    app.LaunchInRoom(ROOM_FLAG_RANDOM_SEATS | ROOM_FLAG_TABLE_CHANGE);
    kick.Setup(app);
    app.LaunchInRoom(ROOM_FLAG_RANDOM_SEATS);
    kick.Start(app, &window);
    // The empty log covers the starts in the loop too, since they used the same window.
    EXPECT_TRUE(window.log.empty());
}

TEST_F(IdleKickTest, AnExpiredCountdownIsNotKilledAgainAndNeedsAMainWindow) {
    app.LaunchInRoom(ROOM_FLAG_RANDOM_SEATS | ROOM_FLAG_TABLE_CHANGE);
    kick.Setup(app);
    kick.Start(app, nullptr);
    EXPECT_FALSE(kick.IsRunning());
    kick.Start(app, &window);
    // Marks the countdown as over without a call to the window, so the stop after it has nothing
    // to kill and the log keeps its single set.
    kick.Expired();
    kick.Stop(&window);
    EXPECT_EQ(window.log, std::vector<std::string>{"set 1005 120000"});
}

int Identity(int length) { return length; }
// Multiplies before it divides, in whole numbers: 160 becomes 200 and 80 becomes 100, but the
// margin of 10 becomes 12, with the half dropped.
int OneAndAQuarter(int length) { return length * 120 / 96; }

TEST(CardViewToastPlacementTest, InsideTheMainWindowsBottomRightCornerScaledToTheScreen) {
    const controls::Rect mainWindow{100, 50, 900, 650};
    const CardViewToastPlacement plain = PlaceCardViewToast(mainWindow, 738, Identity, Identity);
    EXPECT_EQ(plain.size, (controls::Size{160, 80}));
    EXPECT_EQ(plain.left, 900 - 160 - 10);
    EXPECT_EQ(plain.raise, 10 + 738 - 650);  // the foot 10 above the main window's bottom

    // Only the toast's size and its margin go through the scaling; the window's corner and the 738
    // are taken as they are. That gives a left of 688 and a raise of 100.
    const CardViewToastPlacement scaled = PlaceCardViewToast(mainWindow, 738, OneAndAQuarter, OneAndAQuarter);
    EXPECT_EQ(scaled.size, (controls::Size{200, 100}));
    EXPECT_EQ(scaled.left, 900 - 200 - 12);
    EXPECT_EQ(scaled.raise, 12 + 738 - 650);
}

}  // namespace
