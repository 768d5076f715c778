#pragma once
// The hardware addresses of the machine's Ethernet interfaces, which the machine
// identity is made from.
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

using HardwareAddress = std::vector<uint8_t>;

// One address per Ethernet interface, in the order the system lists its interfaces;
// nothing when the list cannot be read.
std::optional<std::vector<HardwareAddress>> ListEthernetAddresses();

}  // namespace platform
