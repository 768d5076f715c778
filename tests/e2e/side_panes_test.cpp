// The side panes end to end: headless clients with the framework's chat pane, player list
// and advert pane, against the table server, the stand-in hall (which answers signs and
// takes posts to its main window) and a loopback web server for the advert pages. The
// test drives the panes through each client's command file and reads what they show from
// its state file; the clients save the screenshots.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "end_to_end_fixture.h"
#include "platform/core/files.h"
#include "platform/core/ini_file.h"
#include "support/http_server.h"
#include "tools/table_server/notices.h"

namespace {

using namespace e2e_test;
using testing_support::HtmlPage;

using table_server::REQ_CALL_PLAYER;
constexpr unsigned ID_PLAYER_CALL = 1905;
const std::string kFace = "\xef\xbf\xbc";  // a picture in the log's text

class SidePanesTest : public EndToEndTest {
protected:
    SidePanesTest() {
        const std::string port = std::to_string(web_.Port());
        site_ = "http://site.test:" + port;
        other_ = "http://other.test:" + port;
        web_.Route("/advert", HtmlPage(AdvertPage()));
        web_.Route("/rank", HtmlPage("<html><head><title>Rank</title></head><body>排名</body></html>"));
    }

    std::string AdvertPage() const {
        const std::string link = "style=\"display:block;margin:5px;padding:6px;background:#2a6;color:#fff;"
                                 "text-decoration:none\"";
        return "<html><head><meta charset=\"utf-8\"><title>Advert</title></head>"
               "<body style=\"margin:0;font:15px 'WenQuanYi Micro Hei';background:#eef6ff\">"
               "<h3 style=\"margin:6px\">练习房 · 本周排行</h3>"
               "<a id=\"new\" " + link + " href=\"KvnNew://site.test:" + std::to_string(web_.Port()) +
               "/rank?week=1\">完整排行</a>"
               "<a id=\"newother\" " + link + " href=\"kvnnew://other.test:" + std::to_string(web_.Port()) +
               "/x\">别处的排行</a>"
               "<a id=\"member\" " + link + " href=\"kvnapp://becomemember/\">成为会员</a>"
               "<a id=\"evil\" href=\"http://evil.test:" + std::to_string(web_.Port()) + "/evil\">evil</a> "
               "<a href=\"/rank\">刷新排名</a></body></html>";
    }

    void PrepareClient(const stand_in_hall::ClientFolders& folders) override {
        ASSERT_TRUE(stand_in_hall::WriteFacePictures(folders.hall, 12));
        ASSERT_TRUE(stand_in_hall::WriteHostList(folders.hall, {"site.test:" + std::to_string(web_.Port())}, kTestKey));
        platform::IniFile program(folders.program + "vemk.ini");
        ASSERT_TRUE(program.WriteString("ADVERT", "WWW3", site_ + "/advert"));
        ASSERT_TRUE(program.WriteString("ADVERT", "HostListKey", kKeyHex));
    }

    std::vector<std::string> ClientEnvironment(int32_t userId) const override {
        if (!withPanes_.count(userId)) return {};
        return {"WYD_E2E_PANES=1", "WYD_E2E_COMMANDS=" + CommandPath(userId),
                std::string("WYD_E2E_SCREENSHOTS=") + WYD_SCREENSHOT_DIR + "/"};
    }

    std::string CommandPath(int32_t userId) const { return dir_.File("commands-" + std::to_string(userId) + ".txt"); }
    void Command(int32_t userId, const std::string& line) {
        ASSERT_TRUE(platform::AppendToFile(CommandPath(userId), line + "\n"));
    }
    // A screenshot, once the client took it.
    void Shot(int32_t userId, const std::string& name, const std::string& what) {
        Command(userId, "shot " + name + " " + what);
        EXPECT_TRUE(WaitForState(userId, "shots " + std::to_string(++shots_[userId])));
    }
    void Notify(const std::string& command) {
        const std::optional<table_server::Notice> notice = table_server::ParseNotice(command, hall_->GetFixture());
        ASSERT_TRUE(notice.has_value()) << command;
        server_->NotifyAll(notice->id, notice->body);
    }

    testing_support::LoopbackHttpServer web_;
    std::string site_, other_;
    std::set<int32_t> withPanes_ = {kPlayerA, kPlayerB};
    std::map<int32_t, int> shots_;
};

TEST_F(SidePanesTest, ChatFacesTheListItsMenuAndCallsBetweenTwoPlayersAndALookerOn) {
    Start();
    Enter(kPlayerA);
    Enter(kPlayerB);
    Enter(kLooker);
    // The seats fill the list in chair order, the looker-on after them with the watched player.
    for (int32_t user : {kPlayerA, kPlayerB}) {
        SCOPED_TRACE(user);
        EXPECT_TRUE(WaitForState(user, "row 0 1001 甲 新手 20 500 "));
        EXPECT_TRUE(WaitForState(user, "row 1 2002 乙 新手 30 700 "));
        EXPECT_TRUE(WaitForState(user, "row 2 3003 丙 新手 0 0 甲"));
    }
    EXPECT_TRUE(WaitForState(kPlayerA, "chat  欢迎来到本地"));
    EXPECT_TRUE(WaitForState(kPlayerA, "chat  您的位置：练习房 第6桌"));
    EXPECT_TRUE(WaitForState(kPlayerA, "chat  乙进入第6桌 "));
    EXPECT_TRUE(WaitForState(kPlayerA, "chat  丙进入旁观 "));

    // Typed chat comes back from the server to everyone, the sender too; a face at once.
    Command(kPlayerA, "say 大家好 <c=255>红桃<> 5h 5h 6h 6h");
    EXPECT_TRUE(WaitForState(kPlayerB, "chat  甲说：大家好 红桃 5h 5h 6h 6h"));
    EXPECT_TRUE(WaitForState(kPlayerA, "chat  甲说：大家好 红桃 5h 5h 6h 6h"));
    Command(kPlayerB, "face 3");
    EXPECT_TRUE(WaitForState(kPlayerB, "chat  我说：" + kFace));
    EXPECT_TRUE(WaitForState(kPlayerA, "chat  乙说：" + kFace));
    EXPECT_TRUE(WaitForState(kPlayerA, "chatpictures 1"));

    // The right-click menu opens; calling the player sends the request and writes the line.
    Command(kPlayerA, "menu 2002");
    ASSERT_TRUE(WaitForState(kPlayerA, "menu open"));
    Shot(kPlayerA, "e2e_player_list_menu", "menu");
    Command(kPlayerA, "pick " + std::to_string(ID_PLAYER_CALL));
    EXPECT_TRUE(WaitForState(kPlayerA, "menu open", true));
    bool called = false;
    while (const std::optional<table_server::ReceivedRequest> request = server_->WaitForRequest(kWaitMs)) {
        if (request->userId != kPlayerA || request->id != REQ_CALL_PLAYER) continue;
        EXPECT_EQ(GetInt(request->body, 16), kPlayerB);
        called = true;
        break;
    }
    EXPECT_TRUE(called);
    EXPECT_TRUE(WaitForState(kPlayerA, "chat  甲呼叫 乙"));
    EXPECT_TRUE(WaitForState(kPlayerB, "chat  甲呼叫 乙"));

    // A double click asks the hall for the user's details.
    Command(kPlayerA, "dblclick 2002");
    stand_in_hall::ReceivedMessage details;
    ASSERT_TRUE(hall_->WaitForMessage(kPlayerA, stand_in_hall::MSG_USERDETAILS, kWaitMs, &details));
    EXPECT_EQ(details.lParam, static_cast<uint32_t>(kPlayerB));
    EXPECT_FALSE(details.toHallFrame);

    // Notifications the server sends on demand reach the log and the cells.
    Notify("scores 2002:45:700:1:高手");
    EXPECT_TRUE(WaitForState(kPlayerA, "row 1 2002 乙 高手 45 700 "));
    Notify("silver 2002 1 1 300 800 0 0");
    EXPECT_TRUE(WaitForState(kPlayerA, "row 1 2002 乙 高手 45 800 "));
    EXPECT_TRUE(WaitForState(kPlayerA, "chat 【保险箱】乙从保险箱中取出300两银子, 现有800两银子 "));
    Notify("award 1001 2 1 77 60 40 1 0");
    // "<z=kv系统通知>" names a picture the hall does not have: the line shows without it.
    EXPECT_TRUE(WaitForState(kPlayerA, "chat   您充值成功 得到了40积分, 现有60积分 "));
    Notify("system 今晚八点比赛");
    EXPECT_TRUE(WaitForState(kPlayerB, "chat 【系统】今晚八点比赛"));
    Notify("lottery-result 1 100 3 2 12 5 10 银子");
    EXPECT_TRUE(WaitForState(kPlayerA, "chat 抽中银子100"));
    EXPECT_TRUE(WaitForState(kPlayerA, "chat 剩余：3, 已玩：12, 5局一抽, 最大：10, 已用：2"));
    Notify("looker-left 3003");
    EXPECT_TRUE(WaitForState(kPlayerA, "row 2 3003 丙 新手 0 0 甲", true));
    EXPECT_TRUE(WaitForState(kPlayerA, "chat  丙退出旁观 "));
    Shot(kPlayerA, "e2e_chat_log", "chat");
    Shot(kPlayerA, "e2e_player_list", "list");

    // The card-view toast rises beside the window.
    Command(kPlayerA, "toast 2002");
    EXPECT_TRUE(WaitForState(kPlayerA, "toast 75"));
    Shot(kPlayerA, "e2e_card_view_toast", "toast");
    Shot(kPlayerA, "e2e_side_panes", "window");
}

TEST_F(SidePanesTest, AdvertLinksOpenWithTheSignOnlyForListedHostsAndRefusedHostsKeepThePage) {
    withPanes_ = {kPlayerA};
    Start();
    Enter(kPlayerA);
    const std::string advert = "advert " + site_ + "/advert | Advert";
    ASSERT_TRUE(WaitForState(kPlayerA, advert));
    Shot(kPlayerA, "e2e_advert_page", "advert");

    // kvnnew links open in the user's browser as http, signed only for the listed host.
    Command(kPlayerA, "click new");
    EXPECT_TRUE(WaitForState(kPlayerA, "opened " + site_ + "/rank?week=1&uid=1001&sign=sign-1001"));
    Command(kPlayerA, "click newother");
    EXPECT_TRUE(WaitForState(kPlayerA, "opened " + other_ + "/x"));
    // The membership link reaches the hall's main window.
    Command(kPlayerA, "click member");
    stand_in_hall::ReceivedMessage member;
    ASSERT_TRUE(hall_->WaitForMessage(kPlayerA, stand_in_hall::MSG_BECOMEMEMBER, kWaitMs, &member));
    EXPECT_TRUE(member.toHallFrame);
    EXPECT_EQ(member.wParam, static_cast<uint32_t>(kPlayerA));
    EXPECT_TRUE(WaitForState(kPlayerA, advert));

    // A refused host keeps the page; the page's refresh link is pressed by its text.
    Command(kPlayerA, "click evil");
    Command(kPlayerA, "clicktext 刷新排名");
    EXPECT_TRUE(WaitForState(kPlayerA, "advert " + site_ + "/rank | Rank"));
    EXPECT_FALSE(web_.WasAskedFor("evil.test"));

    // Chat links: a target that is no web address opens nothing; the sign only for the listed host.
    Command(kPlayerA, "notice <e=l,l=file:///etc/passwd>本地文件<> <e=lp,l=" + site_ + "/pay>充值<> <e=lp,l=" + other_ +
                          "/pay>别处<>\r\n");
    Command(kPlayerA, "chatlink 本地文件");
    Command(kPlayerA, "chatlink 充值");
    Command(kPlayerA, "chatlink 别处");
    EXPECT_TRUE(WaitForState(kPlayerA, "opened " + site_ + "/pay?uid=1001&sign=sign-1001"));
    EXPECT_TRUE(WaitForState(kPlayerA, "opened " + other_ + "/pay"));
    EXPECT_EQ(State(kPlayerA).find("opened file:"), std::string::npos);
}

}  // namespace
