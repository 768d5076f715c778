// The machine facts: Ethernet addresses and the busy-cursor seam of blocking waits.
#include <gtest/gtest.h>

#include "platform/core/blocking_wait.h"
#include "platform/core/ethernet_addresses.h"

namespace {

TEST(EthernetAddresses, ListsOnlyEthernetInterfacesWithTheirWholeAddress) {
    const auto addresses = platform::ListEthernetAddresses();
    ASSERT_TRUE(addresses.has_value());
    for (const platform::HardwareAddress& address : *addresses) EXPECT_EQ(address.size(), 6u);
}

int shown = 0;

TEST(BlockingWait, RunsTheWorkInlineAndShowsTheCursorWhileItLasts) {
    platform::SetWaitCursorHooks({[] { ++shown; }, [] { --shown; }});
    {
        platform::ScopedWaitCursor outer;
        platform::ScopedWaitCursor inner;
        EXPECT_EQ(shown, 2);
        EXPECT_EQ(platform::RunBlocking([] { return shown * 10; }), 20);
    }
    EXPECT_EQ(shown, 0);
    platform::SetWaitCursorHooks({});
    platform::ScopedWaitCursor none;  // no hooks, nothing to call
    EXPECT_EQ(shown, 0);
}

}  // namespace
