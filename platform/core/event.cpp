/*
 * Builds a waitable flag from a mutex, a condition variable and a bool: Set raises it, and Wait
 * blocks until it is up or the time runs out.
 */
#include "platform/core/event.h"

#include <chrono>

namespace platform {

Event::Event(EventReset mode, bool signalled) : mode_(mode), signalled_(signalled) {}

void Event::Set() {
    {
        std::lock_guard lock(mutex_);
        signalled_ = true;
    }
    if (mode_ == EventReset::Manual)
        changed_.notify_all();
    else
        changed_.notify_one();
}

void Event::Reset() {
    std::lock_guard lock(mutex_);
    signalled_ = false;
}

bool Event::IsSet() const {
    std::lock_guard lock(mutex_);
    return signalled_;
}

bool Event::Wait(uint32_t timeoutMs) {
    std::unique_lock lock(mutex_);
    auto isSet = [this] { return signalled_; };
    if (timeoutMs == kInfinite)
        changed_.wait(lock, isSet);
    else if (!changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), isSet))
        return false;
    // Still under the lock, so one Set lets a single waiter through; two Sets before a wait also
    // count as one.
    if (mode_ == EventReset::Automatic) signalled_ = false;
    return true;
}

}  // namespace platform
