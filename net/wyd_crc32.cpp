/*
 * Computes the packets' CRC-32 in two ways. The table functions work byte by byte on a table the
 * caller owns and must fill with Crc32InitTable first. WydCrc32 needs no table: it folds the whole
 * 16-byte blocks of longer inputs where the processor can, and leaves the rest to zlib.
 */
#include "net/wyd_crc32.h"

#include <zlib.h>

#include <limits>

#include "net/wyd_crc32_fold.h"

void Crc32InitTable(uint32_t table[256]) {
    for (uint32_t i = 0; i < 256; ++i) {
        // The division runs with the highest bit first, so the index is reflected going in and the
        // result coming out. Index 128 reflects to 1, reaches the top bit after seven shifts, and
        // ends as 0xEDB88320.
        uint32_t value = Crc32Reflect(i, 8) << 24;
        for (int step = 0; step < 8; ++step)
            value = (value & 0x80000000u) ? (value << 1) ^ kCrc32Polynomial : value << 1;
        table[i] = Crc32Reflect(value, 32);
    }
}

uint32_t Crc32Reflect(uint32_t value, int bits) {
    if (bits <= 0) return 0;
    // Shifting a 32-bit value by 32 or more is undefined.
    if (bits > 32) bits = 32;
    uint32_t result = 0;
    for (int bit = 0; bit < bits; ++bit)
        if (value & (1u << bit)) result |= 1u << (bits - 1 - bit);
    return result;
}

void Crc32Update(const uint32_t table[256], const void* data, size_t length, uint32_t& crc) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t value = crc;
    for (size_t i = 0; i < length; ++i) value = (value >> 8) ^ table[(value ^ bytes[i]) & 0xFF];
    crc = value;
}

uint32_t Crc32(const uint32_t table[256], const void* data, size_t length) {
    if (!data || length == 0) return 0;
    uint32_t crc = 0xFFFFFFFFu;
    Crc32Update(table, data, length, crc);
    return crc ^ 0xFFFFFFFFu;
}

uint32_t WydCrc32(const void* data, size_t length) {
    if (!data || length == 0) return 0;
    const auto* bytes = static_cast<const Bytef*>(data);
    uLong crc = crc32(0L, Z_NULL, 0);
    if (length >= 64 && Crc32FoldAvailable()) {
        const size_t blocks = length & ~size_t{15};
        // Folding uses the running remainder, zlib the inverted one; the XOR converts it so that
        // crc32 can continue. Of 100 bytes, 96 are folded and 4 left to zlib.
        crc = Crc32FoldBlocks(0xFFFFFFFFu, bytes, blocks) ^ 0xFFFFFFFFu;
        bytes += blocks;
        length -= blocks;
    }
    // zlib takes at most a uInt per call.
    while (length > 0) {
        const uInt piece = length > std::numeric_limits<uInt>::max() ? std::numeric_limits<uInt>::max()
                                                                      : static_cast<uInt>(length);
        crc = crc32(crc, bytes, piece);
        bytes += piece;
        length -= piece;
    }
    return static_cast<uint32_t>(crc);
}
