#pragma once
// What the end-to-end suites share: the published test key both ends use, the stand-in
// hall's window, the notification the receivers count, and a client's folders as the
// hall prepares them, with the skins the build draws.
#include <cstdint>
#include <filesystem>
#include <string>

#include "tools/stand_in_hall/hall_data.h"

namespace e2e {

// The published FIPS-197 test key of tools/test_peer, as the program's ini holds it.
inline constexpr const char* kTestKeyHex = "000102030405060708090a0b0c0d0e0f";
inline constexpr uint32_t kHallWindow = 7001;
// Counted by the test receivers: its body is a sequence number from 1, which must come in order.
inline constexpr uint32_t kSequenceNotification = 299999;

// The system, hall and program folders of one client under root (ending in '/'), with
// both keys in the program's ini and, when skinsFolder is given, the skins linked there.
inline bool PrepareClient(const std::string& root, const std::string& name, const table_server::Fixture& fixture,
                          const std::string& skinsFolder, stand_in_hall::ClientFolders& folders) {
    folders = {root + "system/", root + "hall/", root + name + "/"};
    if (!stand_in_hall::PrepareFolders(folders, fixture, kTestKeyHex, kTestKeyHex)) return false;
    std::error_code error;
    if (!skinsFolder.empty()) std::filesystem::create_directory_symlink(skinsFolder, folders.program + "skins", error);
    return !error;
}

}  // namespace e2e
