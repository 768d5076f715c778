#include "net/wyd_packet.h"

#include <zlib.h>

#include <iterator>

#include "net/wyd_crc32.h"
#include "net/wyd_le.h"

namespace {

constexpr size_t kCrcFlagOffset = kWydPacketHeaderOffset + 8;
constexpr size_t kCrcOffset = kWydPacketHeaderOffset + 12;
constexpr size_t kSmallestPacketLength = WYD_PACKET_OVERHEAD + 1;

// The header's words in their wire order.
constexpr uint32_t WydPacketHeader::*kFields[] = {
    &WydPacketHeader::type,          &WydPacketHeader::fragmentSerial, &WydPacketHeader::crcFlag,
    &WydPacketHeader::crc,           &WydPacketHeader::reserved4,      &WydPacketHeader::reserved5,
    &WydPacketHeader::messageId,     &WydPacketHeader::fragmentIndex,  &WydPacketHeader::lastFlag,
    &WydPacketHeader::reserved9,     &WydPacketHeader::wantsReply,     &WydPacketHeader::reserved11,
    &WydPacketHeader::reserved12,
};
static_assert(std::size(kFields) * 4 == WYD_PACKET_HEADER_SIZE);

// The CRC of the packet as the sender computed it: with both CRC fields 0. Computed
// around the fields so that the received bytes stay as they came.
uint32_t PacketCrc(const uint8_t* packet, size_t size) {
    static constexpr Bytef kZeros[8] = {};
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, packet, static_cast<uInt>(kCrcFlagOffset));
    crc = crc32(crc, kZeros, sizeof kZeros);
    crc = crc32(crc, packet + kCrcOffset + 4, static_cast<uInt>(size - kCrcOffset - 4));
    return static_cast<uint32_t>(crc);
}

}  // namespace

WydPacketHeader ReadPacketHeader(const uint8_t* bytes) {
    WydPacketHeader header;
    for (size_t i = 0; i < std::size(kFields); ++i) header.*kFields[i] = LoadLe32(bytes + 4 * i);
    return header;
}

void WritePacketHeader(const WydPacketHeader& header, uint8_t* bytes) {
    for (size_t i = 0; i < std::size(kFields); ++i) StoreLe32(bytes + 4 * i, header.*kFields[i]);
}

int BuildGreeting(const void* bytes, uint32_t n, WydBuffer& out) {
    out.Clear();
    uint8_t count[4];
    StoreLe32(count, n);
    if (out.Append(count, 4) != 4) return 0;
    if (n > 0 && out.Append(bytes, n) != n) {
        out.Clear();
        return 0;
    }
    return 1;
}

int BuildPacket(const void* payload, uint32_t n, const WydPacketHeader& header, int crcFlag, int alwaysCrc,
                WydBuffer& out) {
    out.Clear();
    if (!payload || n == 0 || n > WYD_MAX_FRAGMENT) return 0;
    const size_t size = kWydPacketPayloadOffset + n;

    uint8_t head[kWydPacketPayloadOffset];
    WydPacketHeader sent = header;
    sent.crcFlag = 0;
    sent.crc = 0;
    StoreLe32(head, n + WYD_PACKET_OVERHEAD);
    WritePacketHeader(sent, head + kWydPacketHeaderOffset);
    StoreLe32(head + kWydPacketPayloadSizeOffset, n);
    if (out.Append(head, sizeof head) != sizeof head || out.Append(payload, n) != n) {
        out.Clear();
        return 0;
    }

    if (crcFlag == 1 || alwaysCrc != 0) {
        uint8_t* packet = out.GetData();
        const uint32_t crc = WydCrc32(packet, size);  // both CRC fields are still 0
        StoreLe32(packet + kCrcOffset, crc);
        StoreLe32(packet + kCrcFlagOffset, 1);
    }
    return 1;
}

int ValidatePacket(const uint8_t* packet, size_t available, uint32_t maxFragment) {
    if (!packet || available < 4) return 0;
    const uint32_t length = LoadLe32(packet);
    // A packet without a whole header and a payload cannot be taken apart safely.
    if (length < kSmallestPacketLength) return 0;
    if (length - WYD_PACKET_OVERHEAD > maxFragment) return 0;
    if (available - 4 < length) return 0;
    if (LoadLe32(packet + kWydPacketPayloadSizeOffset) != length - WYD_PACKET_OVERHEAD) return 0;
    if (LoadLe32(packet + kCrcFlagOffset) == 0) return 1;
    return PacketCrc(packet, length + size_t{4}) == LoadLe32(packet + kCrcOffset) ? 1 : 0;
}

int ParsePacket(const uint8_t* packet, size_t available, uint32_t maxFragment, WydPacketView& view) {
    if (!ValidatePacket(packet, available, maxFragment)) return 0;
    view.length = LoadLe32(packet);
    view.header = ReadPacketHeader(packet + kWydPacketHeaderOffset);
    view.payloadSize = view.length - WYD_PACKET_OVERHEAD;
    view.payload = packet + kWydPacketPayloadOffset;
    return 1;
}
