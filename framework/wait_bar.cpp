/*
 * Draws the busy bar and moves it by timer: a tick turns the colours one place and repaints at
 * once. SetColors may be called while the timer runs, and starts the pattern afresh.
 */
#include "framework/wait_bar.h"

#include <QPainter>
#include <QTimerEvent>

#include "platform/ui/color.h"

CWaitBar::CWaitBar(QWidget* parent) : QWidget(parent) {}

void CWaitBar::SetColors(platform::ColorRef foreground, platform::ColorRef background) {
    background_ = background;
    colors_.emplace(foreground, background);
    update();
}

void CWaitBar::Start(int periodMs) { timers_.Set(kTimerId, periodMs); }

void CWaitBar::Stop() { timers_.Kill(kTimerId); }

void CWaitBar::Step() {
    if (colors_) colors_->Rotate();
    repaint();  // at once, also while the UI thread waits
}

void CWaitBar::timerEvent(QTimerEvent* event) {
    if (timers_.IdOf(event->timerId()) == kTimerId) Step();
}

void CWaitBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), platform::ToQColor(background_));
    if (!colors_) return;
    // The division drops a remainder, which the last segment takes up: at width 100 five segments
    // are 16 wide and the sixth runs from 80 to 100.
    const int segmentWidth = width() / WaitBarColors::kSegments;
    for (int i = 0; i < WaitBarColors::kSegments; ++i) {
        const int left = i * segmentWidth;
        const int right = i + 1 == WaitBarColors::kSegments ? width() : left + segmentWidth;
        painter.fillRect(QRect(left, 0, right - left, height()), platform::ToQColor(colors_->Segments()[i]));
    }
}
