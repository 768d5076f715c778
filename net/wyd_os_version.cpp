/*
 * Turns the version numbers and product type the platform reports into one word of flags.
 * ComputeOsVersionFlags works out the product-type bits first, because the version step reads the
 * workstation bit out of them to tell client from server systems. GetOsVersionFlags runs this on
 * the live system and keeps the answer for the process.
 */
#include "net/wyd_os_version.h"

#include <mutex>
#include <strings.h>
#include <string>

namespace {

// Bit 0x10000 marks a workstation in the product-type part of the flags.
constexpr uint32_t kWorkstationBit = 0x10000;

uint32_t NtVersionFlag(uint32_t major, uint32_t minor, uint32_t productFlags, bool serverR2) {
    const bool workstation = (productFlags & kWorkstationBit) != 0;
    if (major <= 4) return WYD_OS_NT4;
    // Majors 7 to 9, and 10 with a minor other than 0, match nothing below and give 0, which
    // leaves just the product-type bits set.
    if (major > 10) return WYD_OS_NEWER;
    if (major == 5) {
        switch (minor) {
        case 0: return WYD_OS_WIN2000;
        case 1: return WYD_OS_WINXP;
        case 2: return serverR2 ? WYD_OS_SERVER2003R2 : WYD_OS_SERVER2003;
        default: return 0;
        }
    }
    if (major == 6) {
        switch (minor) {
        case 0: return workstation ? WYD_OS_VISTA : WYD_OS_SERVER2008;
        case 1: return workstation ? WYD_OS_WIN7 : WYD_OS_SERVER2008R2;
        case 2: return workstation ? WYD_OS_WIN8 : WYD_OS_SERVER2012;
        case 3: return workstation ? WYD_OS_WIN81 : WYD_OS_SERVER2012R2;
        default: return 0;
        }
    }
    if (major == 10 && minor == 0) return workstation ? WYD_OS_WIN10 : WYD_OS_SERVER2016;
    return 0;
}

uint32_t Win9xVersionFlag(uint32_t major, uint32_t minor) {
    // From here on only the minor counts: 4.10 gives WYD_OS_WIN98 and 4.90 gives WYD_OS_WINME.
    if (major < 4 || (major == 4 && minor == 0)) return WYD_OS_WIN95;
    if (minor == 10) return WYD_OS_WIN98;
    if (minor == 90) return WYD_OS_WINME;
    return 0;
}

uint32_t ProductTypeByteFlags(uint8_t productType) {
    switch (productType) {
    case platform::kProductWorkstation: return WYD_OS_WORKSTATION;
    case platform::kProductDomainController: return WYD_OS_DOMAIN_CONTROLLER;
    case platform::kProductServer: return WYD_OS_SERVER;
    default: return 0;
    }
}

}  // namespace

uint32_t GetProductTypeFlags(std::string_view productType) {
    // The copy supplies the terminating NUL that strcasecmp needs and a string_view does not
    // promise.
    const std::string text(productType.substr(0, 79));
    if (strcasecmp(text.c_str(), "SERVERNT") == 0) return WYD_OS_SERVER;
    if (strcasecmp(text.c_str(), "WINNT") == 0) return kWorkstationBit;
    return 0;
}

std::optional<uint32_t> ComputeOsVersionFlags(const platform::OsVersionReport& report) {
    if (!report.extended && !report.plain) return std::nullopt;
    const platform::VersionNumbers version =
        report.native ? *report.native : report.extended ? *report.extended : *report.plain;

    // The registry text stands in when there is no extended report. "WINNT" gives 0x10000 and the
    // workstation byte 0x30000; both contain the bit NtVersionFlag tests.
    uint32_t flags = report.extended ? ProductTypeByteFlags(report.productType)
                                     : GetProductTypeFlags(report.registryProductType);
    switch (version.platformId) {
    case platform::kPlatformWin32s: flags |= WYD_OS_WIN32S; break;
    case platform::kPlatformWin9x: flags |= Win9xVersionFlag(version.major, version.minor); break;
    // Version 6.1 on a workstation byte ends as 0x30000 | 0x100 = 0x30100.
    case platform::kPlatformNt: flags |= NtVersionFlag(version.major, version.minor, flags, report.serverR2); break;
    default: break;
    }
    return flags;
}

int GetOsVersionFlags(uint32_t* flags) {
    static std::mutex guard;
    static uint32_t kept = 0;
    std::lock_guard lock(guard);
    // Zero doubles as the mark for "not known yet", so a query that yields nothing is tried again
    // at the next call.
    if (kept == 0) kept = ComputeOsVersionFlags(platform::QueryOsVersion()).value_or(0);
    if (flags) *flags = kept;
    return kept != 0 ? 1 : 0;
}
