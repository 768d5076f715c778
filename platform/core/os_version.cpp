/*
 * Fills the native, extended and plain records from one constant, so they agree; serverR2 keeps
 * its default of false.
 */
#include "platform/core/os_version.h"

namespace platform {

OsVersionReport QueryOsVersion() {
    const VersionNumbers win10{kPlatformNt, 10, 0, 19045};
    OsVersionReport report;
    report.native = win10;
    report.extended = win10;
    report.productType = kProductWorkstation;
    report.plain = win10;
    report.registryProductType = "WinNT";
    return report;
}

}  // namespace platform
