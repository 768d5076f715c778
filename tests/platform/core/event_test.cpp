/*
 * Checks that a manual event stays set through waits until Reset, that an automatic one is used up
 * by the first successful wait, and that a wait wakes across threads.
 */
#include "platform/core/event.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using platform::Event;
using platform::EventReset;

TEST(Event, ManualResetStaysSignalledForEveryWaiter) {
    Event event(EventReset::Manual);
    EXPECT_FALSE(event.Wait(0));
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Wait(0));
    event.Reset();
    EXPECT_FALSE(event.Wait(10));
}

TEST(Event, AutomaticResetReleasesOneWait) {
    Event event(EventReset::Automatic, true);
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0));
    EXPECT_FALSE(event.IsSet());
}

TEST(Event, WaitWakesWhenAnotherThreadSets) {
    Event event(EventReset::Automatic);
    std::thread setter([&] { event.Set(); });
    // Passes whether the setter runs before or after the wait begins, because the event stays set
    // until a wait takes it.
    EXPECT_TRUE(event.Wait(platform::kInfinite));
    setter.join();
}

}  // namespace
