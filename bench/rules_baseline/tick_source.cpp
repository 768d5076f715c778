/*
 * Provides the system clock as one shared object, created on the first DefaultTicks call.
 */
#include "bench/rules_baseline/tick_source.h"

#include "platform/core/clock.h"

namespace rules_baseline {

uint32_t CSystemTicks::Now() { return platform::TickCount(); }

CTickSource& DefaultTicks() {
    static CSystemTicks ticks;
    return ticks;
}

}  // namespace rules_baseline
