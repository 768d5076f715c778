// A popup on a real X screen (the test starts itself again under xvfb-run), where the
// popup rises and the whole screen is grabbed.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "controls/slide_popup_dlg.h"
#include "support/ui_harness.h"
#include "support/xvfb_run.h"
#include "tests/controls/ui_pixels.h"

namespace {

constexpr char kOnScreen[] = "WYD_POPUP_ON_SCREEN";
// The outer run passes this limit to RunAgainUnderXvfb for the inner one. It has to stay above the
// 10000 ms that the inner run may spend waiting for the window to be exposed.
constexpr int kChildLimitMs = 60000;
const platform::ColorRef kTeal = 0x808000;

// Runs in the inner process only. A failed ASSERT leaves just this function, which is why the
// caller returns right after it.
void RisesOnTheScreen() {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->geometry(), QRect(0, 0, 1024, 768));
    auto* popup = new CSlidePopupDlg;  // the work area of the real screen
    // With the same colour at both ends the gradient is flat, so pixels at any height can be
    // compared exactly.
    popup->SetTopColor(kTeal);
    popup->SetBottomColor(kTeal);
    auto* text = new QLabel(QString::fromUtf8("玩家甲\n请求看牌"), popup);
    text->move(16, 14);
    ASSERT_TRUE(popup->CreateAndShow(148, nullptr));
    // 23 ticks lift the popup 5 pixels each to 115; the 24th moves nothing and begins the stay.
    for (int tick = 0; tick < 24; ++tick) popup->OnTimer(IDT_POPUP_SLIDE);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup, 10000));
    popup->repaint();
    QCoreApplication::processEvents();

    const QImage shot = screen->grabWindow(0).toImage();
    testing_support::SaveScreenshot(shot, "popup_on_screen");
    using testing_support::PixelAt;
    // QRect::bottom() is the last row inside the area, so bottom - 114 is the popup's top row.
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
    // The variable marks the inner run; without this branch each run would start another.
    if (qEnvironmentVariableIsSet(kOnScreen)) {
        RisesOnTheScreen();
        return;
    }
    if (!testing_support::CanRunUnderXvfb())
        GTEST_SKIP() << "xvfb-run is not installed: no real screen to show the popup on";
    testing_support::RunAgainUnderXvfb(kOnScreen, "PopupOnScreenTest.*", kChildLimitMs);
}

}  // namespace
