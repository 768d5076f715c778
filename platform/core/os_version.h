#pragma once
// What the system tells about its version, in the shape of the version calls the
// program was written against. This machine reports an NT 10.0 workstation.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

enum : uint32_t { kPlatformWin32s = 0, kPlatformWin9x = 1, kPlatformNt = 2 };
enum : uint8_t { kProductWorkstation = 1, kProductDomainController = 2, kProductServer = 3 };

struct VersionNumbers {
    uint32_t platformId = 0;
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;
};

struct OsVersionReport {
    std::optional<VersionNumbers> native;    // the native call, never shimmed
    std::optional<VersionNumbers> extended;  // the version call with the extended record
    uint8_t productType = 0;                 // from the extended record
    std::optional<VersionNumbers> plain;     // the version call with the plain record
    std::string registryProductType;         // "ProductType" setting; empty when absent
    bool serverR2 = false;                   // the SM_SERVERR2 system metric
};

OsVersionReport QueryOsVersion();

}  // namespace platform
