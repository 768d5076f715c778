/*
 * Maps the program's timer ids to the ids Qt hands out for the owner's timers. The owner receives
 * the timer events and uses IdOf to translate them back.
 */
#include "platform/ui/timer_map.h"

#include <algorithm>

namespace platform {

void TimerMap::Set(unsigned id, int periodMs) {
    // Without this the old Qt timer would keep firing with no entry left to stop it by.
    Kill(id);
    const int period = std::max(periodMs, kMinimumPeriodMs);
    const int qtId = owner_.startTimer(period, Qt::PreciseTimer);
    // startTimer returns 0 on failure; the id then counts as not set.
    if (qtId != 0) timers_[id] = {qtId, period};
}

void TimerMap::Kill(unsigned id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    owner_.killTimer(it->second.qtId);
    timers_.erase(it);
}

void TimerMap::KillAll() {
    for (const auto& [id, timer] : timers_) owner_.killTimer(timer.qtId);
    timers_.clear();
}

std::optional<unsigned> TimerMap::IdOf(int qtTimerId) const {
    for (const auto& [id, timer] : timers_)
        if (timer.qtId == qtTimerId) return id;
    return std::nullopt;
}

std::optional<int> TimerMap::PeriodOf(unsigned id) const {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return std::nullopt;
    return it->second.periodMs;
}

}  // namespace platform
