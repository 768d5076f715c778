#pragma once
// The operating-system version as one set of flags.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/os_version.h"

enum : uint32_t {
    WYD_OS_WIN32S = 0x1,
    WYD_OS_WIN95 = 0x2,
    WYD_OS_WIN98 = 0x4,
    WYD_OS_WINME = 0x8,
    WYD_OS_NT4 = 0x10,
    WYD_OS_WIN2000 = 0x20,
    WYD_OS_WINXP = 0x40,
    WYD_OS_VISTA = 0x80,
    WYD_OS_WIN7 = 0x100,
    WYD_OS_WIN8 = 0x200,
    WYD_OS_SERVER2003 = 0x400,
    WYD_OS_SERVER2003R2 = 0x800,
    WYD_OS_SERVER2008 = 0x1000,
    WYD_OS_SERVER2008R2 = 0x2000,
    WYD_OS_SERVER2012 = 0x4000,
    WYD_OS_WIN81 = 0x8000,
    WYD_OS_WORKSTATION = 0x30000,
    WYD_OS_SERVER = 0x40000,
    WYD_OS_DOMAIN_CONTROLLER = 0x80000,
    WYD_OS_SERVER2012R2 = 0x100000,
    WYD_OS_WIN10 = 0x200000,
    WYD_OS_SERVER2016 = 0x400000,
    WYD_OS_NEWER = 0x10000000,
};

// The product-type setting's text as flags: "SERVERNT" 0x40000, "WINNT" 0x10000
// (without regard to case), anything else 0.
uint32_t GetProductTypeFlags(std::string_view productType);

// The flags for what the system reported, or nothing when no version call worked.
std::optional<uint32_t> ComputeOsVersionFlags(const platform::OsVersionReport& report);

// 1 and this system's flags (computed once, then kept), or 0 with flags 0.
int GetOsVersionFlags(uint32_t* flags);
