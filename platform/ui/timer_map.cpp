#include "platform/ui/timer_map.h"

#include <algorithm>

namespace platform {

void TimerMap::Set(unsigned id, int periodMs) {
    Kill(id);
    const int qtId = owner_.startTimer(std::max(periodMs, kMinimumPeriodMs), Qt::PreciseTimer);
    if (qtId != 0) timers_[id] = qtId;
}

void TimerMap::Kill(unsigned id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    owner_.killTimer(it->second);
    timers_.erase(it);
}

void TimerMap::KillAll() {
    for (const auto& [id, qtId] : timers_) owner_.killTimer(qtId);
    timers_.clear();
}

std::optional<unsigned> TimerMap::IdOf(int qtTimerId) const {
    for (const auto& [id, qtId] : timers_)
        if (qtId == qtTimerId) return id;
    return std::nullopt;
}

}  // namespace platform
