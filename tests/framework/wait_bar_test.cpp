// The busy bar's colours, its painting by pixels and its timer.
#include <QApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "framework/wait_bar.h"
#include "support/ui_harness.h"

namespace {

using platform::Rgb;

TEST(WaitBarTest, PaintsOnlyItsBackgroundUntilItHasColours) {
    CWaitBar bar;
    bar.resize(62, 12);
    bar.Step();  // a tick before SetColors changes nothing either
    const QImage blank = testing_support::SaveScreenshot(bar, "wait_bar_no_colours");
    for (int x = 0; x < 62; x += 5) EXPECT_EQ(blank.pixel(x, 6), qRgb(255, 255, 255)) << x;

    bar.SetColors(Rgb(0, 0, 255), Rgb(255, 255, 255));
    bar.Step();
    const QImage painted = testing_support::SaveScreenshot(bar, "wait_bar_after_one_tick");
    // Six segments of 62 / 6 = 10 pixels, the last reaching the edge; one tick moved the peak to 4.
    const QRgb expected[] = {qRgb(170, 170, 255), qRgb(255, 255, 255), qRgb(170, 170, 255),
                             qRgb(85, 85, 255),   qRgb(0, 0, 255),     qRgb(85, 85, 255)};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(painted.pixel(i * 10, 0), expected[i]);
        EXPECT_EQ(painted.pixel(i * 10 + 9, 11), expected[i]);
    }
    EXPECT_EQ(painted.pixel(61, 6), expected[5]);
}

TEST(WaitBarTest, TimerOneDrivesTheAnimation) {
    CWaitBar bar;
    bar.resize(60, 10);
    bar.SetColors(Rgb(255, 0, 0), Rgb(0, 0, 0));
    bar.Start(200);
    bar.Start(0);  // set again: restarted, and at the 10 ms floor
    EXPECT_TRUE(bar.IsRunning());
    const QImage before = bar.grab().toImage();
    QElapsedTimer limit;
    limit.start();
    while (bar.grab().toImage() == before && limit.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_NE(bar.grab().toImage(), before);
    bar.Stop();
    EXPECT_FALSE(bar.IsRunning());
}

}  // namespace
