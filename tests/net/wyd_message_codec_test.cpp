/*
 * Checks how a message turns into the bytes that packets carry. Head and data are laid out as one
 * body, which then passes through a compression layer and a cipher layer, either of which may
 * merely store its input. Decode undoes the layers and checks the body's length field before it
 * hands out the data. A codec reads the key through the caller's pointer and reuses its buffers
 * from message to message.
 */
#include "net/wyd_message_codec.h"

#include <gtest/gtest.h>

#include <vector>

#include "codec_test_support.h"
#include "net/wyd_codec.h"
#include "net/wyd_le.h"
#include "net/wyd_packet.h"
#include "net/wyd_transform.h"

namespace {

using codec_test::Assign;
using codec_test::Bytes;
using codec_test::kFipsKey128;
using codec_test::Pseudorandom;

const WydMessageHead kHead = {0x11111111, 2001, 0x33, 0x44, 0x55, 0x66};

// The length field and the number of data bytes are given separately, so that a test can make them
// disagree. 28 is six head words of four bytes plus the length word.
std::vector<uint8_t> RawBody(int32_t length, size_t dataBytes) {
    std::vector<uint8_t> body(28 + dataBytes, 0xA5);
    for (size_t i = 0; i < 6; ++i) StoreLe32(&body[4 * i], kHead[i]);
    StoreLe32(&body[24], static_cast<uint32_t>(length));
    return body;
}

TEST(WydMessageBody, IsTheHeadTheLengthAndTheData) {
    const uint8_t data[3] = {7, 8, 9};
    WydBuffer body;
    ASSERT_EQ(WriteMessageBody(kHead, data, 3, body), 1);
    auto expected = RawBody(3, 3);
    expected[28] = 7, expected[29] = 8, expected[30] = 9;
    EXPECT_EQ(Bytes(body), expected);
    // Null data is accepted for a length of 0 and refused once a byte is promised. The body is
    // written anew each time: it has 28 bytes here, not 28 added to the 31 from before.
    EXPECT_EQ(WriteMessageBody(kHead, nullptr, 0, body), 1);
    EXPECT_EQ(body.GetSize(), 28u);
    EXPECT_EQ(WriteMessageBody(kHead, nullptr, 1, body), 0);
}

TEST(WydMessageBody, ReadRefusesLengthsThatAreNegativeOrRunPastTheData) {
    // Bytes left over behind the data are allowed, so a length of 4 with 10 bytes gives 4, while
    // 11 with 10 is refused. INT32_MAX would overflow a signed 32-bit sum if the 28 bytes in front
    // were added to it.
    struct Case {
        const char* what;
        std::vector<uint8_t> body;
        int expected;
        size_t dataBytes;
    } cases[] = {
        {"no data", RawBody(0, 0), 1, 0},
        {"all data", RawBody(10, 10), 1, 10},
        {"bytes behind the data", RawBody(4, 10), 1, 4},
        {"shorter than the head", std::vector<uint8_t>(27, 0), 0, 0},
        {"negative", RawBody(-1, 10), 0, 0},
        {"most negative", RawBody(INT32_MIN, 10), 0, 0},
        {"one past the data", RawBody(11, 10), 0, 0},
        {"far past the data", RawBody(INT32_MAX, 10), 0, 0},
    };
    for (const Case& c : cases) {
        WydMessageHead head{};
        // The byte put in here makes the size check below prove that a refused body empties the
        // vector.
        std::vector<uint8_t> data = {1};
        EXPECT_EQ(ReadMessageBody(c.body.data(), c.body.size(), head, data), c.expected) << c.what;
        EXPECT_EQ(data.size(), c.dataBytes) << c.what;
        if (c.expected) {
            EXPECT_EQ(head, kHead) << c.what;
        }
    }
}

TEST(WydMessageCodec, RoundTripsEverySizeAndFlagCombination) {
    CWydMessageCodec sender(kFipsKey128.data(), 128), receiver(kFipsKey128.data(), 128);
    for (uint32_t cipher : {0u, 0x100u}) {
        for (uint32_t compress : {0u, 0x400u}) {
            // Growing and shrinking sizes through the same codecs: buffers are reused.
            for (size_t n : {0u, 104u, 20000u, 1000u, 5612u, 3u}) {
                SCOPED_TRACE(testing::Message() << cipher << "/" << compress << "/" << n);
                const auto data = Pseudorandom(n, static_cast<uint32_t>(n));
                const WydBytes encoded = sender.Encode(kHead, data.data(), n, cipher, compress);
                // An empty result means failure even for n = 0, because a message without data
                // still has its head to carry.
                ASSERT_FALSE(encoded.empty());
                WydMessageHead head{};
                std::vector<uint8_t> back;
                ASSERT_TRUE(receiver.Decode(encoded, head, back));
                EXPECT_EQ(head, kHead);
                EXPECT_EQ(back, data);
            }
        }
    }
}

TEST(WydMessageCodec, PacketsAroundTheOnePacketLimit) {
    // The 28-byte body and a 20-byte compression header put 48 bytes around the data; the cipher
    // pads that to the next higher multiple of 16 and adds 20 bytes of its own header. So 3919
    // becomes 3967, then 3968, then 3988 and fits one packet. 3920 becomes 3968, already a
    // multiple, which grows to 3984, and the resulting 4004 bytes need two.
    struct Case {
        size_t dataBytes;
        size_t encodedBytes;
        uint32_t packets;
    } cases[] = {{0, 84, 1}, {3919, 3988, 1}, {3920, 4004, 2}, {5612, 5684, 2}};
    CWydMessageCodec codec(kFipsKey128.data(), 128);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataBytes);
        const auto data = Pseudorandom(c.dataBytes);
        const WydBytes encoded = codec.Encode(kHead, data.data(), data.size(), WYD_CIPHER_AES, 0);
        EXPECT_EQ(encoded.size(), c.encodedBytes);
        EXPECT_EQ(PacketCount(encoded.size(), 4000), c.packets);
    }
}

// Layers that are sound around a body that is not.
TEST(WydMessageCodec, DecodeRefusesABodyWithABadLength) {
    CWydMessageCodec codec(kFipsKey128.data(), 128);
    for (int32_t length : {-1, 11}) {
        SCOPED_TRACE(length);
        WydBuffer buffer;
        // The layers are applied directly to a handmade body, past Encode, so that they decode
        // correctly and only the check of the length field can refuse the message.
        Assign(buffer, RawBody(length, 10));
        WydTransform transform(kFipsKey128.data(), 128, WYD_CIPHER_AES, 0);
        ASSERT_EQ(transform.Apply(buffer, WydTransform::kEncode), 1);
        WydMessageHead head{};
        std::vector<uint8_t> back = {1};
        EXPECT_FALSE(codec.Decode({buffer.GetData(), buffer.GetSize()}, head, back));
        // A refused message must not leave the caller with data from before the call.
        EXPECT_TRUE(back.empty());
    }
}

TEST(WydMessageCodec, EncodeFailsWithoutAKey) {
    // A missing key is no error at construction; it counts only once AES is asked for.
    CWydMessageCodec keyless(nullptr, 128);
    EXPECT_TRUE(keyless.Encode(kHead, nullptr, 0, WYD_CIPHER_AES, 0).empty());
    EXPECT_FALSE(keyless.Encode(kHead, nullptr, 0, 0, 0).empty()) << "stored layers need no key";
    // AES takes keys of 128, 192 or 256 bits, so 64 is refused although the pointer is good.
    CWydMessageCodec shortKey(kFipsKey128.data(), 64);
    EXPECT_TRUE(shortKey.Encode(kHead, nullptr, 0, WYD_CIPHER_AES, 0).empty());
}

// A key whose bytes change between messages is keyed again: the contexts are not stale.
TEST(WydMessageCodec, FollowsTheKeyBytesWhereTheyLive) {
    std::vector<uint8_t> key(kFipsKey128.begin(), kFipsKey128.end());
    CWydMessageCodec sender(key.data(), 128);
    const WydBytes firstBytes = sender.Encode(kHead, "abc", 3, WYD_CIPHER_AES, 0);
    // The first result is copied out before the sender encodes again, because the codec's buffers
    // are reused.
    const std::vector<uint8_t> first(firstBytes.begin(), firstBytes.end());
    // Changing the caller's array is enough to change the next output for the same message. The
    // array therefore has to stay alive and in place as long as the codec is used.
    key[0] ^= 0xFF;
    const WydBytes second = sender.Encode(kHead, "abc", 3, WYD_CIPHER_AES, 0);
    EXPECT_NE(std::vector<uint8_t>(second.begin(), second.end()), first);
    CWydMessageCodec receiver(key.data(), 128);
    WydMessageHead head{};
    std::vector<uint8_t> back;
    // A receiver built after the change can open the message, so it was made with the new key and
    // is not merely different.
    ASSERT_TRUE(receiver.Decode(second, head, back));
    EXPECT_EQ(std::string(back.begin(), back.end()), "abc");
}

}  // namespace
