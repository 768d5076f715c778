// The desktop's URL opener: pages open a moment later and only web addresses reach the
// browser; the main window hears of every request once, opened or not.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

#include "framework/desktop_url_opener.h"
#include "framework/frame_messages.h"
#include "queue_frame.h"
#include "support/url_recorder.h"

namespace {

TEST(DesktopUrlOpenerTest, OnlyWebAddressesOpenAndTheWindowHearsOfEach) {
    testing_support::UrlRecorder browser({"http", "https", "file", "javascript", "mailto"});
    framework_test::QueueFrame frame;
    DesktopUrlOpener opener;
    const char* urls[] = {"http://www.example/page?uid=1001&sign=s", "https://www.example/", "file:///etc/passwd",
                          "javascript:alert(1)", "mailto:a@example", "no address at all"};
    for (const char* url : urls) opener.OpenLater(std::make_unique<UrlOpenRequest>(UrlOpenRequest{frame.GetWindowId(), url}));
    EXPECT_TRUE(browser.opened.isEmpty());  // not at once: after what the UI thread is doing
    QCoreApplication::processEvents();
    EXPECT_EQ(browser.opened, (QStringList{"http://www.example/page?uid=1001&sign=s", "https://www.example/"}));
    int told = 0;
    platform::Message message;
    while (frame.Queue().TryTake(message)) {
        EXPECT_EQ(message.id, WM_URL_OPENED);
        EXPECT_EQ(reinterpret_cast<UrlOpenRequest*>(message.wParam)->url, urls[told]);
        DiscardUrlOpened(message);
        ++told;
    }
    EXPECT_EQ(told, 6);
}

}  // namespace
