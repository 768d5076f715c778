/*
 * Checks the random source, the clocks and the OS version report against fixed bit patterns, loose
 * bounds and the C library's own answer. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <set>

#include "platform/core/clock.h"
#include "platform/core/os_version.h"
#include "platform/core/random.h"

namespace {

TEST(Random, UuidsAreVersionFourAndDistinct) {
    std::set<platform::Uuid> seen;
    for (int i = 0; i < 100; ++i) {
        platform::Uuid id;
        ASSERT_TRUE(platform::CreateRandomUuid(id));
        // The version is the high half of byte 6 and the variant is the top two bits of byte 8.
        // Bytes 0x4A and 0x9F pass, giving 4 and 0x80.
        EXPECT_EQ(id[6] >> 4, 4);
        EXPECT_EQ(id[8] & 0xC0, 0x80);
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST(Random, SystemRandomFillsLargeBlocks) {
    std::vector<unsigned char> bytes(100000, 0);
    ASSERT_TRUE(platform::FillSystemRandom(bytes.data(), bytes.size()));
    size_t zeros = 0;
    for (unsigned char b : bytes) zeros += b == 0;
    // A fill that stopped after 256 bytes would leave about 99,700 zeros and fail here.
    EXPECT_LT(zeros, 1000u);  // about 390 expected
}

TEST(Clock, TicksAdvanceAcrossASleep) {
    const uint32_t before = platform::TickCount();
    platform::SleepMs(20);
    EXPECT_GE(platform::TickCount() - before, 20u);
}

TEST(Clock, LocalTimeAgreesWithTheCLibrary) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    const platform::LocalTime t = platform::LocalNow();
    EXPECT_EQ(t.year, parts.tm_year + 1900);
    EXPECT_EQ(t.month, parts.tm_mon + 1);
    EXPECT_GE(t.millisecond, 0);
    EXPECT_LT(t.millisecond, 1000);
}

TEST(OsVersion, ThisMachineReportsAnNt10Workstation) {
    const platform::OsVersionReport report = platform::QueryOsVersion();
    // The assertion ends the test when the report is empty, so the dereferences below always have
    // a value.
    ASSERT_TRUE(report.native);
    EXPECT_EQ(report.native->platformId, platform::kPlatformNt);
    EXPECT_EQ(report.native->major, 10u);
    EXPECT_EQ(report.productType, platform::kProductWorkstation);
}

}  // namespace
