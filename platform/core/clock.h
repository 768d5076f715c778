#pragma once
// Tick counts, sleeping and the local wall-clock time.
#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start; wraps around after about 49.7 days.
uint32_t TickCount();

void SleepMs(uint32_t ms);

struct LocalTime {
    int year = 0;    // e.g. 2026
    int month = 0;   // 1..12
    int day = 0;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int weekday = 0;  // 0 is Sunday
};

LocalTime LocalNow();

}  // namespace platform
