// The application's services: status texts through the comm thread, the silver questions,
// the relief texts, the sound folders, leaving the table, and a connect that fails.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "framework/comm_thread.h"
#include "framework/frame_messages.h"
#include "framework/game_frame.h"
#include "boxes_app.h"
#include "framework_fixtures.h"
#include "queue_frame.h"
#include "platform/core/socket.h"
#include "scripted_client.h"
#include "support/temp_dir.h"

namespace {

using namespace framework_test;

// Drives an application built on a temporary folder, with panes that record what they are told and
// boxes that are kept in lists. Status texts take a longer path: the application hands them to the
// comm thread, which posts them to the dialog's queue, where the test reads them. Tests that read
// them therefore set the dialog factory, start the thread, take the messages and stop the thread
// again. Each text travels as a pointer in wParam, and whoever takes the message must free it.
struct ChatFrame : QueueFrame {
    struct Chat : ChatPaneHooks {
        void AppendChatLine(const std::string& markup) override { lines.push_back(markup); }
        std::vector<std::string> lines;
    };
    struct Table : TablePaneHooks {
        void ResetTable() override { ++resets; }
        int resets = 0;
    };
    ChatPaneHooks* GetChatView() override { return &chat; }
    TablePaneHooks* GetTableView() override { return &table; }
    Chat chat;
    Table table;
};

class AppServicesTest : public ::testing::Test {
protected:
    AppServicesTest() : app("vemk", 21286, 3, 1, TestEnvironment(dir.Folder())) {
        app.SetLaunchData(TestLaunch());
        app.RegisterMainWindow(frame);
    }
    ~AppServicesTest() override { app.ForgetMainWindow(); }

    // User 1001 in chair 2 matches the launch data, without which the table data would not load. A
    // failed assertion here leaves only this helper, not the test that called it.
    void EnterRoom(int options, int flags) {
        TableData data;
        data.room.roomOptions = options;
        data.room.roomFlags = flags;
        data.seated = {MakeSeat(1001, 2, "甲")};
        ASSERT_EQ(app.LoadEnterTableData(data.Bytes()), 1);
    }

    // Must stay ahead of the application, whose initialiser in the constructor uses the folder's
    // path.
    testing_support::TempDir dir;
    BoxesApp app;
    ChatFrame frame;
};

// The reply is 16 bytes long, with the carried silver at offset 8 and the room's limit at 12; the
// first eight bytes stay zero.
std::vector<uint8_t> SilverReply(int carried, int limit) {
    std::vector<uint8_t> reply(16, 0);
    PutInt(reply, 8, carried);
    PutInt(reply, 12, limit);
    return reply;
}

TEST_F(AppServicesTest, SilverQuestionsAskForTheSafeBoxOnlyWhereItMayBeUsed) {
    EnterRoom(0, 0);
    app.OnSilverTooLow(std::vector<uint8_t>(15, 0));  // too short to tell: nothing
    app.OnSilverTooHigh(std::vector<uint8_t>(15, 0));
    EXPECT_TRUE(app.modeless.empty());
    // With neither the silver option nor the safe-box flag, the same replies bring a plain
    // reminder in a modeless box and no question.
    app.OnSilverTooLow(SilverReply(300, 1000));
    app.OnSilverTooHigh(SilverReply(5000, 2000));
    ASSERT_EQ(app.modeless.size(), 2u);
    EXPECT_EQ(app.modeless[0].text, "客官您的银子不够啦，取点银子再来吧！");
    EXPECT_EQ(app.modeless[1].text, "客官，您的银子也太多了，快去存起来吧！");
    EXPECT_EQ(app.modeless[0].seconds, 10);
    EXPECT_EQ(app.modeless[0].style, 65);

    // Both set, the box becomes a modal question with the gap worked out: 1000 - 300 = 700 short,
    // and 5000 - 2000 = 3000 over.
    EnterRoom(ROOM_OPTION_SILVER, ROOM_FLAG_SAFE_BOX_TRANSFERS);
    app.OnSilverTooLow(SilverReply(300, 1000));
    app.OnSilverTooHigh(SilverReply(5000, 2000));
    // INT_MAX less INT_MIN is 4294967295, more than an int holds, so the text shows 2147483647.
    app.OnSilverTooLow(SilverReply(INT_MIN, INT_MAX));  // the gap stays in range
    ASSERT_EQ(app.modal.size(), 3u);
    EXPECT_EQ(app.modal[0].text, "本房间最少需携带银子1000两\r\n您只携带了300两\r\n仍少了700两,是否从保险箱划银？");
    EXPECT_EQ(app.modal[1].text, "本房间最多可携带银子2000两\r\n您携带了5000两\r\n仍超了3000两,是否将银子存入保险箱？");
    EXPECT_NE(app.modal[2].text.find("仍少了2147483647两"), std::string::npos);
    EXPECT_EQ(app.modal[0].style, 33);
}

TEST_F(AppServicesTest, ReliefOutcomesAsBoxesOrSystemNoticesCutAt255Bytes) {
    // A result of 1 shows nothing here, so the four calls leave three lines. An empty text is
    // replaced by a standard one.
    app.ShowReliefConfigError(1, "ignored", 0, {});
    app.ShowReliefConfigError(0, "", 0, {});
    app.ShowReliefResult(0, "", 0, 0, 0);
    std::string longText;
    // 200 characters of two GBK bytes each make 400 bytes, well past the limit.
    for (int i = 0; i < 200; ++i) longText += "银";
    app.ShowReliefResult(0, longText, 0, 0, 0);
    ASSERT_EQ(frame.chat.lines.size(), 3u);
    EXPECT_EQ(frame.chat.lines[0], " <z=kv系统通知> <c=255>获取低保活动配置失败!\r\n");
    EXPECT_EQ(frame.chat.lines[1], " <z=kv系统通知> <c=255>领取银子失败!\r\n");
    // At most 255 and not exactly, since a cut in two-byte text may have to stop a byte earlier.
    EXPECT_LE(platform::Utf8ToGbk(frame.chat.lines[2]).size(), 255u);
    EXPECT_EQ(frame.chat.lines[2].find("\r\n"), std::string::npos);  // the cut took the line's end

    app.ShowReliefResult(1, "", 0, 0, 500);
    ASSERT_EQ(app.modal.size(), 1u);
    EXPECT_EQ(app.modal[0].text, "已赠送银子500两到游戏中!");
    EXPECT_EQ(app.modal[0].okOnly, 1);
}

TEST_F(AppServicesTest, AdvertAndSkinPagesFromTheIniOrTheRoom) {
    TableData data;
    SetFieldText(data.room.advertRoot, "http://ads.example");
    data.seated = {MakeSeat(1001, 2, "甲")};
    ASSERT_EQ(app.LoadEnterTableData(data.Bytes()), 1);
    // A value of blanks counts as not set, so the banner address is built from the room's advert
    // root and game number 77. The window advert loses the blanks around it, and the slash at the
    // end of SiteRoot is not doubled in the skin address.
    std::ofstream(app.GetIniPath()) << "[ADVERT]\nWWW1=   \nWWW3= http://mine.example/w \n[WEB]\nSiteRoot=http://www.example/\n";
    EXPECT_EQ(app.GetBannerAdvertUrl(), "http://ads.example/advert/banner/77/xy.htm");  // blanks only: built
    EXPECT_EQ(app.GetWindowAdvertUrl(), "http://mine.example/w");
    EXPECT_EQ(app.GetSkinPageUrl(), "http://www.example/skin/vemk/");
}

TEST_F(AppServicesTest, SoundFoldersByTheirFirstCharacter) {
    // All four are made as folders, so 0file.wav is listed despite its name, while 2other belongs
    // to neither list.
    for (const char* name : {"0classic", "1modern", "2other", "0file.wav"})
        std::filesystem::create_directories(dir.Folder() + "Sound/" + name);
    std::vector<std::string> first, second;
    app.ListSoundFolders(first, second);
    // The file system gives its entries in no fixed order, so the list is sorted before it is
    // compared.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<std::string>{"0classic", "0file.wav"}));
    EXPECT_EQ(second, std::vector<std::string>{"1modern"});
}

TEST_F(AppServicesTest, LeavingTheTableLeavesTheSeatResetsTheTableAndCloses) {
    ScriptedClient client(app);
    // The scripted client stands in for the connection, so the request is recorded and the closing
    // can be seen.
    app.client = &client;
    app.LeaveTable();
    ASSERT_EQ(client.sent.size(), 1u);
    EXPECT_EQ(client.sent[0].id, REQ_LEAVE_SEAT);
    EXPECT_EQ(frame.table.resets, 1);
    EXPECT_FALSE(client.IsConnected());
}

TEST_F(AppServicesTest, StatusTextsReachTheCommDialogThroughTheCommThread) {
    // This text is not kept for later: the first message read below is the next one.
    app.ShowStatusText("dropped: no comm thread yet");
    const auto dialog = std::make_shared<platform::MessageQueue>();
    // Messages carry their text as a bare pointer, so the queue is given a function for those that
    // nobody takes.
    dialog->SetDiscard(DiscardCommMessage);
    app.SetCommDialogFactory([dialog] { return dialog; });
    ASSERT_EQ(app.StartCommThread(), 1);
    app.ShowStatusText("正在连接游戏服务器......");
    app.ShowStatusTextFor("正在打开http://example.com...", 15);
    app.ShowStatusText("", 0);
    const std::pair<const char*, intptr_t> expected[] = {{"正在连接游戏服务器......", 0},
                                                         {"正在打开http://example.com...", 15}};
    for (const auto& [text, seconds] : expected) {
        platform::Message message;
        // The text crosses another thread, so the test waits up to five seconds for it instead of
        // looking once.
        ASSERT_TRUE(dialog->Wait(message, 5000));
        // Takes over the string, which is freed at the end of each round.
        const std::unique_ptr<std::string> shown(reinterpret_cast<std::string*>(message.wParam));
        EXPECT_EQ(*shown, text);
        EXPECT_EQ(message.lParam, seconds);
    }
    platform::Message hide;
    ASSERT_TRUE(dialog->Wait(hide, 5000));
    // An empty text arrives as a null pointer, which tells the dialog to hide.
    EXPECT_EQ(hide.wParam, 0u);
    app.StopCommThread();
}

// Takes the requests instead of opening anything.
struct RecordingOpener : UrlOpener {
    // The request now belongs to this object, so the test can look at it and report it as done
    // later.
    void OpenLater(std::unique_ptr<UrlOpenRequest> request) override { requests.push_back(std::move(request)); }
    std::vector<std::unique_ptr<UrlOpenRequest>> requests;
};

TEST_F(AppServicesTest, OpeningAPageShowsItsFirst32CharactersAndComesBackToTheFrame) {
    const auto dialog = std::make_shared<platform::MessageQueue>();
    dialog->SetDiscard(DiscardCommMessage);
    app.SetCommDialogFactory([dialog] { return dialog; });
    ASSERT_EQ(app.StartCommThread(), 1);
    RecordingOpener opener;
    app.SetUrlOpener(&opener);
    // The 23 characters up to the slash after the host leave room for nine more, so the shown
    // address ends in 012345678.
    const std::string forty = "http://www.example.com/0123456789abcdefg";  // 40 characters
    // Counted in characters and not in bytes: only the last of the 33 is cut.
    const std::string wide = "http://例子.测试/一二三四五六七八九十甲乙丙丁戊己庚辛壬癸";  // 33 characters
    app.OpenUrl(forty, 0);
    // With 1 the user's number and a sign are added to the address; with 0 it is passed on
    // unchanged.
    app.OpenUrl(wide, 1);  // no hall: an empty sign
    for (const char* shown : {"正在打开http://www.example.com/012345678...",
                              "正在打开http://例子.测试/一二三四五六七八九十甲乙丙丁戊己庚辛壬..."}) {
        platform::Message message;
        ASSERT_TRUE(dialog->Wait(message, 5000));
        const std::unique_ptr<std::string> text(reinterpret_cast<std::string*>(message.wParam));
        EXPECT_EQ(*text, shown);
        EXPECT_EQ(message.lParam, 15);
    }
    ASSERT_EQ(opener.requests.size(), 2u);
    EXPECT_EQ(opener.requests[0]->url, forty);
    EXPECT_EQ(opener.requests[1]->url, wide + "?uid=1001&sign=");
    EXPECT_EQ(opener.requests[0]->window, frame.GetWindowId());

    // Done, the request goes back to the frame; without a window it is freed at once.
    UrlOpenRequest* done = opener.requests[0].get();
    // The pointer was noted before the request is moved away, so the message can be shown to carry
    // the same object.
    ReportUrlOpened(std::move(opener.requests[0]));
    platform::Message back;
    ASSERT_TRUE(frame.Queue().TryTake(back));
    EXPECT_EQ(back.id, WM_URL_OPENED);
    EXPECT_EQ(reinterpret_cast<UrlOpenRequest*>(back.wParam), done);
    // The message was taken out of the queue, so the request in it has to be freed by hand.
    DiscardUrlOpened(back);
    opener.requests[1]->window = platform::kNoWindow;
    ReportUrlOpened(std::move(opener.requests[1]));
    EXPECT_FALSE(frame.Queue().TryTake(back));
    // The opener is local to this test while the application belongs to the fixture, so the
    // pointer must be cleared before the opener is gone.
    app.SetUrlOpener(nullptr);
    app.StopCommThread();
}

// A port nothing listens on.
uint16_t ClosedPort() {
    // Port 0 lets the system choose a free one. The listener is closed at once and only its number
    // is kept.
    uint16_t port = 0;
    platform::CloseSocket(platform::ListenTcp(platform::kLoopbackAddress, 0, 1, &port));
    return port;
}

TEST(AppConnectTest, AFailedConnectShowsWhyForThreeSecondsAndEndsTheStart) {
    for (const bool throughProxy : {false, true}) {
        SCOPED_TRACE(throughProxy);
        testing_support::TempDir dir;
        std::ofstream(dir.File("vemk.ini")) << "[SERVER]\nConnectionKey=000102030405060708090a0b0c0d0e0f\n";
        // ExePath ends in GameHall without an extension, and the proxy settings are read from
        // GameHall.ini beside it.
        std::ofstream(dir.File("zomt.ini")) << "[SYSTEM]\nExePath=" << dir.Folder() << "GameHall\n";
        std::ofstream(dir.File("GameHall.ini"))
            << "[PROXY]\nNeed=" << throughProxy << "\nHost=127.0.0.1\nPort=" << ClosedPort() << "\n";
        AppEnvironment environment = TestEnvironment(dir.Folder());
        std::vector<uint32_t> pauses;
        // The pause is recorded instead of waited for, so the test sees the 3000 ms without
        // spending them.
        environment.pause = [&](uint32_t ms) { pauses.push_back(ms); };
        BoxesApp app("vemk", 21286, 3, 1, environment);
        CGameClient client(app);
        app.client = &client;
        LaunchData launch = TestLaunch();
        launch.serverPort = ClosedPort();
        app.SetLaunchData(launch);
        const auto dialog = std::make_shared<platform::MessageQueue>();
        dialog->SetDiscard(DiscardCommMessage);
        app.SetCommDialogFactory([dialog] { return dialog; });
        ASSERT_EQ(app.StartCommThread(), 1);
        EXPECT_EQ(app.ConnectServer(), 0);
        EXPECT_EQ(pauses, std::vector<uint32_t>{3000});
        // Once the thread has stopped nothing more can be posted, so the loop below can empty the
        // queue without waiting.
        app.StopCommThread();
        std::vector<std::string> texts;
        platform::Message message;
        // Messages with a null text are skipped; they only hide the dialog.
        while (dialog->TryTake(message))
            if (const std::unique_ptr<std::string> text{reinterpret_cast<std::string*>(message.wParam)})
                texts.push_back(*text);
        EXPECT_EQ(texts,
                  (std::vector<std::string>{"正在连接游戏服务器......",
                                            throughProxy ? "无法连接代理服务器【127.0.0.1】，请检查设置是否正确。"
                                                         : "无法连接游戏服务器，请稍后再试。"}));
    }
}

}  // namespace
