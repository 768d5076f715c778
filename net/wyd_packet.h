#pragma once
// What travels on the game connection: one greeting block right after connecting, then
// packets. A packet is its length L (the bytes after this field, payload size + 56),
// the 52-byte header, the payload size n and one chunk of an encoded message.
#include <cstddef>
#include <cstdint>

#include "net/wyd_buffer.h"
#include "net/wyd_transform.h"

enum : uint32_t {
    WYD_PACKET_REQUEST = 1,   // a request or a notification
    WYD_PACKET_RESPONSE = 2,  // the answer to a request
};

inline constexpr uint32_t WYD_PACKET_HEADER_SIZE = 52;
inline constexpr uint32_t WYD_PACKET_OVERHEAD = 56;  // header and payload size field
inline constexpr uint32_t WYD_MAX_FRAGMENT = 4000;   // largest payload of one packet

// The largest payload a reader or writer uses: WYD_MAX_FRAGMENT when none (0) or a
// larger one is asked for.
constexpr uint32_t ClampMaxFragment(uint32_t asked) {
    return asked == 0 || asked > WYD_MAX_FRAGMENT ? WYD_MAX_FRAGMENT : asked;
}

// Whether a packet's length word (the bytes after it) can be a packet's: a header, the
// payload size and at least one payload byte, at most maxFragment of them.
constexpr bool PacketLengthFits(uint32_t length, uint32_t maxFragment) {
    return length > WYD_PACKET_OVERHEAD && length - WYD_PACKET_OVERHEAD <= maxFragment;
}

// Where the fields sit, counted from the packet's first byte.
inline constexpr size_t kWydPacketHeaderOffset = 4;
inline constexpr size_t kWydPacketPayloadSizeOffset = 56;
inline constexpr size_t kWydPacketPayloadOffset = 60;

// The framework's client greets with this text and its terminating NUL.
inline constexpr char kWydClientGreeting[] = "Hello! Game Channel.";

// Thirteen little-endian words on the wire, in this order.
struct WydPacketHeader {
    uint32_t type = 0;
    uint32_t fragmentSerial = 0;  // running number of the packet; never checked
    uint32_t crcFlag = 0;         // 1 when crc holds the packet's CRC-32
    uint32_t crc = 0;
    uint32_t reserved4 = 0;
    uint32_t reserved5 = 0;
    uint32_t messageId = 0;
    uint32_t fragmentIndex = 0;   // from 1
    uint32_t lastFlag = 0;
    uint32_t reserved9 = 0;
    uint32_t wantsReply = 0;
    uint32_t reserved11 = 0;
    uint32_t reserved12 = 0;
};
static_assert(sizeof(WydPacketHeader) == WYD_PACKET_HEADER_SIZE);

WydPacketHeader ReadPacketHeader(const uint8_t* bytes);
void WritePacketHeader(const WydPacketHeader& header, uint8_t* bytes);

// The greeting block: the 32-bit count n and the n bytes; no header, no CRC.
// Answers 1, or 0 when out could not take it.
int BuildGreeting(const void* bytes, uint32_t n, WydBuffer& out);

// Puts one whole packet in out: the header as given (its CRC fields are overwritten),
// and the CRC when crcFlag is exactly 1 or alwaysCrc is non-zero. The CRC covers the
// L + 4 bytes with both CRC fields 0. Answers 0, leaving out empty, for an empty
// payload or one above WYD_MAX_FRAGMENT: no receiver would take such a packet.
int BuildPacket(const void* payload, uint32_t n, const WydPacketHeader& header, int crcFlag, int alwaysCrc,
                WydBuffer& out);

// The packets an encoded message of this size takes: one per maxFragment bytes begun.
inline uint32_t PacketCount(size_t encodedSize, uint32_t maxFragment) {
    return maxFragment == 0 ? 0 : static_cast<uint32_t>((encodedSize + maxFragment - 1) / maxFragment);
}

// Appends one message's packets to wire, ready to be written in one go: the encoded
// message cut into payloads of maxFragment bytes and the rest, fragment indexes from 1,
// the last flag on the last one, fragment serials counting from firstSerial, and type,
// message id and wants-reply from the header; CRCs as BuildPacket puts them. Answers
// the number of packets, or 0 (wire unchanged) for an empty message or a maxFragment
// of 0 or above WYD_MAX_FRAGMENT.
uint32_t AppendPackets(WydBytes encoded, uint32_t maxFragment, const WydPacketHeader& header, int crcFlag,
                       int alwaysCrc, uint32_t firstSerial, WydBuffer& wire);

// Whether the packet at the start of the given bytes may be handled: 1 when good.
// available is how many bytes the caller holds from the packet's first byte on. Bad
// are: fewer than L + 4 bytes at hand, L that does not leave room for a payload
// (57 is the smallest packet) or exceeds maxFragment + 56, a payload size field other
// than L - 56, and, when the CRC flag is set, a CRC that does not match. The CRC fields
// are zeroed while the CRC is computed and then put back: the bytes end as they began.
int ValidatePacket(uint8_t* packet, size_t available, uint32_t maxFragment);

// A packet that passed ValidatePacket, taken apart; the payload points into it.
struct WydPacketView {
    uint32_t length = 0;  // L
    WydPacketHeader header;
    const uint8_t* payload = nullptr;
    uint32_t payloadSize = 0;
};

// ValidatePacket, and when it answers 1 the packet's parts in view.
int ParsePacket(uint8_t* packet, size_t available, uint32_t maxFragment, WydPacketView& view);
