// The advert pane offscreen with its browser against a loopback web server: the page the
// game enters with, the platform's own links (in the user's browser, in place, for the
// hall), refused hosts, new windows, pressing a link by its text, and later pages.
#include <QSignalSpy>
#include <QWebEnginePage>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/host_list_file.h"
#include "framework/advert_html_ctrl.h"
#include "framework/advert_view.h"
#include "framework/frame_messages.h"
#include "pane_app.h"
#include "platform/ui/posted_message.h"
#include "support/event_wait.h"
#include "support/http_server.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"

namespace {

using namespace framework_test;
using testing_support::HtmlPage;

constexpr int kWaitMs = 10000;

bool WaitUntil(const std::function<bool()>& done) { return testing_support::RunEventsUntil(done, kWaitMs); }

class AdvertViewTest : public ::testing::Test {
protected:
    AdvertViewTest() {
        site_ = "site.test:" + std::to_string(server_.Port());
        server_.Route("/advert", HtmlPage(AdvertPage()));
        for (const char* path : {"/old", "/rank", "/new", "/later"})
            server_.Route(path, HtmlPage(std::string("<html><head><title>") + path + "</title></head></html>"));
        platform::IniFile(app.GetIniPath()).WriteString("ADVERT", "HostListKey", "000102030405060708090a0b0c0d0e0f");
        testing_support::WriteFile(app.GetDomainDataPath(), testing_support::HostListBytes({site_}));
        pane.resize(420, 220);
        pane.OnInitialUpdate();
        pane.show();
    }

    std::string AdvertPage() const {
        const std::string link = "style=\"display:block;margin:4px;padding:6px;background:#c33;color:#fff;"
                                 "text-decoration:none\"";
        return "<html><head><meta charset=\"utf-8\"><title>Advert</title></head>"
               "<body style=\"margin:0;font:15px 'WenQuanYi Micro Hei';background:#fff4d6\">"
               "<h3 style=\"margin:6px\">本周排行 · 红桃 5h 5h 6h 6h</h3>"
               "<a id=\"new\" " + link + " href=\"KVNNEW://" + site_ + "/rank?week=1\">查看完整排行</a>"
               "<a id=\"old\" " + link + " href=\"kvnold://" + site_ + "/old\">在此查看</a>"
               "<a id=\"member\" " + link + " href=\"kvnapp://becomemember/\">成为会员</a>"
               "<a id=\"other\" href=\"kvnapp://other/\">其他</a> "
               "<a id=\"evil\" href=\"http://evil.test:" + std::to_string(server_.Port()) + "/evil\">evil</a> "
               "<a id=\"blank\" target=\"_blank\" href=\"http://" + site_ + "/new\">新窗口</a> "
               "<a href=\"/rank\">刷新排名</a></body></html>";
    }
    std::string Url(const std::string& path) const { return "http://" + site_ + path; }

    // Posts the page as the frame does when the game is entered, and waits for it.
    void Enter() {
        platform::PostOwnedMessage(pane, WM_GAME_ENTERED, std::make_unique<std::string>(Url("/advert")));
        ASSERT_TRUE(WaitUntil([&] { return Browser().title() == "Advert"; }));
    }
    CAdvertHtmlCtrl& Browser() const { return *pane.Browser(); }
    void Click(const std::string& id) {
        Browser().page()->runJavaScript(QString::fromStdString("document.getElementById('" + id + "').click()"));
    }
    bool Asked(const std::string& target) const {
        for (const testing_support::HttpRequestSeen& request : server_.Requests())
            if (request.target == target) return true;
        return false;
    }
    // The page is still the advert once the browser has settled the navigations it had.
    void ExpectAdvertKept() {
        EXPECT_TRUE(WaitUntil([&] { return !Browser().page()->isLoading(); }));
        EXPECT_EQ(Browser().url().toString().toStdString(), Url("/advert"));
        EXPECT_EQ(Browser().title(), "Advert");
    }

    testing_support::LoopbackHttpServer server_;
    testing_support::TempDir dir;
    PaneApp app{dir.Folder()};
    CAdvertView pane;
    std::string site_;
};

TEST_F(AdvertViewTest, TheGameEntersWithTheAdvertPageFillingThePane) {
    Enter();
    EXPECT_EQ(Browser().geometry(), QRect(0, 0, 420, 220));
    const QColor page(0xff, 0xf4, 0xd6), link(0xcc, 0x33, 0x33);
    // The background is painted before the text: wait for the links' boxes as well.
    QImage shown;
    const auto linksShown = [&] {
        for (int y = 0; y < shown.height(); ++y)
            if (shown.pixelColor(200, y) == link) return true;
        return false;
    };
    ASSERT_TRUE(WaitUntil([&] {
        shown = Browser().grab().toImage();
        return shown.pixelColor(400, 200) == page && linksShown();
    }));
    testing_support::SaveScreenshot(pane, "advert_page");
}

TEST_F(AdvertViewTest, ANewSchemeLinkInCapitalsOpensInTheBrowserWithTheSignAndThePageStays) {
    Enter();
    Click("new");
    ASSERT_TRUE(WaitUntil([&] { return !app.opened.empty(); }));
    EXPECT_EQ(app.opened, (std::vector<std::string>{Url("/rank?week=1") + " signed"}));
    ExpectAdvertKept();
    EXPECT_FALSE(Asked("/rank?week=1"));
}

TEST_F(AdvertViewTest, AnOldSchemeLinkLoadsItsHttpFormInPlaceWithTheIdentity) {
    Enter();
    Click("old");
    // No hall answers the sign here: the query carries an empty one.
    ASSERT_TRUE(WaitUntil([&] { return Browser().title() == "/old"; }));
    EXPECT_TRUE(Asked("/old?uid=1001&sign="));
    EXPECT_TRUE(app.opened.empty());
}

TEST_F(AdvertViewTest, AppLinksStayOnThePageAndRefusedHostsKeepIt) {
    Enter();
    QSignalSpy finished(&Browser(), &QWebEngineView::loadFinished);
    Click("member");  // posted to the hall's main window
    Click("other");   // not the program's: the host check refuses it
    Click("evil");
    EXPECT_TRUE(WaitUntil([&] { return finished.size() >= 1; }));
    ExpectAdvertKept();
    EXPECT_FALSE(server_.WasAskedFor("evil.test"));
    EXPECT_TRUE(app.opened.empty());
}

TEST_F(AdvertViewTest, NewWindowsOpenInTheUsersBrowserWebAddressesOnly) {
    Enter();
    Click("blank");
    ASSERT_TRUE(WaitUntil([&] { return !app.opened.empty(); }));
    Browser().page()->runJavaScript("window.open('file:///etc/passwd'); window.open('" +
                                    QString::fromStdString(Url("/later")) + "')");
    ASSERT_TRUE(WaitUntil([&] { return app.opened.size() == 2; }));
    EXPECT_EQ(app.opened, (std::vector<std::string>{Url("/new"), Url("/later")}));
    ExpectAdvertKept();
}

TEST_F(AdvertViewTest, ALinkIsPressedByItsExactTextWhichNeverBecomesScript) {
    Enter();
    Browser().ClickLinkByText("刷新");       // no link has exactly this text
    Browser().ClickLinkByText("'); location.href='/new'; ('");
    Browser().ClickLinkByText("刷新排名");
    ASSERT_TRUE(WaitUntil([&] { return Browser().title() == "/rank"; }));
    EXPECT_TRUE(Asked("/rank"));
    EXPECT_FALSE(Asked("/new"));
}

TEST_F(AdvertViewTest, ALaterPageComesPostedAndAPaneGoneFirstFreesIt) {
    Enter();
    platform::PostOwnedMessage(pane, WM_ADVERT_NAVIGATE, std::make_unique<std::string>(Url("/later")));
    ASSERT_TRUE(WaitUntil([&] { return Browser().title() == "/later"; }));

    auto* gone = new CAdvertView;
    platform::PostOwnedMessage(*gone, WM_ADVERT_NAVIGATE, std::make_unique<std::string>(Url("/later")));
    delete gone;  // its posted URL is freed with it (the sanitizer and the leak checker look)
}

}  // namespace
