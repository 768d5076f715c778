#pragma once
// Event objects with manual or automatic reset and waits with a time-out.
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

inline constexpr uint32_t kInfinite = 0xFFFFFFFFu;

enum class EventReset { Manual, Automatic };

class Event {
public:
    explicit Event(EventReset mode, bool signalled = false);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void Reset();
    bool IsSet() const;

    // True when the event was (or became) signalled within the time-out.
    // An automatic-reset event is reset again by the wait that sees it.
    bool Wait(uint32_t timeoutMs);

private:
    const EventReset mode_;
    bool signalled_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
};

}  // namespace platform
