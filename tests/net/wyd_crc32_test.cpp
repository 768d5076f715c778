/*
 * Holds two CRC-32 routes, the table-driven Crc32 and WydCrc32, to the values zlib computes.
 * Crc32InitTable has to fill the caller's 256 entries before Crc32 or Crc32Update uses them.
 * Crc32Update leaves the starting value and the final inversion to its caller, which is what lets
 * one CRC run over several pieces.
 */
#include "net/wyd_crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "codec_test_support.h"

namespace {

TEST(Crc32, CheckValueOfTheNineDigits) {
    uint32_t table[256];
    Crc32InitTable(table);
    EXPECT_EQ(Crc32(table, "123456789", 9), 0xCBF43926u);
    EXPECT_EQ(WydCrc32("123456789", 9), 0xCBF43926u);
    // Null data gives 0 whatever the length, the same value as for no bytes at all.
    EXPECT_EQ(Crc32(table, nullptr, 9), 0u);
    EXPECT_EQ(Crc32(table, "x", 0), 0u);
    EXPECT_EQ(WydCrc32(nullptr, 5), 0u);
}

TEST(Crc32, TableIsTheStandardReflectedOne) {
    uint32_t table[256];
    Crc32InitTable(table);
    const z_crc_t* reference = get_crc_table();
    for (int i = 0; i < 256; ++i) EXPECT_EQ(table[i], reference[i]) << "entry " << i;
}

TEST(Crc32, ReflectReversesTheLowestBits) {
    // Only the lowest bits are reversed and kept: 0x3 over four bits turns 0011 into 1100, which
    // is 0xC, while 0xF0 has none of its low four bits set and gives 0. A bit count of zero or
    // less gives 0.
    struct Case {
        uint32_t value;
        int bits;
        uint32_t expected;
    } cases[] = {
        {0x1, 8, 0x80},       {0x1, 32, 0x80000000u}, {0x3, 4, 0xC},
        {0xF0, 4, 0x0},       {0x12345678, 32, 0x1E6A2C48}, {0xFF, 0, 0},
        {0xFF, -3, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Crc32Reflect(c.value, c.bits), c.expected) << c.value << "/" << c.bits;
}

TEST(Crc32, UpdateChainsAndAgreesWithZlibOnEveryLength) {
    uint32_t table[256];
    Crc32InitTable(table);
    const auto data = codec_test::Pseudorandom(300);
    for (size_t n : {1u, 2u, 15u, 16u, 17u, 255u, 300u}) {
        EXPECT_EQ(Crc32(table, data.data(), n), WydCrc32(data.data(), n)) << n;
        // In two calls from the same running value: the same CRC.
        uint32_t crc = 0xFFFFFFFFu;
        // For n = 1 this first piece is empty and must leave the running value as it is.
        Crc32Update(table, data.data(), n / 2, crc);
        Crc32Update(table, data.data() + n / 2, n - n / 2, crc);
        EXPECT_EQ(crc ^ 0xFFFFFFFFu, WydCrc32(data.data(), n)) << n;
    }
}

// The folding path takes whole blocks from 64 bytes on and leaves the tail to zlib:
// every length around those edges, at every alignment, gives zlib's own value.
TEST(Crc32, FoldedCrcAgreesWithZlibAtEveryLengthAndAlignment) {
    const auto data = codec_test::Pseudorandom(10000, 9);
    for (size_t offset = 0; offset < 16; ++offset) {
        // From 300 on the step is 997, which is 5 more than a multiple of 16, so the long lengths
        // also end at different places within a 16-byte block.
        for (size_t n = 0; n + offset <= data.size(); n += n < 300 ? 1 : 997) {
            const uint8_t* at = data.data() + offset;
            const uint32_t expected = n == 0 ? 0 : static_cast<uint32_t>(crc32(0L, at, static_cast<uInt>(n)));
            ASSERT_EQ(WydCrc32(at, n), expected) << "length " << n << " at offset " << offset;
        }
    }
}

}  // namespace
