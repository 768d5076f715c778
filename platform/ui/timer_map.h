#pragma once
// Timers named by the program's own ids (1, 10, 100, 1005, ...) on a QObject. Setting an id
// that runs restarts it with the new period; periods below 10 ms run at 10 ms.
#include <QObject>

#include <map>
#include <optional>

namespace platform {

class TimerMap {
public:
    static constexpr int kMinimumPeriodMs = 10;

    explicit TimerMap(QObject& owner) : owner_(owner) {}
    ~TimerMap() { KillAll(); }
    TimerMap(const TimerMap&) = delete;
    TimerMap& operator=(const TimerMap&) = delete;

    void Set(unsigned id, int periodMs);
    void Kill(unsigned id);
    void KillAll();
    bool IsSet(unsigned id) const { return timers_.count(id) != 0; }
    // The period a running timer was set with (after the floor).
    std::optional<int> PeriodOf(unsigned id) const;

    // The program's id of a Qt timer event's id, if it is one of ours.
    std::optional<unsigned> IdOf(int qtTimerId) const;

private:
    QObject& owner_;
    struct Running {
        int qtId;
        int periodMs;
    };
    std::map<unsigned, Running> timers_;  // by our id
};

}  // namespace platform
