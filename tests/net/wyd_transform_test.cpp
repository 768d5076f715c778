/*
 * Checks how a message body is wrapped for sending and unwrapped again. Encoding puts the body
 * into a compression layer and that into a cipher layer, each behind a 20-byte header with flags,
 * input size and payload size; decoding goes the other way and follows the flags it finds. Body,
 * Encode and Decode build the input and run both layers, while some tests call a single layer to
 * look between them. The file tests run only the cipher layer, on one block at a time, so the
 * block size for decoding has to match the sealed blocks.
 */
#include "net/wyd_transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "codec_test_support.h"
#include "net/wyd_aes.h"
#include "net/wyd_le.h"
#include "net/wyd_message_body.h"
#include "support/temp_dir.h"

namespace {

using codec_test::Assign;
using codec_test::Bytes;
using codec_test::kFipsKey128;
using codec_test::Pseudorandom;

const uint8_t* Key() { return kFipsKey128.data(); }

// The body is 28 bytes of head and size information followed by the data, so Body(40) has 68
// bytes. The sizes expected throughout rest on this.
std::vector<uint8_t> Body(size_t dataBytes) {
    const auto data = Pseudorandom(dataBytes, 3);
    WydBuffer body;
    WriteMessageBody({1, 42, 0, 0, 0, 0}, data.data(), data.size(), body);
    return Bytes(body);
}

// A failed Apply is recorded by EXPECT but does not stop the test, so the bytes are returned even
// then.
std::vector<uint8_t> Encode(const std::vector<uint8_t>& input, uint32_t cipherFlags, uint32_t compressFlags) {
    WydTransform transform(Key(), 128, cipherFlags, compressFlags);
    WydBuffer buffer;
    Assign(buffer, input);
    EXPECT_EQ(transform.Apply(buffer, WydTransform::kEncode), 1);
    return Bytes(buffer);
}

// 0 when refused, else 1 with the decoded bytes in out.
int Decode(const std::vector<uint8_t>& encoded, std::vector<uint8_t>& out, const uint8_t* key = Key(),
           int keyBits = 128) {
    // Both flags are 0 on purpose: decoding must work from the flags in the received headers
    // alone.
    WydTransform transform(key, keyBits, 0, 0);
    WydBuffer buffer;
    Assign(buffer, encoded);
    const int result = transform.Apply(buffer, WydTransform::kDecode);
    // Filled even when the input is refused, so out has meaning only if the result is 1.
    out = Bytes(buffer);
    return result;
}

// The framework's connection: compression stored, AES on. d data bytes give a body
// of 28 + d, a compression layer of 48 + d and a cipher layer of 20 + E bytes.
TEST(WydTransformLayers, EncodedSizesOfTheFrameworksConnection) {
    // The four sizes lie on both sides of a block boundary. 0 data bytes give 48 inner bytes,
    // already whole blocks, so the payload is 64 and the layer 84. 3919 give 3967, rounded up to
    // 3968, and a layer of 3988; one byte more gives 3968, a further block, and 4004.
    struct Case {
        size_t dataBytes, cipherLayer;
    } cases[] = {{0, 84}, {20, 100}, {3919, 3988}, {3920, 4004}};
    for (const Case& c : cases) {
        const auto body = Body(c.dataBytes);
        const auto encoded = Encode(body, WYD_CIPHER_AES, 0);
        ASSERT_EQ(encoded.size(), c.cipherLayer) << c.dataBytes;
        const size_t inner = 48 + c.dataBytes;
        // Rounds up to the next multiple of 16, and adds a full block when the size is one
        // already: 68 gives 80, 48 gives 64.
        const size_t e = inner - inner % 16 + 16;
        EXPECT_EQ(LoadLe32(&encoded[0]), 0x100u);
        EXPECT_EQ(LoadLe32(&encoded[4]), inner);
        EXPECT_EQ(LoadLe32(&encoded[8]) | LoadLe32(&encoded[12]), 0u);
        EXPECT_EQ(LoadLe32(&encoded[16]), e);
        // A whole-block input leaves its extra block zero.
        if (inner % 16 == 0) {
            // These bytes are zero in the encoded output itself, not an enciphered block of zeros,
            // so a peer that compares bytes depends on it.
            EXPECT_EQ(std::vector<uint8_t>(encoded.end() - 16, encoded.end()), std::vector<uint8_t>(16, 0));
        }
    }
}

TEST(WydTransformLayers, StoredLayersAreTheInputBehindAHeader) {
    const auto body = Body(5);
    const auto encoded = Encode(body, 0, 0);
    // Two headers of 20 bytes stand before the body. The cipher header starts at 0 and counts the
    // compression header as input; the compression header starts at 20 and counts only the body.
    ASSERT_EQ(encoded.size(), body.size() + 40);
    EXPECT_EQ(LoadLe32(&encoded[0]), 0u);
    EXPECT_EQ(LoadLe32(&encoded[4]), body.size() + 20);
    EXPECT_EQ(LoadLe32(&encoded[16]), body.size() + 20);
    EXPECT_EQ(LoadLe32(&encoded[20]), 0u);
    EXPECT_EQ(LoadLe32(&encoded[24]), body.size());
    EXPECT_EQ(LoadLe32(&encoded[36]), body.size());
    EXPECT_EQ(std::vector<uint8_t>(encoded.begin() + 40, encoded.end()), body);
}

TEST(WydTransformLayers, EveryFlagCombinationRoundTrips) {
    for (uint32_t cipher : {0u, 0x100u}) {
        for (uint32_t compress : {0u, 0x400u}) {
            // With stored compression, size 0 fills whole cipher blocks exactly, while 1 and 4
            // leave a partial one.
            for (size_t n : {0u, 1u, 4u, 20u, 100u, 5612u}) {
                const auto body = Body(n);
                std::vector<uint8_t> back;
                ASSERT_EQ(Decode(Encode(body, cipher, compress), back), 1) << cipher << "/" << compress << "/" << n;
                EXPECT_EQ(back, body);
            }
        }
    }
}

// There is no fallback to a stored layer when compression makes the body larger: the zlib flag
// stays set and the larger size is written. A buffer sized by the input alone would be too small.
TEST(WydTransformLayers, IncompressibleBodyKeepsTheLargerStream) {
    const auto body = Body(2000);
    WydTransform transform(Key(), 128, 0, WYD_COMPRESS_ZLIB);
    WydBuffer buffer;
    Assign(buffer, body);
    ASSERT_EQ(transform.CompressLayer(buffer, WYD_CODEC_ENCODE), 1);
    const auto layer = Bytes(buffer);
    EXPECT_EQ(LoadLe32(&layer[0]), 0x400u);
    EXPECT_EQ(LoadLe32(&layer[4]), body.size());
    EXPECT_GT(LoadLe32(&layer[16]), body.size());
    EXPECT_EQ(layer.size(), LoadLe32(&layer[16]) + 20u);
}

TEST(WydTransformLayers, ReceivedStoredLayerIsTakenWhateverThisSideWouldSend) {
    const auto body = Body(10);
    const auto stored = Encode(body, 0, 0);
    // This side would send with AES and zlib, but the received headers say that both layers are
    // stored, and they decide.
    WydTransform transform(Key(), 128, WYD_CIPHER_AES, WYD_COMPRESS_ZLIB);
    WydBuffer buffer;
    Assign(buffer, stored);
    ASSERT_EQ(transform.Apply(buffer, WydTransform::kDecode), 1);
    EXPECT_EQ(Bytes(buffer), body);
}

TEST(WydTransformLayers, OtherDirectionsAndMissingKeysFail) {
    WydTransform transform(Key(), 128, WYD_CIPHER_AES, 0);
    WydBuffer buffer;
    Assign(buffer, Body(1));
    // A direction that is neither encode nor decode is refused by Apply and by each layer alone.
    // 0x400 is a compression flag passed where a direction belongs.
    EXPECT_EQ(transform.Apply(buffer, 0), 0);
    EXPECT_EQ(transform.Apply(buffer, 3), 0);
    EXPECT_EQ(transform.CipherLayer(buffer, 0), 0);
    EXPECT_EQ(transform.CompressLayer(buffer, 0x400), 0);
    // Enciphering needs a key as much as deciphering does.
    for (int bits : {0, 64, 130}) {
        transform.Set(Key(), bits, WYD_CIPHER_AES, 0);
        Assign(buffer, Body(1));
        EXPECT_EQ(transform.Apply(buffer, WydTransform::kEncode), 0) << bits;
    }
    transform.Set(nullptr, 128, WYD_CIPHER_AES, 0);
    EXPECT_EQ(transform.Apply(buffer, WydTransform::kEncode), 0);
}

// Each kind of bad received layer, made from a good encoding, is refused.
TEST(WydTransformLayers, MalformedLayersAreRefused) {
    const auto body = Body(40);  // compression layer 88 bytes, cipher payload 96
    const auto aes = Encode(body, WYD_CIPHER_AES, 0);
    // The cut case further down also lowers the size at 16 to zlib.size() - 21, which is the
    // 20-byte header and the one lost byte, so that this field agrees with the bytes left.
    const auto zlib = Encode(body, 0, WYD_COMPRESS_ZLIB);
    // This is 20 + 20 + 68 = 108 bytes. The second header starts at 20, has its payload size at 36
    // and its payload at 40, which is where the cases below change the compression layer.
    const auto stored = Encode(body, 0, 0);
    using Bytes_ = std::vector<uint8_t>;
    // The helpers take the bytes by value, so every case starts from a good encoding and the
    // originals are still whole for the contrast at the end.
    auto set = [](Bytes_ b, size_t at, uint32_t v) { StoreLe32(&b[at], v); return b; };
    auto cut = [](Bytes_ b, size_t n) { b.resize(b.size() - n); return b; };
    auto grow = [](Bytes_ b, size_t n) { b.resize(b.size() + n, 0); return b; };

    // The aes bytes hold 88 as input size at 4 and 96 as payload size at 16, so 97 is one too many
    // in either place. 0xFFFFFFF0 is a multiple of 16, and with the 20-byte header added it wraps
    // to 4 in 32 bits, so a check that adds first would let it pass. 95 agrees with the bytes left
    // after the cut and is refused because it is not whole blocks.
    struct Case {
        const char* what;
        Bytes_ bytes;
    } cases[] = {
        {"empty", {}},
        {"shorter than a layer header", Bytes_(aes.begin(), aes.begin() + 19)},
        {"cipher payload cut short", cut(aes, 1)},
        {"cipher payload with bytes behind it", grow(aes, 16)},
        {"cipher size field too large", set(aes, 16, 97)},
        {"cipher size runs past the buffer", set(aes, 16, 0xFFFFFFF0u)},
        {"cipher payload not whole blocks", set(cut(aes, 1), 16, 95)},
        {"cipher layer shorter than its input", set(aes, 4, 97)},
        {"cipher flags without the AES bit", set(aes, 0, 0x200)},
        {"stored cipher layer cut short", cut(stored, 1)},
        {"stored cipher size disagrees", set(stored, 16, static_cast<uint32_t>(stored.size()))},
        {"stored compression layer size disagrees", set(stored, 36, 0)},
        {"compression payload cut short", set(cut(zlib, 1), 16, static_cast<uint32_t>(zlib.size() - 21))},
        {"compression flags without the zlib bit", set(zlib, 20, 0x200)},
        {"inflate that yields nothing", set(zlib, 40, 0xFFFFFFFFu)},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        EXPECT_EQ(Decode(c.bytes, out), 0) << c.what;
    }
    // The good ones, for contrast.
    std::vector<uint8_t> out;
    EXPECT_EQ(Decode(aes, out), 1);
    EXPECT_EQ(Decode(zlib, out), 1);
    EXPECT_EQ(Decode(stored, out), 1);
}

TEST(WydTransformLayers, CipherLayerWithoutAValidKeyIsRefused) {
    const auto encoded = Encode(Body(40), WYD_CIPHER_AES, 0);
    std::vector<uint8_t> out;
    EXPECT_EQ(Decode(encoded, out, nullptr, 128), 0);
    EXPECT_EQ(Decode(encoded, out, Key(), 0), 0);
    EXPECT_EQ(Decode(encoded, out, Key(), 64), 0);
    // A wrong but valid key is not detected here: the layers above see garbage.
    const auto other = codec_test::FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    WydTransform transform(other.data(), 128, 0, 0);
    WydBuffer buffer;
    Assign(buffer, encoded);
    EXPECT_EQ(transform.CipherLayer(buffer, WYD_CODEC_DECODE), 1);
    // The size comes from the header, which is not enciphered: 20 + 68 bytes of compression layer,
    // though the content is garbage.
    EXPECT_EQ(buffer.GetSize(), 88u);
}

TEST(WydTransformLayers, InflateBeyondTheMaximumMessageIsRefused) {
    // A compression layer around a stream of zeros larger than any message.
    const std::vector<uint8_t> zeros(kWydMaxMessageSize + 1, 0);
    WydTransform transform(Key(), 128, 0, WYD_COMPRESS_ZLIB);
    WydBuffer buffer;
    Assign(buffer, zeros);
    ASSERT_EQ(transform.CompressLayer(buffer, WYD_CODEC_ENCODE), 1);
    ASSERT_EQ(LoadLe32(buffer.GetData()), 0x400u);
    // Shows that the input is small and the limit applies to what comes out: a few bytes of zeros
    // can inflate to more than any message may hold.
    ASSERT_LT(buffer.GetSize(), 10000u);
    EXPECT_EQ(transform.CompressLayer(buffer, WYD_CODEC_DECODE), 0);
}

TEST(WydTransformFile, EnciphersBlockByBlockAndBack) {
    testing_support::TempDir dir;
    const auto content = Pseudorandom(1000, 9);
    testing_support::WriteFile(dir.File("plain"), std::string(content.begin(), content.end()));
    WydTransform transform(Key(), 128, WYD_CIPHER_AES, 0);

    // 100 bytes are padded to 112 and get one header of 20. A compression layer would add another
    // 20 bytes, so the size also shows that files pass through the cipher layer only.
    ASSERT_EQ(transform.TransformFile(dir.File("plain"), dir.File("sealed"), 100, WYD_CODEC_ENCODE), 1);
    // Ten blocks of 100 bytes, each 20 + 112 bytes.
    const std::string sealed = testing_support::ReadFile(dir.File("sealed"));
    EXPECT_EQ(sealed.size(), 10u * 132u);

    // Decoding reads blocks of the sealed size, 132, so that each read holds exactly one layer.
    ASSERT_EQ(transform.TransformFile(dir.File("sealed"), dir.File("back"), 132, WYD_CODEC_DECODE), 1);
    EXPECT_EQ(testing_support::ReadFile(dir.File("back")), std::string(content.begin(), content.end()));

    // A last short block: 1000 bytes in blocks of 300 end with one of 100.
    ASSERT_EQ(transform.TransformFile(dir.File("plain"), dir.File("sealed2"), 300, WYD_CODEC_ENCODE), 1);
    // 300 bytes are padded to 304 and become 324 with the header; the last 100 become 132.
    // Decoding with 324 then meets a short final block and must accept it.
    EXPECT_EQ(testing_support::ReadFile(dir.File("sealed2")).size(), 3u * 324u + 132u);
    ASSERT_EQ(transform.TransformFile(dir.File("sealed2"), dir.File("back2"), 324, WYD_CODEC_DECODE), 1);
    EXPECT_EQ(testing_support::ReadFile(dir.File("back2")), std::string(content.begin(), content.end()));
}

TEST(WydTransformFile, RefusesMissingFilesWrongBlocksAndBlockSizeZero) {
    testing_support::TempDir dir;
    testing_support::WriteFile(dir.File("plain"), std::string(500, 'p'));
    WydTransform transform(Key(), 128, WYD_CIPHER_AES, 0);
    EXPECT_EQ(transform.TransformFile(dir.File("missing"), dir.File("out"), 100, WYD_CODEC_ENCODE), 0);
    // The input exists here, but the output cannot be created because its folder is missing.
    EXPECT_EQ(transform.TransformFile(dir.File("plain"), dir.File("no/such/folder"), 100, WYD_CODEC_ENCODE), 0);
    EXPECT_EQ(transform.TransformFile(dir.File("plain"), dir.File("out"), 0, WYD_CODEC_ENCODE), 0);
    ASSERT_EQ(transform.TransformFile(dir.File("plain"), dir.File("sealed"), 100, WYD_CODEC_ENCODE), 1);
    // Decoding with the plain block size cuts layers apart.
    EXPECT_EQ(transform.TransformFile(dir.File("sealed"), dir.File("out"), 100, WYD_CODEC_DECODE), 0);
}

}  // namespace
