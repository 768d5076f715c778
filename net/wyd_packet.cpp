/*
 * Builds and checks the blocks that travel on the game connection. On the way out AppendPackets
 * cuts an encoded message into chunks and BuildPacket makes a single packet; both leave layout and
 * CRC to WritePacket. On the way in ParsePacket takes a packet apart only after ValidatePacket has
 * accepted its lengths and CRC. Reading and writing the header share one table of fields, so the
 * word order is set in one place.
 */
#include "net/wyd_packet.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "net/wyd_crc32.h"
#include "net/wyd_le.h"

namespace {

constexpr size_t kCrcFlagOffset = kWydPacketHeaderOffset + 8;
constexpr size_t kCrcOffset = kWydPacketHeaderOffset + 12;

// The header's words in their wire order.
constexpr uint32_t WydPacketHeader::*kFields[] = {
    &WydPacketHeader::type,          &WydPacketHeader::fragmentSerial, &WydPacketHeader::crcFlag,
    &WydPacketHeader::crc,           &WydPacketHeader::reserved4,      &WydPacketHeader::reserved5,
    &WydPacketHeader::messageId,     &WydPacketHeader::fragmentIndex,  &WydPacketHeader::lastFlag,
    &WydPacketHeader::reserved9,     &WydPacketHeader::wantsReply,     &WydPacketHeader::reserved11,
    &WydPacketHeader::reserved12,
};
// Thirteen words of 4 bytes make 52; a field missing from the table would stop the build here.
static_assert(std::size(kFields) * 4 == WYD_PACKET_HEADER_SIZE);

// The CRC of the packet as the sender computed it: with both CRC fields 0. The fields
// are zeroed for one pass over the packet and then put back, so the received bytes
// stay as they came.
uint32_t PacketCrc(uint8_t* packet, size_t size) {
    uint8_t fields[8];
    std::memcpy(fields, packet + kCrcFlagOffset, sizeof fields);
    std::memset(packet + kCrcFlagOffset, 0, sizeof fields);
    const uint32_t crc = WydCrc32(packet, size);
    std::memcpy(packet + kCrcFlagOffset, fields, sizeof fields);
    return crc;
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
    // A count without its bytes must not stay behind, so a failed second append empties the buffer
    // again.
    if (n > 0 && out.Append(bytes, n) != n) {
        out.Clear();
        return 0;
    }
    return 1;
}

namespace {

// One packet at out, which has room for kWydPacketPayloadOffset + n bytes.
void WritePacket(uint8_t* out, const void* payload, uint32_t n, const WydPacketHeader& header, bool withCrc) {
    // Works on a copy so that both CRC fields go out as 0 whatever the caller's header holds; the
    // CRC below depends on that.
    WydPacketHeader sent = header;
    sent.crcFlag = 0;
    sent.crc = 0;
    StoreLe32(out, n + WYD_PACKET_OVERHEAD);
    WritePacketHeader(sent, out + kWydPacketHeaderOffset);
    StoreLe32(out + kWydPacketPayloadSizeOffset, n);
    std::memcpy(out + kWydPacketPayloadOffset, payload, n);
    if (withCrc) {
        const uint32_t crc = WydCrc32(out, kWydPacketPayloadOffset + n);  // both CRC fields are still 0
        // Stored only after the CRC is computed, since the receiver computes it over zeros in
        // these two places.
        StoreLe32(out + kCrcOffset, crc);
        StoreLe32(out + kCrcFlagOffset, 1);
    }
}

}  // namespace

int BuildPacket(const void* payload, uint32_t n, const WydPacketHeader& header, int crcFlag, int alwaysCrc,
                WydBuffer& out) {
    out.Clear();
    if (!payload || n == 0 || n > WYD_MAX_FRAGMENT) return 0;
    uint8_t* packet = out.Resize(kWydPacketPayloadOffset + n);
    if (!packet) return 0;
    WritePacket(packet, payload, n, header, crcFlag == 1 || alwaysCrc != 0);
    return 1;
}

uint32_t AppendPackets(WydBytes encoded, uint32_t maxFragment, const WydPacketHeader& header, int crcFlag,
                       int alwaysCrc, uint32_t firstSerial, WydBuffer& wire) {
    if (encoded.empty() || maxFragment == 0 || maxFragment > WYD_MAX_FRAGMENT) return 0;
    // For example, 9000 bytes at 4000 each make 3 packets with payloads of 4000, 4000 and 1000,
    // and wire grows by 9000 + 3 * 60 = 9180 bytes.
    const uint32_t count = PacketCount(encoded.size(), maxFragment);
    const size_t start = wire.GetSize();
    uint8_t* out = wire.Resize(start + encoded.size() + size_t{count} * kWydPacketPayloadOffset);
    if (!out) return 0;
    // Resize answers the start of the whole buffer, so the packets already in wire are stepped
    // over.
    out += start;
    WydPacketHeader packet = header;
    for (uint32_t index = 1; index <= count; ++index) {
        // The index counts from 1 but the offset from 0: packet 3 of the example starts at byte
        // 8000.
        const size_t at = size_t{index - 1} * maxFragment;
        const auto n = static_cast<uint32_t>(std::min<size_t>(maxFragment, encoded.size() - at));
        packet.fragmentSerial = firstSerial + index - 1;
        packet.fragmentIndex = index;
        packet.lastFlag = index == count ? 1 : 0;
        WritePacket(out, encoded.data() + at, n, packet, crcFlag == 1 || alwaysCrc != 0);
        out += kWydPacketPayloadOffset + n;
    }
    return count;
}

int ValidatePacket(uint8_t* packet, size_t available, uint32_t maxFragment) {
    if (!packet || available < 4) return 0;
    const uint32_t length = LoadLe32(packet);
    // A packet without a whole header and a payload cannot be taken apart safely.
    if (!PacketLengthFits(length, maxFragment)) return 0;
    // Subtracting from available cannot wrap, as at least 4 bytes are known to be there. Once this
    // passes, at least 61 bytes are at hand, so the fixed offsets read below lie inside the
    // packet.
    if (available - 4 < length) return 0;
    if (LoadLe32(packet + kWydPacketPayloadSizeOffset) != length - WYD_PACKET_OVERHEAD) return 0;
    // A zero flag means the sender put in no CRC, and the length checks decide alone. Any other
    // value, not just 1, calls for a match.
    if (LoadLe32(packet + kCrcFlagOffset) == 0) return 1;
    return PacketCrc(packet, length + size_t{4}) == LoadLe32(packet + kCrcOffset) ? 1 : 0;
}

int ParsePacket(uint8_t* packet, size_t available, uint32_t maxFragment, WydPacketView& view) {
    if (!ValidatePacket(packet, available, maxFragment)) return 0;
    view.length = LoadLe32(packet);
    view.header = ReadPacketHeader(packet + kWydPacketHeaderOffset);
    // Cannot wrap, because ValidatePacket refuses a length of 56 or less. After a refusal view is
    // left as it was.
    view.payloadSize = view.length - WYD_PACKET_OVERHEAD;
    view.payload = packet + kWydPacketPayloadOffset;
    return 1;
}
