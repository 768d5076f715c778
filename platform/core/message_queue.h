#pragma once
// Thread message queues and the port through which deliveries reach an owner.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>
#include <mutex>

#include "platform/core/event.h"

namespace platform {

struct Message {
    uint32_t id = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// Whatever can receive posted (msg, wParam, lParam) triples: a thread's queue or a
// window adapter. A receiver that accepts a message takes ownership of any block
// it carries; when Post answers false the sender still owns it.
class MessagePort {
public:
    virtual ~MessagePort() = default;
    virtual bool Post(uint32_t id, uintptr_t wParam, intptr_t lParam) = 0;
    // Posts the messages in order and answers how many were taken: a refused one ends
    // the batch, and it and those after it stay the sender's. A receiver may wake its
    // reader once for the whole batch.
    virtual size_t PostMany(const Message* messages, size_t count);
};

// The queue of one thread. Any thread may post; the owner takes messages in order,
// waiting with a time-out or polling WakeFd(), which is readable while the queue
// holds messages.
class MessageQueue final : public MessagePort {
public:
    // Called for every message still queued when the queue is closed or destroyed,
    // so blocks carried by undelivered messages can be freed.
    using DiscardFn = std::function<void(const Message&)>;

    MessageQueue();
    ~MessageQueue() override;
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    bool Post(uint32_t id, uintptr_t wParam, intptr_t lParam) override;
    size_t PostMany(const Message* messages, size_t count) override;

    bool TryTake(Message& out);
    bool Wait(Message& out, uint32_t timeoutMs);
    // Waits up to the time-out for a message, then takes every message queued, in order,
    // into out (emptied first). False when nothing came.
    bool WaitAll(std::vector<Message>& out, uint32_t timeoutMs);

    int WakeFd() const { return wakeFd_; }
    size_t Size() const;

    void SetDiscard(DiscardFn discard);
    // Refuses further posts and discards what is queued.
    void Close();

private:
    bool TakeLocked(Message& out);
    void WaitLocked(std::unique_lock<std::mutex>& lock, uint32_t timeoutMs);

    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<Message> queue_;
    DiscardFn discard_;
    bool closed_ = false;
    int wakeFd_ = -1;
};

}  // namespace platform
