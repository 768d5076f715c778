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

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e_setup.h"
#include "platform/core/ini_file.h"
#include "screen_steps.h"
#include "support/http_server.h"
#include "support/runtime_folder.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "tools/stand_in_hall/stand_in_hall.h"
#include "tools/table_server/notices.h"
#include "tools/table_server/table_server.h"
#include "tools/test_peer/test_peer.h"

namespace {

using e2e::ClickAt;
using e2e::Xdotool;
using table_server::GetInt;
using table_server::REQ_CALL_PLAYER;
using table_server::REQ_CHAT;
using table_server::REQ_CHAT_NOECHO;

constexpr char kOnScreen[] = "WYD_PANES_ON_SCREEN";
constexpr int kChildLimitMs = 120000;
constexpr int kWaitMs = 20000;
constexpr int32_t kMe = 1001, kSecond = 2002, kFourth = 3003, kLooker = 4004;
constexpr int32_t kRandomSeatsWithFlag1 = (1 << 1) | (1 << 6);

// Where the panes stand on the 1024 x 768 screen: the column of the side panes begins at
// x 785, the player list's rows below its header at y 380, the chat pane from y 568 with
// its input and face button at the bottom.
constexpr QRect kChatLog(786, 568, 236, 176);
constexpr QPoint kChatInput(880, 757), kFaceButton(1012, 757);
constexpr QRect kMenuArea(850, 402, 100, 150);  // below and right of a right click on a row
constexpr QRect kAdvert(786, 56, 236, 108);
// The toast's top rows once it stands: 160 x 80 at 10 from the frame's right and bottom.
constexpr QRect kToastTop(864, 681, 140, 4);
QRect RowRect(int row) { return QRect(786, 381 + 15 * row, 190, 14); }


bool Near(QRgb pixel, int red, int green, int blue, int tolerance) {
    return std::abs(qRed(pixel) - red) <= tolerance && std::abs(qGreen(pixel) - green) <= tolerance &&
           std::abs(qBlue(pixel) - blue) <= tolerance;
}
bool IsInk(QRgb p) { return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100; }
bool IsRed(QRgb p) { return qRed(p) > 180 && qGreen(p) < 80 && qBlue(p) < 80; }
bool IsChatText(QRgb p) { return Near(p, 0x40, 0x80, 0x80, 24); }  // 8421440
bool IsCalledGreen(QRgb p) { return Near(p, 0, 0x80, 0, 30); }      // 32768
bool IsAdvertGreen(QRgb p) { return Near(p, 0x22, 0xAA, 0x66, 8); }  // the page's #2a6
bool IsToastTeal(QRgb p) { return Near(p, 0, 0x80, 0x80, 8); }       // 0x808000
// The stand-in hall's faces 1 and 3, filled with their colours.
bool IsFace1(QRgb p) { return Near(p, 0xFF, 0xC8, 0x3C, 6); }
bool IsFace3(QRgb p) { return Near(p, 0x5A, 0xAA, 0xF0, 6); }

int Count(const QImage& shot, const QRect& area, bool (*matches)(QRgb)) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += matches(shot.pixel(x, y)) ? 1 : 0;
    return count;
}

bool Find(const QImage& shot, const QRect& area, bool (*matches)(QRgb), QPoint* at) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (matches(shot.pixel(x, y))) {
                *at = QPoint(x, y);
                return true;
            }
    return false;
}

table_server::Fixture TableFixture() {
    table_server::Fixture fixture;
    fixture.gameId = 77;
    fixture.roomId = 300;
    fixture.roomName = "练习房";
    fixture.roomFlags = kRandomSeatsWithFlag1;
    fixture.tableNo = 5;
    fixture.levelNames = {"新手", "入门", "熟练"};
    fixture.users = {{kMe, "甲", "", 0, 0, 0, 0, 1, 0, 500, 20, 0, 60},
                     {kSecond, "乙", "", 1, 0, 0, 0, 2, 0, 700, 30, 1, 60},
                     {kFourth, "丙", "", 3, 0, 0, 0, 3, 0, 900, 40, 2, 60},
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

    // The next request of that id the server received (others are passed over).
    std::optional<table_server::ReceivedRequest> WaitForRequestOf(uint32_t id) {
        while (std::optional<table_server::ReceivedRequest> request = server_->WaitForRequest(kWaitMs))
            if (request->id == id) return request;
        return std::nullopt;
    }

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

// One send each: the pane sends at most once every 2000 ms.
TEST_F(FramePanesOnScreenTest, TypedChatComesBackSeatsFillTheListInChairOrderAndItsMenuCalls) {
    if (!e2e::OnTheScreen(kOnScreen, kChildLimitMs)) return;
    Launch();
    // The others arrive out of chair order: 丙 of chair 3 first.
    Notify("seat " + std::to_string(kFourth));
    Notify("seat " + std::to_string(kSecond));
    QImage shot;
    ASSERT_TRUE(WaitForScreen([](const QImage& s) { return Count(s, RowRect(2), IsInk) > 0; }, &shot));

    // Typed chat goes to the server and comes back with its mark-up: the text in the chat
    // colour, the tagged word red, the face tag a face.
    const int redBefore = Count(shot, kChatLog, IsRed);
    ASSERT_TRUE(ClickAt(kChatInput));
    ASSERT_TRUE(Xdotool({"type", "--delay", "5", "hello <c=255>red<> <z=3>"}));
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    const std::optional<table_server::ReceivedRequest> chat = WaitForRequestOf(REQ_CHAT_NOECHO);
    ASSERT_TRUE(chat.has_value());
    EXPECT_EQ(chat->userId, kMe);
    EXPECT_TRUE(WaitForScreen(
        [&](const QImage& s) {
            return Count(s, kChatLog, IsChatText) > 0 && Count(s, kChatLog, IsRed) > redBefore &&
                   Count(s, kChatLog, IsFace3) > 20;
        },
        &shot));
    testing_support::SaveScreenshot(shot, "screen_chat_log");

    // The right-click menu of 乙's row, then its last item: the call goes to the server
    // for the player of chair 1, and its line, the name in green, into my chat.
    const QPoint second = RowRect(1).center();
    ASSERT_TRUE(ClickAt(second, 3));
    const int listInk = Count(shot, kMenuArea, IsInk);
    ASSERT_TRUE(WaitForScreen([&](const QImage& s) { return Count(s, kMenuArea, IsInk) > listInk + 50; }, &shot));
    testing_support::SaveScreenshot(shot, "screen_player_list_menu");
    ASSERT_TRUE(Xdotool({"key", "Up", "Return"}));
    std::optional<table_server::ReceivedRequest> call = WaitForRequestOf(REQ_CALL_PLAYER);
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(GetInt(call->body, 16), kSecond);
    EXPECT_TRUE(WaitForScreen([](const QImage& s) { return Count(s, kChatLog, IsCalledGreen) > 0; }, &shot));

    // The third row is 丙's, of chair 3.
    const QPoint fourth = RowRect(2).center();
    ASSERT_TRUE(ClickAt(fourth, 3));
    ASSERT_TRUE(WaitForScreen([&](const QImage& s) { return Count(s, kMenuArea, IsInk) > listInk + 50; }, &shot));
    ASSERT_TRUE(Xdotool({"key", "Up", "Return"}));
    call = WaitForRequestOf(REQ_CALL_PLAYER);
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(GetInt(call->body, 16), kFourth);

    // A double click on 乙 asks the hall for the user's details.
    ASSERT_TRUE(ClickAt(second, 1, 2));
    stand_in_hall::ReceivedMessage details;
    ASSERT_TRUE(hall_->WaitForMessage(kMe, stand_in_hall::MSG_USERDETAILS, kWaitMs, &details));
    EXPECT_EQ(details.lParam, static_cast<uint32_t>(kSecond));
    End();
}

TEST_F(FramePanesOnScreenTest, AFaceLineTheAdvertPageAndALookerOnsRequestToSeeMyCards) {
    if (!e2e::OnTheScreen(kOnScreen, kChildLimitMs)) return;
    Launch();
    // The advert row shows the room's page from the listed host.
    QImage shot;
    EXPECT_TRUE(WaitForScreen([](const QImage& s) { return Count(s, kAdvert, IsAdvertGreen) > kAdvert.width() * 50; },
                              &shot));
    EXPECT_TRUE(web_->WasAskedFor("site.test"));
    testing_support::SaveScreenshot(shot, "screen_advert_page");

    // The face button opens the picker above it; face 3 is sent and its line shown at once.
    ASSERT_TRUE(ClickAt(kFaceButton));
    QPoint face;
    ASSERT_TRUE(WaitForScreen([&](const QImage& s) { return Find(s, kChatLog, IsFace3, &face); }, &shot));
    ASSERT_TRUE(ClickAt(face));
    const std::optional<table_server::ReceivedRequest> sent = WaitForRequestOf(REQ_CHAT);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->userId, kMe);
    // The picker went (face 1 with it); face 3 stays in the log.
    EXPECT_TRUE(WaitForScreen(
        [&](const QImage& s) { return Count(s, kChatLog, IsFace1) == 0 && Count(s, kChatLog, IsFace3) > 20; }, &shot));

    // A looker-on comes and asks to see my cards: the toast rises over the frame's
    // bottom-right corner, 10 above its bottom edge.
    ASSERT_EQ(hall_->SendRecord(kMe, stand_in_hall::HALL_LOOKER_ENTER,
                                stand_in_hall::SeatRecordBytes(fixture_, *fixture_.FindUser(kLooker))),
              1u);
    Notify("view-cards " + std::to_string(kLooker));
    EXPECT_TRUE(WaitForScreen([](const QImage& s) { return Count(s, kToastTop, IsToastTeal) > kToastTop.width() / 2; },
                              &shot));
    testing_support::SaveScreenshot(shot, "screen_card_view_toast");
    End();
}

}  // namespace
