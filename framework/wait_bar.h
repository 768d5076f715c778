#pragma once
// The comm dialog's animated busy bar: six coloured segments that move one place on
// every tick of timer 1.
#include <QWidget>

#include <optional>

#include "framework/wait_bar_colors.h"
#include "platform/ui/timer_map.h"

class CWaitBar : public QWidget {
public:
    static constexpr unsigned kTimerId = 1;

    explicit CWaitBar(QWidget* parent = nullptr);

    void SetColors(platform::ColorRef foreground, platform::ColorRef background);
    // (Re)starts the animation with the period; below 10 ms it runs at 10.
    void Start(int periodMs);
    void Stop();
    bool IsRunning() const { return timers_.IsSet(kTimerId); }
    // One tick of the animation, as timer 1 gives it.
    void Step();

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    platform::ColorRef background_ = platform::Rgb(255, 255, 255);
    std::optional<WaitBarColors> colors_;  // none until SetColors: only the background shows
    platform::TimerMap timers_{*this};
};
