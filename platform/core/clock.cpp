/*
 * Reads the steady clock for tick counts and the system clock for calendar time, so setting the
 * computer's time moves LocalNow but not TickCount.
 */
#include "platform/core/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {

uint32_t TickCount() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // The cast keeps the low 32 bits; an unsigned difference stays right across the wrap: 5 -
    // 0xFFFFFFFB is 10.
    return static_cast<uint32_t>(ms);
}

void SleepMs(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

LocalTime LocalNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    LocalTime t;
    t.year = parts.tm_year + 1900;
    t.month = parts.tm_mon + 1;
    t.day = parts.tm_mday;
    t.hour = parts.tm_hour;
    t.minute = parts.tm_min;
    t.second = parts.tm_sec;
    // Taken from the same now as the seconds, so both belong to one moment.
    t.millisecond = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    t.weekday = parts.tm_wday;
    return t;
}

}  // namespace platform
