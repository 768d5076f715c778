#pragma once
// The machine identity carried in requests, and the platform's shared ini that names
// the hall program's folder.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ethernet_addresses.h"
#include "platform/core/files.h"

using EthernetSource = std::function<std::optional<std::vector<platform::HardwareAddress>>()>;

// Where the identity comes from; tests give their own folder and adapters.
struct MachineFacts {
    std::string systemFolder = platform::SystemFolder();  // holds zomt.ini
    EthernetSource ethernet = platform::ListEthernetAddresses;
};

inline constexpr size_t kEthernetBufferSize = 128;
inline constexpr size_t kMachineIdSize = 32;  // 31 lower-case hex digits and a NUL

// Zeroes the buffer and stores the Ethernet addresses back to back, stopping before
// one that would not fit whole. The number stored, or -1 when the list cannot be read.
int GetEthernetAddresses(uint8_t (&buffer)[kEthernetBufferSize], const EthernetSource& source);

// The adapters' addresses as hex digits; without adapters the identity kept in
// zomt.ini, made once at random when it has none.
void GetMachineId(char (&out)[kMachineIdSize], const MachineFacts& facts = {});

// zomt.ini, and what its [SYSTEM] ExePath says of the hall program.
std::string GetPlatformIniPath(const std::string& systemFolder = platform::SystemFolder());
std::string GetHallExePath(const std::string& systemFolder = platform::SystemFolder());
std::string GetHallDir(const std::string& systemFolder = platform::SystemFolder());
std::string GetDomainDataPath(const std::string& systemFolder = platform::SystemFolder());
