// A popup on a real X screen: the test starts itself again under xvfb-run (a 1024 x 768
// virtual screen, the xcb platform), where the popup rises and the whole screen is grabbed.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include "controls/slide_popup_dlg.h"
#include "support/ui_harness.h"
#include "tests/controls/ui_pixels.h"

namespace {

constexpr char kOnScreen[] = "WYD_POPUP_ON_SCREEN";
constexpr int kChildLimitMs = 60000;
const platform::ColorRef kTeal = 0x808000;

void RisesOnTheScreen() {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->geometry(), QRect(0, 0, 1024, 768));
    auto* popup = new CSlidePopupDlg;  // the work area of the real screen
    popup->SetTopColor(kTeal);
    popup->SetBottomColor(kTeal);
    auto* text = new QLabel(QString::fromUtf8("玩家甲\n请求看牌"), popup);
    text->move(16, 14);
    ASSERT_TRUE(popup->CreateAndShow(148, nullptr));
    for (int tick = 0; tick < 24; ++tick) popup->OnTimer(IDT_POPUP_SLIDE);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup, 10000));
    popup->repaint();
    QCoreApplication::processEvents();

    const QImage shot = screen->grabWindow(0).toImage();
    testing_support::SaveScreenshot(shot, "popup_on_screen");
    using testing_support::PixelAt;
    const int bottom = screen->availableGeometry().bottom();
    EXPECT_EQ(PixelAt(shot, 774, bottom), kTeal);
    EXPECT_EQ(PixelAt(shot, 1013, bottom - 114), kTeal);  // 115 pixels up
    EXPECT_NE(PixelAt(shot, 773, bottom), kTeal);
    EXPECT_NE(PixelAt(shot, 1014, bottom), kTeal);
    EXPECT_NE(PixelAt(shot, 900, bottom - 115), kTeal);
    EXPECT_FALSE(popup->isActiveWindow());  // shown without taking the focus
    popup->close();
}

TEST(PopupOnScreenTest, RisesAtTheBottomRightOfTheWholeScreen) {
    if (qEnvironmentVariableIsSet(kOnScreen)) {
        RisesOnTheScreen();
        return;
    }
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfbRun.isEmpty()) GTEST_SKIP() << "xvfb-run is not installed: no real screen to show the popup on";

    // xvfb-run -a can lose the race for a display number to another run starting at the same
    // moment; it then says so and a second try takes the next number.
    std::string output;
    for (int attempt = 0; attempt < 3; ++attempt) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QString::fromLatin1(kOnScreen), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.setChildProcessModifier([] { setsid(); });  // its own group, so a stop reaches Xvfb too
        child.start(xvfbRun, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1024x768x24"),
                              QCoreApplication::applicationFilePath(),
                              QStringLiteral("--gtest_filter=PopupOnScreenTest.*")});
        ASSERT_TRUE(child.waitForStarted(10000)) << child.errorString().toStdString();
        if (!child.waitForFinished(kChildLimitMs)) {
            ::kill(-static_cast<pid_t>(child.processId()), SIGKILL);
            child.waitForFinished(5000);
            FAIL() << "the test under xvfb-run did not end within " << kChildLimitMs / 1000 << " s";
        }
        output = child.readAll().toStdString();
        if (output.find("Xvfb failed to start") != std::string::npos) continue;
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(child.exitCode(), 0) << output;
        EXPECT_EQ(output.find("[  SKIPPED ]"), std::string::npos) << output;
        return;
    }
    FAIL() << output;
}

}  // namespace
