// The comm dialog: its skin background or the button face, its texts by message, keys and
// closing that leave it open, the hide timer, and the busy bar ticking while the UI
// thread waits.
#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "framework/comm_dialog.h"
#include "framework/comm_thread.h"
#include "framework/frame_messages.h"
#include "framework/wait_bar_colors.h"
#include "platform/core/blocking_wait.h"
#include "platform/ui/color.h"
#include "platform/ui/system_colors.h"
#include "platform/ui/ui_wait.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"

namespace {

// WYD_SKINS_DIR comes from the build, so the tests read the skin from that folder wherever they
// are run.
const std::string kSkin1 = std::string(WYD_SKINS_DIR) + "/skin1/skin.ini";

// Writes a skin that has a name and nothing else, so the dialog finds no background in it. The
// stream is a temporary that closes at the end of its statement, so the file is complete before
// its path is returned.
std::string PlainSkin(const testing_support::TempDir& dir) {
    std::ofstream(dir.File("skin.ini")) << "[SKIN]\nName=plain\n";
    return dir.File("skin.ini");
}

// Sends a message the way other threads do, then delivers it at once, so that a test can check the
// dialog on its next line. The text goes as a raw pointer that the tests do not free afterwards; a
// null one hides the dialog.
void Post(CGameCommDialog& dialog, uint32_t message, const std::string* text, int seconds) {
    dialog.Port()->Post(message, reinterpret_cast<uintptr_t>(text), seconds);
    QApplication::sendPostedEvents();
}

TEST(CommDialogTest, TheSkinsBackgroundUnderTheTextOverTheBusyBar) {
    CGameCommDialog dialog(kSkin1);
    Post(dialog, WM_COMM_STATUSTEXT, new std::string("正在连接游戏服务器......"), 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.HasBackground());
    EXPECT_EQ(dialog.Text(), QString::fromUtf8("正在连接游戏服务器......"));
    const QImage shot = testing_support::SaveScreenshot(dialog, "comm_dialog_skin1");
    // Under the text the skin's picture must show, so this pixel may not have the plain button
    // face's colour.
    EXPECT_NE(shot.pixel(2, 2), platform::ToQColor(platform::GetSysColor(platform::COLOR_BTNFACE)).rgb());
}

TEST(CommDialogTest, WithoutCommDlgBKTheButtonFaceAndTheDefaultBarColours) {
    testing_support::TempDir dir;
    CGameCommDialog dialog(PlainSkin(dir));
    Post(dialog, WM_COMM_STATUSTEXT, new std::string("无法连接游戏服务器，请稍后再试。"), 0);
    EXPECT_FALSE(dialog.HasBackground());
    const QImage shot = testing_support::SaveScreenshot(dialog, "comm_dialog_plain");
    EXPECT_EQ(shot.pixel(2, 2), platform::ToQColor(platform::GetSysColor(platform::COLOR_BTNFACE)).rgb());
    const QImage bar = dialog.BusyBar().grab().toImage();
    // Works out the segments from the dialog's two default colours, so the check below does not
    // repeat any colour value.
    const WaitBarColors colours(CGameCommDialog::kDefaultBarForeground, CGameCommDialog::kDefaultBarBackground);
    EXPECT_EQ(bar.pixel(1, 1), platform::ToQColor(colours.Segments()[0]).rgb());

    Post(dialog, WM_SKIN_CHANGE, new std::string(kSkin1), 0);  // the frame's skin switch
    // The dialog was built with the plain skin, so the background can only come from the path in
    // this message.
    EXPECT_TRUE(dialog.HasBackground());
}

TEST(CommDialogTest, EnterEscapeAndClosingLeaveItOpen) {
    CGameCommDialog dialog(kSkin1);
    dialog.SetText("请稍候", 0);
    // Return and Enter are separate keys in Qt, the main one and the keypad's, so both are tried.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        QTest::keyClick(&dialog, key);
        EXPECT_TRUE(dialog.isVisible());
    }
    // A close request must be refused as well; only a message without a text takes the dialog
    // away.
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    Post(dialog, WM_COMM_STATUSTEXT, nullptr, 0);  // no text hides it
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.BusyBar().IsRunning());
}

TEST(CommDialogTest, ThreeSecondsHideItAndALaterTextShowsItUntilHidden) {
    CGameCommDialog dialog(kSkin1);
    Post(dialog, WM_COMM_STATUSTEXT, new std::string("甲已经退出,游戏结束。"), 3);
    // The message gives seconds and the timer counts milliseconds, so 3 becomes 3000.
    EXPECT_EQ(dialog.HideTimerPeriod(), 3000);
    EXPECT_TRUE(dialog.BusyBar().IsRunning());
    // Called directly, so that the test does not wait three seconds.
    dialog.OnHideTimer();  // what the timer's expiry does
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.HideTimerPeriod());
    Post(dialog, WM_COMM_STATUSTEXT, new std::string("again"), 0);
    EXPECT_TRUE(dialog.isVisible());
    // Zero seconds sets no timer, so the text stays until something hides it.
    EXPECT_FALSE(dialog.HideTimerPeriod());
}

// Counts the bar's paints, which happen on the UI thread.
class PaintCounter : public QObject {
public:
    // Atomic because the UI thread writes it while the waiting work reads it from another thread.
    // The load and store in the filter are enough for counting, as paints come from one thread
    // only.
    std::atomic<int> paints{0};

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) paints = paints + 1;
        // False lets the event go on to the bar, which still has to paint.
        return false;
    }
};

TEST(CommDialogTest, TheBusyBarTicksWhileTheUiThreadWaits) {
    platform::InstallUiWait();
    CGameCommDialog dialog(kSkin1);
    dialog.SetText("正在连接游戏服务器......", 0);
    // Gets the first paints out of the way before the counter is installed, so that those counted
    // come from the ticks.
    QApplication::processEvents();
    PaintCounter counter;
    dialog.BusyBar().installEventFilter(&counter);
    // Three ticks take about 600 ms; the limit of 5 seconds makes a bar that stands still fail the
    // test and not hang it.
    const bool ticked = platform::RunBlocking([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (counter.paints < 3 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return counter.paints >= 3;  // three ticks of 200 ms, painted at once
    });
    EXPECT_TRUE(ticked);
    testing_support::SaveScreenshot(dialog, "comm_dialog_while_waiting");
    // The runner is global to the process, so it is taken out again for the tests that follow.
    platform::SetBlockingRunner(nullptr);
}

}  // namespace
