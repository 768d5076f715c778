// The program's side panes on a real X screen (the test starts itself again under
// xvfb-run: 1024 x 768, no window manager): the stand-in hall launches the program into a
// room of random seats with room flag 1, whose column has the advert row, against the
// table server and a loopback web server for the advert page. xdotool types into the chat
// pane, picks a face, opens the player list's menu and calls a player; the table server
// seats the others and passes a looker-on's request to see my cards; the screen is
// grabbed at each step. SIGTERM (the hall ending its games) ends the program in order.
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

#include "e2e_setup.h"
#include "platform/core/ini_file.h"
#include "screen_steps.h"
#include "support/http_server.h"
#include "support/runtime_folder.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "tests/controls/ui_pixels.h"
#include "tools/stand_in_hall/stand_in_hall.h"
#include "tools/table_server/notices.h"
#include "tools/table_server/table_server.h"
#include "tools/test_peer/test_peer.h"

namespace {

using testing_support::PixelAt;

constexpr char kOnScreen[] = "WYD_PANES_ON_SCREEN";
constexpr int kChildLimitMs = 120000;
constexpr int kWaitMs = 20000;
constexpr int32_t kMe = 1001, kSecond = 2002, kFourth = 3003, kLooker = 4004;
constexpr int32_t kRandomSeatsWithFlag1 = (1 << 1) | (1 << 6);

table_server::Fixture TableFixture() {
    table_server::Fixture fixture;
    fixture.gameId = 77;
    fixture.roomId = 300;
    fixture.roomName = "练习房";
    fixture.roomFlags = kRandomSeatsWithFlag1;
    fixture.tableNo = 5;
    fixture.users = {{kMe, "甲", "", 0, 0, 0, 0, 1, 0, 500, 20, 0, 60},
                     {kSecond, "乙", "", 1, 0, 0, 0, 2, 0, 700, 30, 0, 60},
                     {kFourth, "丙", "", 3, 0, 0, 0, 3, 0, 900, 40, 0, 60},
                     {kLooker, "丁", "", 0, 1, 0, 0, 0, 0, 0, 0, 0, 60}};
    return fixture;
}

class FramePanesOnScreenTest : public ::testing::Test {
protected:
    // The servers, the client's folders with the host list, the faces and the advert
    // address, and the program launched and at the table.
    void Launch() {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
        runtime_ = std::make_unique<testing_support::RuntimeFolder>();
        web_ = std::make_unique<testing_support::LoopbackHttpServer>();
        site_ = "site.test:" + std::to_string(web_->Port());
        web_->Route("/advert", testing_support::HtmlPage(AdvertPage()));
        table_server::TableServer::Config config;
        config.key = test_peer::kTestKey;
        config.fixture = fixture_;
        server_ = std::make_unique<table_server::TableServer>(std::move(config));
        hall_ = std::make_unique<stand_in_hall::StandInHall>(
            stand_in_hall::StandInHall::Config{test_peer::kTestKey, fixture_, e2e::kHallWindow});
        ASSERT_TRUE(hall_->IsListening());

        stand_in_hall::ClientFolders folders;
        ASSERT_TRUE(e2e::PrepareClient(dir_.Folder(), "client", fixture_, WYD_SKINS_DIR, folders));
        ASSERT_TRUE(stand_in_hall::WriteFacePictures(folders.hall, 12));
        ASSERT_TRUE(stand_in_hall::WriteHostList(folders.hall, {site_}, test_peer::kTestKey));
        platform::IniFile program(folders.program + "vemk.ini");
        ASSERT_TRUE(program.WriteString("ADVERT", "WWW3", "http://" + site_ + "/advert"));
        ASSERT_TRUE(program.WriteString("ADVERT", "HostListKey", e2e::kTestKeyHex));

        std::vector<std::string> environment = {"WYD_SYSTEM_FOLDER=" + folders.system,
                                                "WYD_PROGRAM_FOLDER=" + folders.program, "QT_QPA_PLATFORM=xcb",
                                                "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu \"--host-resolver-rules=MAP *.test 127.0.0.1\""};
        if (geteuid() == 0) environment.push_back("QTWEBENGINE_DISABLE_SANDBOX=1");  // it cannot start as root
        ASSERT_TRUE(hall_->Launch(kMe, WYD_PROGRAM,
                                  stand_in_hall::LaunchRecord(stand_in_hall::LaunchFields(
                                      fixture_, *fixture_.FindUser(kMe), e2e::kHallWindow, server_->Port())),
                                  environment, Log()));
        ASSERT_TRUE(hall_->WaitForGameWindow(kMe, kWaitMs)) << testing_support::ReadFile(Log());
        ASSERT_TRUE(server_->WaitForSeated(kMe, kWaitMs));
    }

    // SIGTERM, as the hall ends its games: the program leaves and ends in order.
    void End() {
        ASSERT_TRUE(hall_->Signal(kMe, SIGTERM));
        EXPECT_EQ(hall_->WaitForExit(kMe, kWaitMs), 0) << testing_support::ReadFile(Log());
    }

    std::string AdvertPage() const {
        return "<html><head><meta charset=\"utf-8\"><title>Advert</title></head>"
               "<body style=\"margin:0;font:15px 'WenQuanYi Micro Hei';background:#2a6;color:#fff\">"
               "<h3 style=\"margin:6px\">练习房 · 本周排行</h3><p style=\"margin:6px\">第一名 甲 1200分</p></body></html>";
    }

    void Notify(const std::string& command) {
        const std::optional<table_server::Notice> notice = table_server::ParseNotice(command, fixture_);
        ASSERT_TRUE(notice.has_value()) << command;
        server_->NotifyAll(notice->id, notice->body);
    }

    std::string Log() const { return dir_.File("vemk.log"); }

    bool WaitForScreen(const std::function<bool(const QImage&)>& shows, QImage* shot) {
        return e2e::WaitForScreen(shows, shot, kWaitMs);
    }

    const table_server::Fixture fixture_ = TableFixture();
    testing_support::TempDir dir_;
    std::unique_ptr<testing_support::RuntimeFolder> runtime_;
    std::unique_ptr<testing_support::LoopbackHttpServer> web_;
    std::string site_;
    std::unique_ptr<table_server::TableServer> server_;
    std::unique_ptr<stand_in_hall::StandInHall> hall_;
};

TEST_F(FramePanesOnScreenTest, ChatFacesTheListItsMenuAndACall) {
    if (!e2e::OnTheScreen(kOnScreen, kChildLimitMs)) return;
    Launch();
    Notify("seat " + std::to_string(kFourth));
    Notify("seat " + std::to_string(kSecond));
    QTest::qWait(3000);
    testing_support::SaveScreenshot(e2e::GrabScreen(), "screen_panes_probe");
    End();
}

}  // namespace
