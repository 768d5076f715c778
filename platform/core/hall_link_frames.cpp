/*
 * Turns a HallFrame into the bytes of one datagram and back. The encoder and the decoder use the
 * same offsets, so a field moved or resized in one must change in the other, along with the size
 * constants. Decoding checks the length a type requires before it reads past the head, and gives
 * nothing at the first mismatch.
 */
#include "platform/core/hall_link_frames.h"

namespace platform {
namespace {

// The 8-byte head plus three 4-byte fields; an ack has the head and one field.
constexpr size_t kMessageFrameSize = 20;
constexpr size_t kAckFrameSize = 12;

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Reads without a bounds check, so the caller must already know that offset + 4 bytes are there.
// The bytes 4A 00 00 00 give 0x4A.
uint32_t GetU32(std::span<const uint8_t> bytes, size_t offset) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= uint32_t{bytes[offset + i]} << (8 * i);
    return value;
}

}  // namespace

std::vector<uint8_t> EncodeHallFrame(const HallFrame& frame) {
    std::vector<uint8_t> out = {static_cast<uint8_t>(frame.type), 0, 0, 0};
    PutU32(out, frame.sequence);
    switch (frame.type) {
    case HallFrameType::Post:
    case HallFrameType::Send:
        PutU32(out, frame.message);
        PutU32(out, frame.wParam);
        PutU32(out, frame.lParam);
        break;
    case HallFrameType::CopyData:
        PutU32(out, frame.target);
        PutU32(out, frame.kind);
        PutU32(out, frame.sender);
        // The decoder compares this length with the bytes that follow and turns down more than
        // kMaxHallPayload, a limit not applied here.
        PutU32(out, static_cast<uint32_t>(frame.bytes.size()));
        out.insert(out.end(), frame.bytes.begin(), frame.bytes.end());
        break;
    case HallFrameType::Ack: PutU32(out, frame.result); break;
    }
    return out;
}

std::optional<HallFrame> DecodeHallFrame(std::span<const uint8_t> datagram) {
    if (datagram.size() < kHallFrameHeadSize || datagram[1] || datagram[2] || datagram[3]) return std::nullopt;
    HallFrame frame;
    frame.type = static_cast<HallFrameType>(datagram[0]);
    frame.sequence = GetU32(datagram, 4);
    switch (frame.type) {
    case HallFrameType::Post:
    case HallFrameType::Send:
        if (datagram.size() != kMessageFrameSize) return std::nullopt;
        frame.message = GetU32(datagram, 8);
        frame.wParam = GetU32(datagram, 12);
        frame.lParam = GetU32(datagram, 16);
        return frame;
    case HallFrameType::CopyData: {
        if (datagram.size() < kHallCopyDataHeadSize) return std::nullopt;
        const uint32_t length = GetU32(datagram, 20);
        // The size check above keeps this subtraction from wrapping below zero. A length of 5
        // needs a datagram of exactly 29 bytes.
        if (length > kMaxHallPayload || length != datagram.size() - kHallCopyDataHeadSize) return std::nullopt;
        frame.target = GetU32(datagram, 8);
        frame.kind = GetU32(datagram, 12);
        frame.sender = GetU32(datagram, 16);
        frame.bytes.assign(datagram.begin() + kHallCopyDataHeadSize, datagram.end());
        return frame;
    }
    case HallFrameType::Ack:
        if (datagram.size() != kAckFrameSize) return std::nullopt;
        frame.result = GetU32(datagram, 8);
        return frame;
    }
    // A type byte outside the enum matches no case and ends here.
    return std::nullopt;
}

}  // namespace platform
