/*
 * Turns one message into framed packets and moves bytes over blocking sockets for the loopback
 * servers. Building encodes the whole message first, then cuts the result into fragments and
 * applies the requested defects to each packet. The socket helpers loop over partial reads and
 * writes, and report failure through their return value. Nothing is kept here between calls; the
 * codec belongs to the caller.
 */
#include "tools/test_peer/wire_io.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "net/wyd_le.h"

namespace test_peer {

std::vector<std::string> BuildPackets(CWydMessageCodec& encoder, uint32_t cipherFlags, uint32_t type,
                                      uint32_t messageId, const WydMessage& message, const SendOptions& options) {
    // Zero cipher flags in the options fall back to the server's, so the options cannot turn off a
    // cipher the server uses.
    const WydBytes encoded =
        encoder.Encode(message.head, message.data.data(), message.data.size(),
                       options.cipherFlags ? options.cipherFlags : cipherFlags, options.compressFlags);
    const uint32_t count = PacketCount(encoded.size(), options.maxFragment);
    std::vector<std::string> packets;
    for (uint32_t index = 1; index <= count; ++index) {
        // Indexes start at 1, offsets at 0. With 2500 encoded bytes and maxFragment 1000, packet 3
        // starts at 2000 and holds the remaining 500.
        const size_t at = size_t{index - 1} * options.maxFragment;
        const auto n = static_cast<uint32_t>(std::min<size_t>(options.maxFragment, encoded.size() - at));
        WydPacketHeader header;
        header.type = type;
        header.fragmentIndex = index;
        header.fragmentSerial = index;
        auto other = options.fragmentIds.find(index);
        header.messageId = other != options.fragmentIds.end() ? other->second : messageId;
        header.lastFlag = index == count ? 1 : 0;
        WydBuffer packet;
        BuildPacket(encoded.data() + at, n, header, options.crc || options.badCrc ? 1 : 0, 0, packet);
        std::string bytes(reinterpret_cast<const char*>(packet.GetData()), packet.GetSize());
        // XOR with a non-zero value always changes the byte, so the CRC no longer matches while
        // its flag stays set.
        if (options.badCrc) bytes[kWydPacketHeaderOffset + 12] ^= 0x5A;  // the CRC word
        // Dropping wins over repeating when an index is in both sets. The other packets keep their
        // indexes and last flag, so the receiver sees a real gap.
        if (options.dropFragments.count(index)) continue;
        packets.push_back(bytes);
        if (options.repeatFragments.count(index)) packets.push_back(bytes);
    }
    return packets;
}

platform::SocketHandle AcceptClient(platform::SocketHandle listener, int waitMs) {
    // Waiting for readiness first keeps the accept from blocking past waitMs.
    platform::WaitItem item{listener, platform::kReadable, 0};
    if (platform::WaitForReadiness(&item, 1, waitMs) <= 0) return platform::kNoSocket;
    const platform::SocketHandle s = platform::AcceptConnection(listener, nullptr, nullptr);
    if (s != platform::kNoSocket) platform::SetNoDelay(s);
    return s;
}

// One receive may return fewer bytes than asked, hence the loop. Zero bytes succeed without
// touching the socket.
bool ReadExactly(platform::SocketHandle s, uint8_t* out, size_t n) {
    size_t got = 0;
    while (got < n) {
        const ssize_t r = platform::ReceiveSome(s, out + got, n - got, nullptr);
        if (r <= 0) return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

std::optional<std::string> ReadGreeting(platform::SocketHandle s) {
    constexpr size_t kMaxGreeting = 65536;
    uint8_t word[4];
    if (!ReadExactly(s, word, 4)) return std::nullopt;
    const uint32_t n = LoadLe32(word);
    // Checked before the allocation, so a huge length word costs no memory; 65536 still passes,
    // 65537 does not.
    if (n > kMaxGreeting) return std::nullopt;
    std::string greeting(n, '\0');
    if (!ReadExactly(s, reinterpret_cast<uint8_t*>(greeting.data()), n)) return std::nullopt;
    return greeting;
}

// A partial write continues where it stopped, and an empty string succeeds without a write. The
// pause between single bytes makes it likelier that they arrive separately, at a cost of at least
// 0.2 s per 1000 bytes.
bool WriteBytes(platform::SocketHandle s, const std::string& bytes, bool oneByteWrites) {
    const size_t step = oneByteWrites ? 1 : bytes.size();
    for (size_t at = 0; at < bytes.size();) {
        const ssize_t n = platform::SendSome(s, bytes.data() + at, std::min(step, bytes.size() - at), nullptr);
        if (n <= 0) return false;
        at += static_cast<size_t>(n);
        if (oneByteWrites) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Each pair of digits becomes one byte, so "1f" gives 31. A pair such as "1g" stops the conversion
// at the g and fails; earlier bytes of key are already overwritten then, so use key only after
// true.
bool ParseHexKey(const char* hex, uint8_t (&key)[16]) {
    if (!hex || std::strlen(hex) != 2 * sizeof key) return false;
    for (size_t i = 0; i < sizeof key; ++i) {
        char byte[3] = {hex[2 * i], hex[2 * i + 1], 0};
        char* end = nullptr;
        key[i] = static_cast<uint8_t>(std::strtoul(byte, &end, 16));
        if (*end != '\0') return false;
    }
    return true;
}

}  // namespace test_peer
