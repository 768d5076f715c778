// The hall's launch record: any command line parses without reading past it, and a
// record that parses comes back from its relaunch record with the same seat, watching
// no more and marked as relaunched.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/launch_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const LaunchParse parsed = ParseLaunchRecord({reinterpret_cast<const char*>(data), size});
    if (parsed.status != LaunchStatus::Ok) return 0;
    const LaunchData& launch = parsed.launch;
    if (launch.serverPort < 0 || launch.serverPort > 65535 || launch.windowTitle.size() > 4 * kMaxWindowTitleBytes)
        std::abort();
    const LaunchParse again =
        ParseLaunchRecord(MakeRelaunchRecord(launch, static_cast<uint16_t>(launch.serverPort), 1, 2, 3));
    const LaunchData& relaunched = again.launch;
    if (again.status != LaunchStatus::Ok || relaunched.gameId != launch.gameId || relaunched.userId != launch.userId ||
        relaunched.table != launch.table || relaunched.chair != launch.chair ||
        relaunched.hallWindow != launch.hallWindow || relaunched.lookerOn != 0 || relaunched.relaunched != 1 ||
        relaunched.roomFlags != 2)
        std::abort();
    return 0;
}
