#pragma once
// What the hall's launch record tells the client: who I am, where I sit and which
// server to use.
#include <cstdint>
#include <optional>
#include <string>

struct LaunchData {
    int32_t gameId = 0;
    std::string serverHost;
    int32_t roomId = 0;
    uint32_t hallWindow = 0;
    int32_t launchValue4 = 0;  // passed back unchanged on relaunch
    int32_t userId = 0;
    int32_t table = -1;
    int32_t chair = -1;
    int32_t lookerOn = 0;
    int32_t relaunched = 0;
    std::string windowTitle;
    int32_t serverPort = 0;  // 0: the program's default port
    // Fields the record may leave out; they go into the room block.
    std::optional<int32_t> roomOptions;
    std::optional<int32_t> roomFlags;
    std::optional<int32_t> launchValue14;
};
