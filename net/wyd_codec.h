#pragma once
// Flags and the layer header shared by the message codec's parts.
#include <cstddef>
#include <cstdint>

enum : uint32_t {
    WYD_CODEC_ENCODE = 0x1,     // direction bit of a call, never stored in a header
    WYD_CODEC_DECODE = 0x2,
    WYD_CIPHER_AES = 0x100,     // cipher layer: AES-ECB with the connection's key
    WYD_COMPRESS_ZLIB = 0x400,  // compression layer: zlib stream ended by a sync flush
};

// The largest message body a decoder will produce; inflating beyond it fails, so a
// few bytes from the network cannot make the receiver allocate without end.
inline constexpr size_t kWydMaxMessageSize = size_t{1} << 20;

// Every layer starts with these four little-endian words, then the payload size and
// the payload. Flags 0 mean the payload is the input unchanged (stored).
struct WydLayerHeader {
    uint32_t flags = 0;
    uint32_t inputSize = 0;  // bytes that went into the layer
    uint32_t reserved1 = 0;
    uint32_t reserved2 = 0;
};

inline constexpr size_t kWydLayerHeaderSize = 16;
inline constexpr size_t kWydLayerPrefixSize = 20;  // header and payload size
