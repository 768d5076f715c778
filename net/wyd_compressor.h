#pragma once
// The compression step of the codec: a zlib-format stream ended by a sync flush, with
// neither a final block nor a checksum, so every message is one flushed piece.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/wyd_codec.h"

// Both answer 1 with the output in out (exactly its size), or 0 when nothing came
// out: an empty input, or a stream corrupt from its first byte. Compressing reads the
// input in pieces of 32768 bytes into windows of 4096; decompressing reads pieces of
// 4096 into windows of 32768 and stops at the stream's end or at the first error,
// keeping what came before. Decompressing also fails when the output would exceed
// maxOutput.
int ZlibCompress(const uint8_t* input, size_t length, std::vector<uint8_t>& out);
int ZlibDecompress(const uint8_t* input, size_t length, std::vector<uint8_t>& out,
                   size_t maxOutput = kWydMaxMessageSize);

class CWydCompressor {
public:
    virtual ~CWydCompressor() = default;

    // With WYD_COMPRESS_ZLIB: ZlibCompress when the encode bit is set, else
    // ZlibDecompress (capped at kWydMaxMessageSize) when the decode bit is set; any
    // other flags answer 0.
    int Transform(const uint8_t* input, size_t length, std::vector<uint8_t>& out, uint32_t flags);
};
