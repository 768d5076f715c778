#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/ui/timer_map.h"

namespace {

// A QObject that records which of the program's timer ids fire.
class TimerOwner : public QObject {
public:
    platform::TimerMap timers{*this};
    std::vector<unsigned> fired;

protected:
    void timerEvent(QTimerEvent* event) override {
        if (auto id = timers.IdOf(event->timerId())) fired.push_back(*id);
    }
};

void RunEventsUntil(const std::function<bool()>& done) {
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

TEST(TimerMapTest, EachIdFiresUnderItsOwnName) {
    TimerOwner owner;
    owner.timers.Set(1005, 10);
    RunEventsUntil([&] { return !owner.fired.empty(); });
    ASSERT_FALSE(owner.fired.empty());
    EXPECT_EQ(owner.fired.front(), 1005u);
}

TEST(TimerMapTest, SettingAgainRestartsOneTimerAndKillStopsIt) {
    TimerOwner owner;
    owner.timers.Set(1, 1000);
    owner.timers.Set(1, 1000);
    EXPECT_TRUE(owner.timers.IsSet(1));
    owner.timers.Kill(1);
    EXPECT_FALSE(owner.timers.IsSet(1));
    owner.timers.Kill(1);  // a second kill is harmless
    owner.timers.Set(2, 0);  // below the minimum: runs at 10 ms, never as a busy zero timer
    RunEventsUntil([&] { return owner.fired.size() >= 2; });
    EXPECT_EQ(owner.fired, (std::vector<unsigned>{2, 2}));
}

}  // namespace
