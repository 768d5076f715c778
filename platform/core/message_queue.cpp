/*
 * Keeps posted messages in order under one mutex and signals them in two ways: a condition
 * variable for waiting takers and an eventfd for pollers. The eventfd is written when the queue
 * stops being empty and read when it becomes empty, both under the mutex, so its state follows the
 * queue's. Code that adds or takes messages must keep that pairing.
 */
#include "platform/core/message_queue.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>

namespace platform {

MessageQueue::MessageQueue() : wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (wakeFd_ < 0) {
        std::perror("eventfd");
        std::abort();
    }
}

MessageQueue::~MessageQueue() {
    Close();
    ::close(wakeFd_);
}

// Fallback for ports without a batch of their own: posts one by one and stops at the first
// refusal.
size_t MessagePort::PostMany(const Message* messages, size_t count) {
    size_t posted = 0;
    while (posted < count && Post(messages[posted].id, messages[posted].wParam, messages[posted].lParam)) ++posted;
    return posted;
}

bool MessageQueue::Post(uint32_t id, uintptr_t wParam, intptr_t lParam) {
    const Message message{id, wParam, lParam};
    return PostMany(&message, 1) == 1;
}

size_t MessageQueue::PostMany(const Message* messages, size_t count) {
    if (count == 0) return 0;
    {
        std::lock_guard lock(mutex_);
        if (closed_) return 0;
        // Later messages find the eventfd already readable, so a batch of three into an empty
        // queue costs one write.
        if (queue_.empty()) {
            const uint64_t one = 1;
            [[maybe_unused]] ssize_t n = ::write(wakeFd_, &one, sizeof one);
        }
        queue_.insert(queue_.end(), messages, messages + count);
    }
    posted_.notify_one();
    return count;
}

bool MessageQueue::TakeLocked(Message& out) {
    if (queue_.empty()) return false;
    out = queue_.front();
    queue_.pop_front();
    if (queue_.empty()) {
        // Reading resets the eventfd's counter to zero, so WakeFd() stops being readable.
        uint64_t count;
        [[maybe_unused]] ssize_t n = ::read(wakeFd_, &count, sizeof count);
    }
    return true;
}

bool MessageQueue::TryTake(Message& out) {
    std::lock_guard lock(mutex_);
    return TakeLocked(out);
}

void MessageQueue::WaitLocked(std::unique_lock<std::mutex>& lock, uint32_t timeoutMs) {
    // Closing also ends the wait; the queue is then empty and the caller gets false before the
    // time-out.
    auto ready = [this] { return !queue_.empty() || closed_; };
    if (timeoutMs == kInfinite)
        posted_.wait(lock, ready);
    else
        posted_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
}

bool MessageQueue::Wait(Message& out, uint32_t timeoutMs) {
    std::unique_lock lock(mutex_);
    WaitLocked(lock, timeoutMs);
    return TakeLocked(out);
}

bool MessageQueue::WaitAll(std::vector<Message>& out, uint32_t timeoutMs) {
    out.clear();
    std::unique_lock lock(mutex_);
    WaitLocked(lock, timeoutMs);
    if (queue_.empty()) return false;
    out.assign(queue_.begin(), queue_.end());
    queue_.clear();
    uint64_t count;
    [[maybe_unused]] ssize_t n = ::read(wakeFd_, &count, sizeof count);
    return true;
}

size_t MessageQueue::Size() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void MessageQueue::SetDiscard(DiscardFn discard) {
    std::lock_guard lock(mutex_);
    discard_ = std::move(discard);
}

void MessageQueue::Close() {
    std::deque<Message> left;
    DiscardFn discard;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        // Taking the messages out under the lock means a second Close, such as the destructor's,
        // finds none to discard again.
        left.swap(queue_);
        discard = discard_;
        uint64_t count;
        // The eventfd is non-blocking, so this returns at once even when the queue was already
        // empty.
        [[maybe_unused]] ssize_t n = ::read(wakeFd_, &count, sizeof count);
    }
    posted_.notify_all();
    // Runs after the lock is released, so the discard function may call back into the queue.
    if (discard)
        for (const Message& m : left) discard(m);
}

}  // namespace platform
