/*
 * Drives the HTML control as a live browser view against a loopback HTTP server. Each navigation
 * is judged by the answers the recording view keeps, by the page that stays in place and by the
 * requests the server saw. The fixture writes the host list and configures the view before a test
 * body runs; a test then usually loads the site page and acts on it. Loading is asynchronous, so
 * results are awaited through the event loop, not read straight after the action.
 */
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/fix_html_view.h"
#include "controls/host_list_file.h"
#include "controls/html_ctrl.h"
#include "platform/ui/control_id.h"
#include "support/event_wait.h"
#include "support/http_server.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "support/url_recorder.h"

namespace {

using testing_support::HtmlPage;
using testing_support::Redirect;
using testing_support::RunEventsUntil;

// An upper limit, not a delay: a wait ends as soon as its condition holds.
constexpr int kWaitMs = 10000;

bool WaitUntil(const std::function<bool()>& done) { return RunEventsUntil(done, kWaitMs); }

// Clicks the page at the point until done() holds: the browser may take a moment after a
// load before it routes the first click into the page.
bool ClickUntil(QWebEngineView& view, QPoint at, const std::function<bool()>& done) {
    const QDeadlineTimer deadline(kWaitMs);
    while (!deadline.hasExpired()) {
        // The focus proxy is the inner widget that takes the input for the page; events sent to
        // the view itself would not reach the links.
        QTest::mouseClick(view.focusProxy(), Qt::LeftButton, {}, at);
        // A new click follows every 300 ms without success, so the page may receive several clicks
        // and done() must still hold after more than one.
        if (RunEventsUntil(done, 300)) return true;
    }
    return false;
}

// The view with every navigation it was asked about and its answer.
class RecordingView : public CHtmlCtrl {
public:
    struct Seen {
        QUrl url;
        bool mainFrame = false;
        bool allowed = false;
    };

    // Compares the full URL text, so a port or trailing slash has to match. Entries are never
    // removed, so once a URL was refused this stays true; a later refusal of the same URL needs
    // another sign, such as a new loadFinished.
    bool Refused(const QString& url) const {
        for (const Seen& s : seen)
            if (s.url.toString() == url && !s.allowed) return true;
        return false;
    }

    std::vector<Seen> seen;

protected:
    bool OnBeforeNavigate2(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame) override {
        // The control's own rule decides; the answer is only noted and passed on unchanged.
        const bool allowed = CHtmlCtrl::OnBeforeNavigate2(url, type, isMainFrame);
        seen.push_back({url, isMainFrame, allowed});
        return allowed;
    }
};

class HtmlViewTest : public testing::Test {
protected:
    HtmlViewTest() {
        const std::string port = std::to_string(server_.Port());
        site_ = "http://mail.site.test:" + port + "/";
        evil_ = "http://evil.test:" + port + "/evil";
        server_.Route("/", HtmlPage(SitePage()));
        server_.Route("/evil", HtmlPage("<html><head><title>Evil page</title></head><body>evil</body></html>"));
        // The first request goes to a listed host and is allowed, so the refusal has to come at
        // the redirect.
        server_.Route("/redirect", Redirect(evil_));
        server_.Route("/framed", HtmlPage("<html><head><title>Framed</title></head><body><iframe src=\"" + evil_ +
                                           "\"></iframe></body></html>"));
        server_.Route("/posted", HtmlPage("<html><head><title>Posted</title></head></html>"));
        // The rule keeps the port, so the list names it.
        testing_support::WriteFile(listFile_, testing_support::HostListBytes({"site.test:" + port}));

        // The list needs both its file and its key, for without either no host is listed. The list
        // is consulted for hosts only while the check is on.
        view_.SetHostListFile(listFile_);
        view_.SetHostListKey(testing_support::kFipsKey);
        view_.SetCheckHosts(true);
        view_.resize(420, 260);
        view_.show();
    }

    // The two upper links have fixed boxes because tests click and sample by coordinates: the
    // first covers x 0 to 200, the second x 210 to 410, both y 0 to 40. Moving them means changing
    // those points too.
    std::string SitePage() const {
        return "<html><head><meta charset=\"utf-8\"><title>Site page</title></head>"
               "<body style=\"margin:0;font:16px 'WenQuanYi Micro Hei';background:#fff4d6\">"
               "<a id=\"scheme\" href=\"wydtest://open/x\" style=\"position:absolute;left:0;top:0;width:200px;"
               "height:40px;background:#b22;color:#fff\">wydtest 链接</a>"
               "<a id=\"blank\" href=\"" + site_ + "new\" target=\"_blank\" style=\"position:absolute;left:210px;"
               "top:0;width:200px;height:40px;background:#226;color:#fff\">新窗口</a>"
               "<div style=\"position:absolute;top:60px;left:10px\"><h2>欢迎来到 site.test</h2>"
               "<a id=\"evil\" href=\"" + evil_ + "\">evil.test</a> <a id=\"redirect\" href=\"/redirect\">跳转</a>"
               "<p>红桃 5h 5h 6h 6h</p></div></body></html>";
    }

    // Navigates and waits for the page's title.
    void Load(const std::string& url, const QString& title) {
        // The spy is set up before Navigate so that no signal is missed. The title is awaited as
        // well, since it tells which page finished.
        QSignalSpy finished(&view_, &QWebEngineView::loadFinished);
        view_.Navigate(url);
        ASSERT_TRUE(WaitUntil([&] { return !finished.isEmpty() && view_.title() == title; })) << url;
    }

    // Runs the action, waits for the browser to ask about the URL and to end the refused
    // load, and checks that the page stayed and the server never heard of the URL's host.
    void ExpectRefusedWithPageKept(const std::string& url, const std::function<void()>& action) {
        SCOPED_TRACE(url);
        QSignalSpy finished(&view_, &QWebEngineView::loadFinished);
        action();
        // Refused() may already be true from an earlier step with the same URL, so it is the fresh
        // spy that shows this action's load has ended.
        ASSERT_TRUE(WaitUntil([&] { return view_.Refused(QString::fromStdString(url)) && !finished.isEmpty(); }));
        EXPECT_EQ(view_.url().toString().toStdString(), site_);
        EXPECT_EQ(view_.title(), "Site page");
        // Covers every request since the fixture was built, so a test must not load that host
        // before calling this.
        EXPECT_FALSE(server_.WasAskedFor("evil.test"));
    }

    // Returns before the script has run; callers have to wait for its effect.
    void RunScript(const std::string& script) { view_.page()->runJavaScript(QString::fromStdString(script)); }

    testing_support::LoopbackHttpServer server_;
    testing_support::TempDir dir_;
    const std::string listFile_ = dir_.File("hosts.dat");
    std::string site_;
    std::string evil_;
    // Declared last and so destroyed first, while the server and the list file still exist.
    RecordingView view_;
};

TEST_F(HtmlViewTest, ListedHostLoadsAndEveryWayToAnUnlistedOneIsRefused) {
    Load(site_, "Site page");
    EXPECT_TRUE(server_.WasAskedFor("mail.site.test"));

    // The same URL is tried by a direct call, a link, a script and a redirect, because each can
    // start a navigation differently.
    ExpectRefusedWithPageKept(evil_, [&] { view_.Navigate(evil_); });
    ExpectRefusedWithPageKept(evil_, [&] { RunScript("document.getElementById('evil').click()"); });
    ExpectRefusedWithPageKept(evil_, [&] { RunScript("location.href = '" + evil_ + "'"); });
    ExpectRefusedWithPageKept(evil_, [&] { RunScript("document.getElementById('redirect').click()"); });
    // Proves that the click reached the redirect. Without this the last step could pass on a
    // refusal recorded by the steps before it.
    bool redirected = false;
    for (const testing_support::HttpRequestSeen& r : server_.Requests()) redirected |= r.target == "/redirect";
    EXPECT_TRUE(redirected);
}

TEST_F(HtmlViewTest, FramesOfUnlistedHostsAreRefusedToo) {
    // Another subdomain than the site page, allowed through its last two labels.
    const std::string framed = "http://www.site.test:" + std::to_string(server_.Port()) + "/framed";
    Load(framed, "Framed");
    ASSERT_TRUE(WaitUntil([&] { return view_.Refused(QString::fromStdString(evil_)); }));
    // The latest question must be the frame's: the outer page was allowed and only its iframe was
    // refused.
    EXPECT_FALSE(view_.seen.back().mainFrame);
    EXPECT_FALSE(server_.WasAskedFor("evil.test"));
}

TEST_F(HtmlViewTest, WithTheCheckOffAnyWebHostLoads) {
    view_.SetCheckHosts(false);
    Load(evil_, "Evil page");
    EXPECT_TRUE(server_.WasAskedFor("evil.test"));
}

TEST_F(HtmlViewTest, NoListKeyOrNoListFileRefusesEveryHost) {
    view_.SetHostListFile(dir_.File("missing.dat"));
    HostList list;
    EXPECT_EQ(view_.LoadHostList(list), 0);
    EXPECT_FALSE(view_.IsUrlAllowed(site_));
    EXPECT_TRUE(view_.IsUrlAllowed("javascript:void(0)"));

    // Has the file but no key, so it loads nothing.
    CHtmlCtrl keyless;
    keyless.SetHostListFile(listFile_);
    EXPECT_EQ(keyless.LoadHostList(list), 0);
    view_.SetHostListFile(listFile_);
    // Neither earlier load added anything to the list, so the one record gives 1.
    EXPECT_EQ(view_.LoadHostList(list), 1);
}

TEST_F(HtmlViewTest, LinkOfAnUnknownSchemeNeverReachesTheDesktopOpener) {
    // Records any wydtest URL handed on to the desktop, so an empty record at the end shows that
    // the link went nowhere.
    testing_support::UrlRecorder opener({"wydtest"});
    view_.SetCheckHosts(false);  // the scheme rule holds without the host check
    Load(site_, "Site page");

    QSignalSpy finished(&view_, &QWebEngineView::loadFinished);
    // A real click: only a user's gesture would let the browser hand the URL on.
    EXPECT_TRUE(ClickUntil(view_, {60, 20}, [&] { return view_.Refused("wydtest://open/x"); }));
    // Waits for the refused load to end before looking at the opener, so that a late hand-over
    // would still be noticed.
    EXPECT_TRUE(WaitUntil([&] { return !finished.isEmpty(); }));
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(view_.url().toString().toStdString(), site_);
}

TEST_F(HtmlViewTest, NewWindowRequestsAreOnlySignalled) {
    Load(site_, "Site page");
    // Counts the browser views of the whole application, so a window opened anywhere would raise
    // it above the fixture's own one.
    const auto views = [] {
        int count = 0;
        for (QWidget* widget : QApplication::allWidgets()) count += qobject_cast<QWebEngineView*>(widget) ? 1 : 0;
        return count;
    };
    QSignalSpy requests(&view_, &CFixHtmlView::NewWindowRequested);
    ASSERT_TRUE(ClickUntil(view_, {300, 20}, [&] { return !requests.isEmpty(); }));  // target=_blank
    // The click may have been repeated, so there can be several equal requests. The first belongs
    // to the link, and the script's request is looked for at the end.
    EXPECT_EQ(requests[0][0].toUrl().toString().toStdString(), site_ + "new");
    RunScript("window.open('" + site_ + "popup')");
    EXPECT_TRUE(WaitUntil([&] { return requests.last()[0].toUrl().toString().toStdString() == site_ + "popup"; }));
    EXPECT_EQ(views(), 1);  // no view was made for either
    EXPECT_EQ(view_.url().toString().toStdString(), site_);
}

TEST_F(HtmlViewTest, NavigateSendsHeaderLinesAndPostData) {
    const std::string posted = site_ + "posted";
    Load(site_, "Site page");
    QSignalSpy finished(&view_, &QWebEngineView::loadFinished);
    // Spaces around a header value are trimmed, and the empty line and the line without a colon
    // must not spoil the valid headers.
    view_.Navigate(posted, 0, "_top", "X-Wyd-One: 1\r\nX-Wyd-Two:  two words \r\n\r\nbroken line", "a=1&b=2");
    // The second post starts only after the first has loaded, which fixes the order of the two
    // requests compared below.
    ASSERT_TRUE(WaitUntil([&] { return view_.title() == "Posted"; }));
    // The length of 3 sends only "a=1" of the text; without a length the whole text goes out.
    view_.Navigate(posted, 0, nullptr, nullptr, "a=1&b=2", 3);
    std::vector<testing_support::HttpRequestSeen> asked;
    // The title is already "Posted" from the first load and cannot show the second, so the
    // server's requests are counted. The vector is refilled on each try to keep out duplicates.
    ASSERT_TRUE(WaitUntil([&] {
        asked.clear();
        for (const auto& r : server_.Requests())
            if (r.target == "/posted") asked.push_back(r);
        return asked.size() == 2;
    }));
    EXPECT_EQ(asked[0].method, "POST");
    EXPECT_EQ(asked[0].body, "a=1&b=2");
    EXPECT_EQ(asked[0].headers["x-wyd-one"], "1");
    EXPECT_EQ(asked[0].headers["x-wyd-two"], "two words");
    EXPECT_EQ(asked[1].body, "a=1");
}

TEST_F(HtmlViewTest, CreateFromStaticTakesThePlaceholdersPlaceAndId) {
    QWidget dialog;
    dialog.resize(460, 300);
    QPalette palette = dialog.palette();
    // A colour the page does not use, so a pixel tells the dialog from the view.
    palette.setColor(QPalette::Window, QColor(0xd8, 0xe4, 0xf0));
    dialog.setPalette(palette);
    dialog.setAutoFillBackground(true);
    auto* placeholder = new QLabel("placeholder", &dialog);
    placeholder->setGeometry(20, 30, 420, 250);
    platform::SetControlId(*placeholder, 1046);

    CHtmlCtrl elsewhere;
    // With no control of that id the call fails and leaves the view without a parent.
    EXPECT_FALSE(elsewhere.CreateFromStatic(999, dialog));
    EXPECT_EQ(elsewhere.parentWidget(), nullptr);

    view_.hide();
    ASSERT_TRUE(view_.CreateFromStatic(1046, dialog));
    EXPECT_EQ(view_.parentWidget(), &dialog);
    EXPECT_EQ(view_.geometry(), QRect(20, 30, 420, 250));
    EXPECT_EQ(platform::ControlId(view_), 1046);
    EXPECT_EQ(platform::FindControl(dialog, 1046), &view_);
    // The placeholder is gone, so its id now leads to the view alone.
    EXPECT_TRUE(dialog.findChildren<QLabel*>().isEmpty());

    dialog.show();
    Load(site_, "Site page");
    // The whole page is there once the browser has drawn both its background and the
    // red link in the top left corner.
    const QColor pageBackground(0xff, 0xf4, 0xd6), linkBox(0xbb, 0x22, 0x22);
    ASSERT_TRUE(WaitUntil([&] {
        const QImage frame = view_.grab().toImage();
        return frame.pixelColor(400, 200) == pageBackground && frame.pixelColor(3, 3) == linkBox;
    }));
    const QImage shot = testing_support::SaveScreenshot(dialog, "html_ctrl_site_page");
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(0xd8, 0xe4, 0xf0));
    // The same page point as above, moved by the view's position (20, 30) in the dialog.
    EXPECT_EQ(shot.pixelColor(20 + 400, 30 + 200), pageBackground);
    // A parent deletes its children, so without this the dialog would delete a member of the
    // fixture when the test ends.
    view_.setParent(nullptr);  // the fixture owns it
}

}  // namespace

