/*
 * Checks how the version numbers Windows reports become one set of flags, a product type such as
 * workstation or server joined with a flag for the release. ComputeOsVersionFlags works on a
 * report that the test fills in, so releases can be tried without running them, while
 * GetOsVersionFlags asks the machine itself. A report may hold native, extended and plain numbers,
 * and the tests settle which of them count.
 */
#include "net/wyd_os_version.h"

#include <gtest/gtest.h>

namespace {

using platform::OsVersionReport;
using platform::VersionNumbers;

// A report as the extended version call gives it, with the native call agreeing.
OsVersionReport Extended(uint32_t platformId, uint32_t major, uint32_t minor, uint8_t productType,
                         bool serverR2 = false) {
    // The plain record and the registry setting keep their defaults, since the extended record
    // brings its product type along.
    OsVersionReport r;
    r.native = VersionNumbers{platformId, major, minor, 0};
    // Both records hold the same numbers, so it makes no difference here which is preferred; a
    // test that cares overwrites native afterwards.
    r.extended = r.native;
    r.productType = productType;
    r.serverR2 = serverR2;
    return r;
}

constexpr uint8_t kWs = platform::kProductWorkstation;
constexpr uint8_t kSrv = platform::kProductServer;
constexpr uint8_t kDc = platform::kProductDomainController;
constexpr uint32_t kNt = platform::kPlatformNt;
constexpr uint32_t k9x = platform::kPlatformWin9x;

TEST(OsVersionFlags, EveryRowOfTheTable) {
    // On NT the same numbers name different releases by product type: 6.1 is Windows 7 on a
    // workstation and Server 2008 R2 on a server or domain controller. 5.2 needs serverR2 as well
    // to tell 2003 from 2003 R2. The older families get no product flag.
    const struct {
        OsVersionReport report;
        uint32_t expected;
    } cases[] = {
        {Extended(platform::kPlatformWin32s, 3, 1, 0), WYD_OS_WIN32S},
        {Extended(k9x, 4, 0, 0), WYD_OS_WIN95},
        {Extended(k9x, 3, 95, 0), WYD_OS_WIN95},
        {Extended(k9x, 4, 10, 0), WYD_OS_WIN98},
        {Extended(k9x, 4, 90, 0), WYD_OS_WINME},
        {Extended(k9x, 4, 50, 0), 0},
        {Extended(kNt, 4, 0, kWs), WYD_OS_WORKSTATION | WYD_OS_NT4},
        {Extended(kNt, 5, 0, kWs), WYD_OS_WORKSTATION | WYD_OS_WIN2000},
        {Extended(kNt, 5, 1, kWs), WYD_OS_WORKSTATION | WYD_OS_WINXP},
        {Extended(kNt, 5, 2, kSrv), WYD_OS_SERVER | WYD_OS_SERVER2003},
        {Extended(kNt, 5, 2, kSrv, true), WYD_OS_SERVER | WYD_OS_SERVER2003R2},
        {Extended(kNt, 6, 0, kWs), WYD_OS_WORKSTATION | WYD_OS_VISTA},
        {Extended(kNt, 6, 0, kSrv), WYD_OS_SERVER | WYD_OS_SERVER2008},
        {Extended(kNt, 6, 1, kWs), WYD_OS_WORKSTATION | WYD_OS_WIN7},
        {Extended(kNt, 6, 1, kSrv), WYD_OS_SERVER | WYD_OS_SERVER2008R2},
        {Extended(kNt, 6, 1, kDc), WYD_OS_DOMAIN_CONTROLLER | WYD_OS_SERVER2008R2},
        {Extended(kNt, 6, 2, kWs), WYD_OS_WORKSTATION | WYD_OS_WIN8},
        {Extended(kNt, 6, 2, kSrv), WYD_OS_SERVER | WYD_OS_SERVER2012},
        {Extended(kNt, 6, 3, kWs), WYD_OS_WORKSTATION | WYD_OS_WIN81},
        {Extended(kNt, 6, 3, kSrv), WYD_OS_SERVER | WYD_OS_SERVER2012R2},
        {Extended(kNt, 10, 0, kWs), WYD_OS_WORKSTATION | WYD_OS_WIN10},
        {Extended(kNt, 10, 0, kSrv), WYD_OS_SERVER | WYD_OS_SERVER2016},
        {Extended(kNt, 11, 0, kWs), WYD_OS_WORKSTATION | WYD_OS_NEWER},
        {Extended(kNt, 6, 4, kWs), WYD_OS_WORKSTATION},  // not in the table: nothing added
    };
    for (const auto& c : cases) {
        const auto flags = ComputeOsVersionFlags(c.report);
        // An empty result differs from a value of 0: version 4.50 of the 9x family is a valid
        // report that yields 0, so presence is tested before the value is read.
        ASSERT_TRUE(flags);
        EXPECT_EQ(*flags, c.expected) << c.report.extended->major << "." << c.report.extended->minor
                                      << " product " << int(c.report.productType);
    }
}

TEST(OsVersionFlags, NativeNumbersWinOverShimmedOnes) {
    OsVersionReport r = Extended(kNt, 6, 2, kWs);  // what a compatibility shim reports
    // The reported 6.2 alone would give Windows 8. The native 10.0 decides the release, while the
    // product type still comes from the extended record.
    r.native = VersionNumbers{kNt, 10, 0, 19045};
    EXPECT_EQ(ComputeOsVersionFlags(r), WYD_OS_WORKSTATION | WYD_OS_WIN10);
}

TEST(OsVersionFlags, PlainRecordTakesTheProductTypeFromTheSetting) {
    OsVersionReport r;
    // The plain record has no product type of its own, so registryProductType has to supply it.
    r.plain = VersionNumbers{kNt, 6, 1, 0};
    r.registryProductType = "ServerNT";
    EXPECT_EQ(ComputeOsVersionFlags(r), WYD_OS_SERVER | WYD_OS_SERVER2008R2);
    r.registryProductType = "winnt";
    EXPECT_EQ(ComputeOsVersionFlags(r), 0x10000u | WYD_OS_WIN7);
    // This setting adds no product flag, yet the release is picked from the server side: 6.1
    // becomes Server 2008 R2 and not Windows 7.
    r.registryProductType = "LanmanNT";
    EXPECT_EQ(ComputeOsVersionFlags(r), WYD_OS_SERVER2008R2);
}

TEST(OsVersionFlags, NoVersionCallGivesNothing) {
    OsVersionReport r;
    // Native numbers only refine a report: without an extended or plain record they are not used,
    // and the result stays empty.
    r.native = VersionNumbers{kNt, 10, 0, 0};
    EXPECT_FALSE(ComputeOsVersionFlags(r));
}

TEST(OsVersionFlags, ThisMachineIsAWindows10WorkstationAndTheAnswerIsKept) {
    uint32_t flags = 0;
    ASSERT_EQ(GetOsVersionFlags(&flags), 1);
    // The expectation is tied to the machine the test runs on. Windows 11 also reports 10.0 and so
    // gets the same flag.
    EXPECT_EQ(flags, WYD_OS_WORKSTATION | WYD_OS_WIN10);
    // This compares numbers and does not test a bit, so the order of the flag values matters as
    // well.
    EXPECT_GE(flags, WYD_OS_NT4);  // the NT family
    uint32_t again = 0;
    ASSERT_EQ(GetOsVersionFlags(&again), 1);
    EXPECT_EQ(again, flags);
}

}  // namespace
