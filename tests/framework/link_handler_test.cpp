// The advert pages' own links as a table: which addresses the handler claims, what
// each then does (the user's browser, the pane in place, the hall's main window), the
// http form, and the sign only for hosts the hall's host list admits; then the query
// joining of AppendUrlQuery.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "controls/host_list_file.h"
#include "framework/game_app.h"
#include "framework/link_handler.h"
#include "framework/signed_hosts.h"
#include "framework/text_utils.h"
#include "framework_fixtures.h"
#include "platform/core/ini_file.h"
#include "support/runtime_folder.h"
#include "support/temp_dir.h"
#include "tools/stand_in_hall/stand_in_hall.h"
#include "tools/test_peer/test_peer.h"

namespace {

constexpr int32_t kMe = 1001;
constexpr int kWaitMs = 5000;

// Opens nothing: what would open, with or without the sign, is written down.
class LinkApp : public CGameApp {
public:
    using CGameApp::CGameApp;
    // Only the flag is logged, because a browser link is handed over unsigned together with the
    // wish for a sign.
    void OpenUrl(const std::string& url, int withSign) override {
        log.push_back("open " + url + (withSign ? " signed" : ""));
    }
    // A fixed sign, so no request goes to the hall. It marks the pane links, whose address is
    // signed before NavigateInPlace gets it.
    std::string AppendSignToUrl(const std::string& url, int withSign) override {
        return withSign ? url + "?uid=1001&sign=s" : url;
    }
    std::vector<std::string> log;
};

// Writes into the application's log, so one list shows what was opened and what was navigated, in
// order.
class Pane : public LinkOwner {
public:
    explicit Pane(std::vector<std::string>& log) : log_(log) {}
    void NavigateInPlace(const std::string& url) override { log_.push_back("navigate " + url); }

private:
    std::vector<std::string>& log_;
};

class LinkHandlerTest : public ::testing::Test {
protected:
    // Lays out what the sign check needs: the platform ini names the hall's program, the host list
    // lies under that program's folder in Share/advert, and the key for the list is in vemk.ini.
    // Two hosts are admitted, site.test and ads.other.test.
    LinkHandlerTest() {
        hall->ExpectClient(kMe, ::getpid());
        const std::string hallFolder = dir.Folder() + "hall/";
        std::filesystem::create_directories(hallFolder + "Share/advert");
        platform::IniFile(GetPlatformIniPath(dir.Folder())).WriteString("SYSTEM", "ExePath", hallFolder + "GameHall");
        platform::IniFile(dir.File("vemk.ini")).WriteString("ADVERT", "HostListKey", "000102030405060708090a0b0c0d0e0f");
        testing_support::WriteFile(hallFolder + "Share/advert/domain.dat",
                                   testing_support::HostListBytes({"site.test", "ads.other.test"}));
        LaunchData launch = framework_test::TestLaunch();
        app.SetLaunchData(launch);
    }

    // Handle, then Open when the handler left the link for it, as the control does.
    int Navigate(const std::string& url) {
        // Returns whether the link was claimed. Claiming and opening are separate steps: browser
        // and pane links are opened only by Open, while the application's own scheme is finished
        // within Handle.
        CLinkHandler handler(url, pane);
        const int claimed = handler.Handle();
        if (claimed && handler.OpensLater()) handler.Open();
        return claimed;
    }

    // The order matters: app is built from dir, and log and pane both refer to app's log, so they
    // must come after it.
    testing_support::RuntimeFolder runtime;
    testing_support::TempDir dir;
    std::unique_ptr<stand_in_hall::StandInHall> hall = std::make_unique<stand_in_hall::StandInHall>(
        stand_in_hall::StandInHall::Config{test_peer::kTestKey, table_server::Fixture{}, 7001});
    LinkApp app{"vemk", 21286, 3, 1, framework_test::TestEnvironment(dir.Folder())};
    std::vector<std::string>& log = app.log;
    Pane pane{app.log};
};

TEST_F(LinkHandlerTest, TheProgramsSchemesInAnyCaseAndWhatTheyOpen) {
    struct Case {
        std::string url;
        int claimed;
        std::vector<std::string> log;
    };
    // The scheme is replaced by http and the rest keeps its spelling, while hosts are compared
    // without regard to case. A listed host admits its subdomains too, so x.ads.other.test is
    // signed, but site.test with port 8080 is not. The final slash counts: becomemember without it
    // is not claimed, and memberclose is claimed without opening anything.
    const Case cases[] = {
        {"kvnnew://site.test/rank?x=1", 1, {"open http://site.test/rank?x=1 signed"}},
        {"KVNNEW://Mail.Site.Test/a", 1, {"open http://Mail.Site.Test/a signed"}},
        {"kvnold://ads.other.test/p", 1, {"navigate http://ads.other.test/p?uid=1001&sign=s"}},
        {"KvnOld://x.ads.other.test/p", 1, {"navigate http://x.ads.other.test/p?uid=1001&sign=s"}},
        // Hosts the list does not admit open without the sign.
        {"kvnnew://evil.test/steal", 1, {"open http://evil.test/steal"}},
        {"kvnold://site.test:8080/p", 1, {"navigate http://site.test:8080/p"}},
        {"kvnnew:", 1, {"open http:"}},
        {"kvnapp://memberclose/", 1, {}},
        {"kvnapp://other/", 0, {}},
        {"kvnapp://becomemember", 0, {}},
        {"http://site.test/", 0, {}},
        {"about:blank", 0, {}},
        {"javascript:void(0)", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The log belongs to the fixture, so it is emptied before each link.
        log.clear();
        EXPECT_EQ(Navigate(c.url), c.claimed);
        EXPECT_EQ(log, c.log);
    }
}

TEST_F(LinkHandlerTest, ClothingAndMembershipLinksArePostedToTheHallsMainWindow) {
    struct Case {
        std::string url;
        uint32_t message;
    };
    for (const Case& c : {Case{"kvnapp://changeclothing/", stand_in_hall::MSG_CHANGECLOTHING},
                          Case{"KVNAPP://BecomeMember/", stand_in_hall::MSG_BECOMEMEMBER}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Navigate(c.url), 1);
        stand_in_hall::ReceivedMessage posted;
        ASSERT_TRUE(hall->WaitForMessage(kMe, c.message, kWaitMs, &posted));
        // The message goes to the hall's main window, with the user's id in wParam and nothing in
        // lParam.
        EXPECT_TRUE(posted.toHallFrame);
        EXPECT_EQ(posted.wParam, static_cast<uint32_t>(kMe));
        EXPECT_EQ(posted.lParam, 0u);
    }
    // Both links are done with the posted message; neither the browser nor the pane is used.
    EXPECT_TRUE(log.empty());
}

TEST_F(LinkHandlerTest, TheTestsOfTheSchemes) {
    CLinkHandler blank("ABOUT:BLANK", pane), http("HTTP://a", pane), app_("kvnapp://x/", pane);
    EXPECT_TRUE(blank.IsBlank());
    EXPECT_TRUE(http.IsHttp());
    EXPECT_FALSE(http.IsAppScheme());
    EXPECT_TRUE(app_.IsAppScheme());
    // Nothing is left for Open with this scheme, and Navigate relies on that to skip it.
    EXPECT_FALSE(app_.OpensLater());
    EXPECT_EQ(CLinkHandler("kvnold://h/p?q", pane).ToHttpUrl(), "http://h/p?q");
    // All before the first colon is replaced, so without a colon nothing but http remains.
    EXPECT_EQ(CLinkHandler("nocolon", pane).ToHttpUrl(), "http");
    EXPECT_TRUE(CLinkHandler("kvnapp://MemberClose/", pane).IsMemberClose());
}

TEST_F(LinkHandlerTest, TheSignGoesOnlyToAdmittedWebAddresses) {
    EXPECT_TRUE(MayCarrySign(app, "http://mail.site.test/a"));
    // A bare host without a scheme is accepted as well.
    EXPECT_TRUE(MayCarrySign(app, "site.test"));
    // Only the host decides; an admitted name in the path does not help.
    EXPECT_FALSE(MayCarrySign(app, "http://evil.test/site.test"));
    EXPECT_FALSE(MayCarrySign(app, "javascript:alert(1)"));
    // Without the key no host is admitted.
    platform::IniFile(dir.File("vemk.ini")).WriteString("ADVERT", "HostListKey", "00");
    // The same application signed for this host a moment ago, so the key is not remembered from
    // the earlier calls.
    EXPECT_FALSE(MayCarrySign(app, "http://site.test/"));
}

TEST(AppendUrlQueryTest, JoinsWithAQuestionMarkOrAnAmpersand) {
    struct Case {
        std::string url, query, joined;
    };
    // An empty query adds nothing, not even a joining character, and an empty address still gets
    // its question mark.
    for (const Case& c : {Case{"http://a/p", "uid=1", "http://a/p?uid=1"}, Case{"http://a/p?x=2", "uid=1", "http://a/p?x=2&uid=1"},
                          Case{"http://a/p?x=2", "", "http://a/p?x=2"}, Case{"", "q", "?q"}}) {
        SCOPED_TRACE(c.url + " + " + c.query);
        // AppendUrlQuery changes its argument in place, so it works on a copy and the row stays as
        // written.
        std::string url = c.url;
        AppendUrlQuery(url, c.query);
        EXPECT_EQ(url, c.joined);
    }
}

}  // namespace
