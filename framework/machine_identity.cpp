/*
 * Builds the machine identity and finds the hall's files through the shared ini. GetMachineId
 * prefers the adapter addresses, then the stored UniqueID, then a fresh random one that it stores
 * for next time. The path functions build on each other, from the ini to the ExePath, its folder
 * and the domain file.
 */
#include "framework/machine_identity.h"

#include <cstring>

#include "framework/gbk_field.h"
#include "framework/text_utils.h"
#include "net/wyd_path.h"
#include "net/wyd_random.h"
#include "net/wyd_util.h"
#include "platform/core/codepage.h"
#include "platform/core/ini_file.h"

namespace {

constexpr const char* kSystemSection = "SYSTEM";

}  // namespace

int GetEthernetAddresses(uint8_t (&buffer)[kEthernetBufferSize], const EthernetSource& source) {
    std::memset(buffer, 0, sizeof buffer);
    const std::optional<std::vector<platform::HardwareAddress>> addresses = source();
    if (!addresses) return -1;
    size_t used = 0;
    int stored = 0;
    for (const platform::HardwareAddress& address : *addresses) {
        // Written as a subtraction from the room left, which cannot wrap because used never passes
        // the buffer's size. Of six-byte addresses 21 fit (126 bytes); the next one ends the loop.
        if (address.size() > sizeof buffer - used) break;
        std::memcpy(buffer + used, address.data(), address.size());
        used += address.size();
        ++stored;
    }
    return stored;
}

void GetMachineId(char (&out)[kMachineIdSize], const MachineFacts& facts) {
    std::memset(out, 0, sizeof out);
    platform::IniFile ini(GetPlatformIniPath(facts.systemFolder));
    uint8_t buffer[kEthernetBufferSize];
    if (GetEthernetAddresses(buffer, facts.ethernet) >= 1) {
        std::string hex;
        // 128 bytes give 256 digits, of which the field keeps 31, or fifteen and a half bytes. A
        // single six-byte adapter therefore yields its 12 digits and 19 zeros.
        AppendHex(buffer, sizeof buffer, hex);  // the whole buffer, zero bytes included
        SetFieldText(out, hex);
        return;
    }
    std::string stored = ini.GetString(kSystemSection, "UniqueID");
    SetFieldText(out, platform::Utf8ToGbk(TrimSpaces(stored)));
    if (out[0] != '\0') return;
    // No adapter and nothing kept: a new identity, kept so that the machine keeps it.
    if (!MakeRandomHexId(out)) return;
    // The folder has to exist before the ini can be written into it.
    platform::EnsureFolder(facts.systemFolder);
    ini.WriteString(kSystemSection, "UniqueID", std::string_view(out));
}

std::string GetPlatformIniPath(const std::string& systemFolder) { return systemFolder + "zomt.ini"; }

std::string GetHallExePath(const std::string& systemFolder) {
    return platform::IniFile(GetPlatformIniPath(systemFolder)).GetString(kSystemSection, "ExePath");
}

std::string GetHallDir(const std::string& systemFolder) {
    return GetPathParts(GetHallExePath(systemFolder), WYD_PATH_DRIVE | WYD_PATH_DIR);
}

std::string GetDomainDataPath(const std::string& systemFolder) {
    return GetHallDir(systemFolder) + "Share/advert/domain.dat";
}
