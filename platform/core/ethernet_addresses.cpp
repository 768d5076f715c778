/*
 * Walks the system's interface list and copies out the hardware address of each Ethernet entry; a
 * readable list without one gives an empty vector, not nullopt.
 */
#include "platform/core/ethernet_addresses.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if_arp.h>
#include <sys/socket.h>

namespace platform {

std::optional<std::vector<HardwareAddress>> ListEthernetAddresses() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return std::nullopt;
    std::vector<HardwareAddress> addresses;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // Each interface shows up once as a packet-level address; that one names its kind.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        // Other link types, such as loopback, and entries without address bytes are passed over.
        if (link->sll_hatype != ARPHRD_ETHER || link->sll_halen == 0) continue;
        // The bytes are copied because entry belongs to the list freed below.
        addresses.emplace_back(link->sll_addr, link->sll_addr + link->sll_halen);
    }
    ::freeifaddrs(list);
    return addresses;
}

}  // namespace platform
