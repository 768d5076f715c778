/*
 * Checks a queue that threads post to and one reader empties, by polling or by a blocking wait.
 * Its wake descriptor is readable while messages are waiting, which lets a poll loop watch the
 * queue. Closing refuses further posts and ends waits at once, and messages still inside go to the
 * discard function instead of a reader.
 */
#include "platform/core/message_queue.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <thread>
#include <vector>

namespace {

using platform::Message;
using platform::MessageQueue;

// The zero time-out makes poll report the present state without waiting.
bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

TEST(MessageQueue, DeliversInOrderAndWakeFdFollowsTheContents) {
    MessageQueue queue;
    EXPECT_FALSE(Readable(queue.WakeFd()));
    ASSERT_TRUE(queue.Post(1, 10, -10));
    ASSERT_TRUE(queue.Post(2, 20, -20));
    EXPECT_TRUE(Readable(queue.WakeFd()));

    Message m;
    ASSERT_TRUE(queue.TryTake(m));
    EXPECT_EQ(m.id, 1u);
    EXPECT_EQ(m.wParam, 10u);
    EXPECT_EQ(m.lParam, -10);
    // One message is still queued, so a single take must not clear the descriptor; it falls silent
    // with the last one.
    EXPECT_TRUE(Readable(queue.WakeFd()));
    ASSERT_TRUE(queue.Wait(m, 0));
    EXPECT_EQ(m.id, 2u);
    EXPECT_FALSE(Readable(queue.WakeFd()));
    EXPECT_FALSE(queue.TryTake(m));
}

TEST(MessageQueue, WaitTimesOutAndWakesForAPost) {
    MessageQueue queue;
    Message m;
    EXPECT_FALSE(queue.Wait(m, 20));
    std::thread poster([&] { queue.Post(7, 0, 0); });
    EXPECT_TRUE(queue.Wait(m, platform::kInfinite));
    EXPECT_EQ(m.id, 7u);
    poster.join();
}

TEST(MessageQueue, ClosingHandsLeftMessagesToTheDiscardAndRefusesPosts) {
    // Declared outside the block because the discard function writes to it and must find it alive
    // until the queue is gone.
    std::vector<uint32_t> discarded;
    {
        MessageQueue queue;
        queue.SetDiscard([&](const Message& m) { discarded.push_back(m.id); });
        queue.Post(1, 0, 0);
        queue.Post(2, 0, 0);
        queue.Close();
        EXPECT_FALSE(queue.Post(3, 0, 0));
        Message m;
        EXPECT_FALSE(queue.Wait(m, platform::kInfinite));  // a closed queue never blocks
    }
    EXPECT_EQ(discarded, (std::vector<uint32_t>{1, 2}));
}

TEST(MessageQueue, ManyPostersLoseNothing) {
    MessageQueue queue;
    constexpr int kThreads = 4, kEach = 2000;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t] {
            // The id carries the poster's number and wParam its running count. Posters may
            // interleave freely, yet next[m.id] can check each one's order across the 8000
            // messages.
            for (int i = 0; i < kEach; ++i) queue.Post(static_cast<uint32_t>(t), static_cast<uintptr_t>(i), 0);
        });
    std::vector<int> next(kThreads, 0);
    Message m;
    for (int got = 0; got < kThreads * kEach; ++got) {
        ASSERT_TRUE(queue.Wait(m, 5000));
        EXPECT_EQ(m.wParam, static_cast<uintptr_t>(next[m.id]++)) << "one poster's messages stay in order";
    }
    for (auto& p : posters) p.join();
    EXPECT_EQ(queue.Size(), 0u);
}

}  // namespace
