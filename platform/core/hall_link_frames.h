#pragma once
// The frames of the hall link, one datagram each, little-endian:
//
//   every frame   u8 type, 3 zero bytes, u32 sequence number
//   post, send    u32 message, u32 wParam, u32 lParam                  (20 bytes)
//   copy-data     u32 target window, u32 kind, u32 sender window,
//                 u32 length, then the length's bytes                  (24 + length)
//   ack           u32 result                                           (12 bytes)
//
// A post wants no answer; a send and a copy-data want the ack of their sequence number.
// A frame whose length does not match its type, an unknown type and a copy-data over
// kMaxHallPayload are not frames.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

enum class HallFrameType : uint8_t { Post = 1, Send = 2, CopyData = 3, Ack = 4 };

inline constexpr size_t kMaxHallPayload = 65536;
inline constexpr size_t kHallFrameHeadSize = 8;
inline constexpr size_t kHallCopyDataHeadSize = 24;
inline constexpr size_t kMaxHallDatagram = kHallCopyDataHeadSize + kMaxHallPayload;

struct HallFrame {
    HallFrameType type = HallFrameType::Post;
    uint32_t sequence = 0;
    // Post and send.
    uint32_t message = 0;
    uint32_t wParam = 0;
    uint32_t lParam = 0;
    // Copy-data.
    uint32_t target = 0;
    uint32_t kind = 0;
    uint32_t sender = 0;
    std::vector<uint8_t> bytes;
    // Ack.
    uint32_t result = 0;
};

std::vector<uint8_t> EncodeHallFrame(const HallFrame& frame);
std::optional<HallFrame> DecodeHallFrame(std::span<const uint8_t> datagram);

}  // namespace platform
