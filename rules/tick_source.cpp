/*
 * Supplies the default tick source, one shared object reading the platform's tick count.
 */
#include "rules/tick_source.h"

#include "platform/core/clock.h"

uint32_t CSystemTicks::Now() { return platform::TickCount(); }

CTickSource& DefaultTicks() {
    // Built on the first call, so other static objects may already use it while they are
    // constructed.
    static CSystemTicks ticks;
    return ticks;
}
