/*
 * Checks the zlib layer, partly against zlib itself. ZlibCompress writes a stream that is flushed
 * but not finished, and ZlibDecompress accepts such a stream up to an output limit; both return 1
 * on success and count an empty result as a failure. CWydCompressor::Transform chooses between the
 * two directions by its flags.
 */
#include "net/wyd_compressor.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "codec_test_support.h"

namespace {

using codec_test::Pseudorandom;

// Whole lines are added past the target and then cut to n, which keeps the text repetitive, and so
// compressible, at larger sizes.
std::vector<uint8_t> Text(size_t n) {
    const std::string line = "a compressible line of table talk, over and over again. ";
    std::vector<uint8_t> bytes;
    while (bytes.size() < n) bytes.insert(bytes.end(), line.begin(), line.end());
    bytes.resize(n);
    return bytes;
}

// A zlib header, then deflate data ended by the sync flush's empty stored block:
// neither a final block nor the Adler-32 trailer.
void ExpectSyncFlushedStream(const std::vector<uint8_t>& stream) {
    // Two header bytes and the four bytes of the flush marker are the least there can be; with
    // fewer, the tail taken below could begin before the stream does.
    ASSERT_GE(stream.size(), 6u);
    EXPECT_EQ(stream[0], 0x78);
    // A zlib header read as a big-endian 16-bit number is a multiple of 31, for example 0x789C =
    // 30876 = 31 * 996.
    EXPECT_EQ((stream[0] << 8 | stream[1]) % 31, 0);
    const std::vector<uint8_t> tail(stream.end() - 4, stream.end());
    EXPECT_EQ(tail, (std::vector<uint8_t>{0x00, 0x00, 0xFF, 0xFF}));

    // A standard inflater takes all of it and still waits for the stream's end.
    z_stream z{};
    ASSERT_EQ(inflateInit(&z), Z_OK);
    // One MiB is more than the largest input passed here, 100000 bytes, so a single inflate call
    // can consume the whole stream.
    std::vector<uint8_t> out(1 << 20);
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    // Z_STREAM_END here would mean that a final block had been written.
    EXPECT_EQ(inflate(&z, Z_SYNC_FLUSH), Z_OK);
    EXPECT_EQ(z.avail_in, 0u);
    inflateEnd(&z);
}

TEST(WydZlib, RoundTripsAcrossPiecesAndWindows) {
    // Small, one window, several input pieces, and incompressible data larger than
    // its input.
    const std::vector<std::vector<uint8_t>> inputs = {Text(1), Text(300), Text(100000), Pseudorandom(70000)};
    for (const auto& input : inputs) {
        std::vector<uint8_t> stream, back;
        ASSERT_EQ(ZlibCompress(input.data(), input.size(), stream), 1) << input.size();
        ExpectSyncFlushedStream(stream);
        ASSERT_EQ(ZlibDecompress(stream.data(), stream.size(), back), 1) << input.size();
        EXPECT_EQ(back, input);
    }
    std::vector<uint8_t> stream;
    const auto noise = Pseudorandom(5000);
    ZlibCompress(noise.data(), noise.size(), stream);
    // Noise does not shrink, and the header and block framing come on top, so an output buffer of
    // the input's size would be too small.
    EXPECT_GT(stream.size(), noise.size());
}

TEST(WydZlib, NothingOutIsAFailure) {
    // The byte put in here makes the check for an empty vector below prove that the failed calls
    // cleared it.
    std::vector<uint8_t> out = {1};
    const uint8_t junk[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x12};
    EXPECT_EQ(ZlibCompress(junk, 0, out), 0);
    EXPECT_EQ(ZlibDecompress(junk, 0, out), 0);
    EXPECT_EQ(ZlibDecompress(junk, sizeof junk, out), 0);
    EXPECT_TRUE(out.empty());
    // A lone header is a valid start that yields nothing.
    const uint8_t header[] = {0x78, 0x9C};
    EXPECT_EQ(ZlibDecompress(header, sizeof header, out), 0);
}

TEST(WydZlib, StopsAtTheFirstErrorKeepingWhatCameBefore) {
    const auto input = Text(20000);
    std::vector<uint8_t> stream, back;
    ASSERT_EQ(ZlibCompress(input.data(), input.size(), stream), 1);
    // The header stays intact and the data breaks off midway. Decompression still returns 1 with
    // the part it could decode, so a 1 does not prove that the message is complete.
    stream.resize(stream.size() / 2);
    ASSERT_EQ(ZlibDecompress(stream.data(), stream.size(), back), 1);
    ASSERT_GT(back.size(), 0u);
    ASSERT_LT(back.size(), input.size());
    EXPECT_TRUE(std::equal(back.begin(), back.end(), input.begin()));
}

TEST(WydZlib, InflateIsCappedAtTheMaximumMessageSize) {
    // Two MiB of zeros squeeze into a few kilobytes.
    const std::vector<uint8_t> zeros(2 << 20, 0);
    std::vector<uint8_t> bomb, out;
    ASSERT_EQ(ZlibCompress(zeros.data(), zeros.size(), bomb), 1);
    ASSERT_LT(bomb.size(), 10000u);
    // The default limit lies below two MiB, and running over it drops the output entirely instead
    // of returning its first part.
    EXPECT_EQ(ZlibDecompress(bomb.data(), bomb.size(), out), 0);
    EXPECT_TRUE(out.empty());
    // The limit is inclusive: exactly the size of the data passes, and one byte less fails.
    EXPECT_EQ(ZlibDecompress(bomb.data(), bomb.size(), out, zeros.size()), 1);
    EXPECT_EQ(out.size(), zeros.size());
    EXPECT_EQ(ZlibDecompress(bomb.data(), bomb.size(), out, zeros.size() - 1), 0);
}

TEST(WydCompressor, FlagsPickTheDirection) {
    const auto input = Text(500);
    CWydCompressor compressor;
    std::vector<uint8_t> stream, back;
    ASSERT_EQ(compressor.Transform(input.data(), input.size(), stream, 0x401), 1);
    ASSERT_EQ(compressor.Transform(stream.data(), stream.size(), back, 0x402), 1);
    EXPECT_EQ(back, input);
    // Transform needs 0x400 together with a direction, 1 or 2. Here 0x400 stands alone, or a
    // direction comes without it.
    for (uint32_t flags : {0x400u, 0x001u, 0x002u, 0x101u, 0x202u})
        EXPECT_EQ(compressor.Transform(input.data(), input.size(), back, flags), 0) << flags;
}

}  // namespace
