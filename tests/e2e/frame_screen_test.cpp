// The program on a real X screen (the test starts itself again under xvfb-run: 1024 x 768,
// no window manager), where the stand-in hall launches the program on the xcb
// platform against the table server. xdotool picks skin2 in the skin menu, the server
// drops the connection, and the whole screen is grabbed at each step: the frame, the
// switched frame and the box. Enter on the box ends the program through its close sequence.
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <iostream>

#include "e2e_setup.h"
#include "screen_steps.h"
#include "support/runtime_folder.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "tests/controls/ui_pixels.h"
#include "tools/stand_in_hall/stand_in_hall.h"
#include "tools/table_server/table_server.h"
#include "tools/test_peer/test_peer.h"

namespace {

using testing_support::PixelAt;

constexpr char kOnScreen[] = "WYD_FRAME_ON_SCREEN";
constexpr int kChildLimitMs = 120000;
constexpr int kWaitMs = 20000;
using e2e::kHallWindow;
constexpr int32_t kMe = 1001;
const QPoint kInTable(300, 400);  // a point of the table pane on a 1024 x 768 screen

table_server::Fixture TableFixture() {
    table_server::Fixture fixture;
    fixture.gameId = 77;
    fixture.roomId = 300;
    fixture.roomName = "练习房";
    fixture.tableNo = 5;
    fixture.levelNames = {"新手", "入门"};
    fixture.users = {{kMe, "甲", "", 0, 0, 0, 0, 1, 0, 500, 20, 0, 60}};
    return fixture;
}

bool WaitForScreen(const std::function<bool(const QImage&)>& shows, QImage* shot) {
    return e2e::WaitForScreen(shows, shot, kWaitMs);
}
using e2e::Xdotool;

// Red stronger than green: skin2's cloth; green stronger: skin1's.
bool IsReddish(platform::ColorRef colour) { return platform::RedOf(colour) > platform::GreenOf(colour) + 20; }
bool IsGreenish(platform::ColorRef colour) { return platform::GreenOf(colour) > platform::RedOf(colour) + 20; }
bool IsLight(platform::ColorRef colour) {
    return platform::RedOf(colour) > 200 && platform::GreenOf(colour) > 200 && platform::BlueOf(colour) > 200;
}

void RunsOnTheScreen() {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
    testing_support::RuntimeFolder runtime;
    testing_support::TempDir dir;
    const table_server::Fixture fixture = TableFixture();
    table_server::TableServer::Config config;
    config.key = test_peer::kTestKey;
    config.fixture = fixture;
    table_server::TableServer server(std::move(config));
    stand_in_hall::StandInHall hall({test_peer::kTestKey, fixture, kHallWindow});
    ASSERT_TRUE(hall.IsListening());
    stand_in_hall::ClientFolders folders;
    ASSERT_TRUE(e2e::PrepareClient(dir.Folder(), "client", fixture, WYD_SKINS_DIR, folders));

    const auto launched = std::chrono::steady_clock::now();
    ASSERT_TRUE(hall.Launch(kMe, WYD_PROGRAM,
                            stand_in_hall::LaunchRecord(
                                stand_in_hall::LaunchFields(fixture, *fixture.FindUser(kMe), kHallWindow, server.Port())),
                            {"WYD_SYSTEM_FOLDER=" + folders.system, "WYD_PROGRAM_FOLDER=" + folders.program,
                             "QT_QPA_PLATFORM=xcb"},
                            dir.File("vemk.log")));
    ASSERT_TRUE(hall.WaitForGameWindow(kMe, kWaitMs)) << testing_support::ReadFile(dir.File("vemk.log"));
    ASSERT_TRUE(server.WaitForSeated(kMe, kWaitMs));
    std::cout << "launch to frame at the table: "
              << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - launched)
                     .count()
              << " ms\n";

    QImage shot;
    ASSERT_TRUE(WaitForScreen([](const QImage& s) { return IsGreenish(PixelAt(s, kInTable.x(), kInTable.y())); }, &shot));
    testing_support::SaveScreenshot(shot, "screen_frame_skin1");
    // Maximised without a window manager: the frame took the whole work area.
    EXPECT_TRUE(IsGreenish(PixelAt(shot, 3, 3)));
    EXPECT_TRUE(IsGreenish(PixelAt(shot, 3, 764)));

    // The skin button at the frame's top-right corner, then skin2, the menu's second item.
    const QImage frameShot = shot;
    ASSERT_TRUE(Xdotool({"mousemove", "1002", "12", "click", "1"}));
    // The menu opens right-aligned below the button, over the operate pane.
    ASSERT_TRUE(WaitForScreen([&](const QImage& s) { return PixelAt(s, 1010, 36) != PixelAt(frameShot, 1010, 36); },
                              &shot));
    testing_support::SaveScreenshot(shot, "screen_skin_menu");
    ASSERT_TRUE(Xdotool({"key", "Down", "Down", "Return"}));
    ASSERT_TRUE(WaitForScreen([](const QImage& s) { return IsReddish(PixelAt(s, kInTable.x(), kInTable.y())); }, &shot));
    testing_support::SaveScreenshot(shot, "screen_frame_skin2");
    EXPECT_TRUE(IsReddish(PixelAt(shot, 3, 764)));  // still over the whole screen

    ASSERT_TRUE(server.Drop(kMe));
    // The box, centred on the frame, in the light face of a dialog.
    ASSERT_TRUE(WaitForScreen([](const QImage& s) { return IsLight(PixelAt(s, 512, 400)); }, &shot));
    testing_support::SaveScreenshot(shot, "screen_connection_lost_box");

    // Enter answers the box; its end closes the window and the program ends in order.
    ASSERT_TRUE(Xdotool({"mousemove", "512", "384", "click", "1", "key", "Return"}));
    EXPECT_EQ(hall.WaitForExit(kMe, kWaitMs), 0) << testing_support::ReadFile(dir.File("vemk.log"));
    EXPECT_TRUE(hall.WaitForRecord(kMe, stand_in_hall::HALL_LEAVE, kWaitMs));
}

TEST(FrameOnScreenTest, PicksASkinLosesTheServerAndEndsFromTheBox) {
    if (e2e::OnTheScreen(kOnScreen, kChildLimitMs)) RunsOnTheScreen();
}

}  // namespace
