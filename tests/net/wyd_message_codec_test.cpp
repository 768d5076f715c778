#include "net/wyd_message_codec.h"

#include <gtest/gtest.h>

#include <vector>

#include "codec_test_support.h"
#include "net/wyd_chunks.h"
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
    EXPECT_EQ(WriteMessageBody(kHead, nullptr, 0, body), 1);
    EXPECT_EQ(body.GetSize(), 28u);
    EXPECT_EQ(WriteMessageBody(kHead, nullptr, 1, body), 0);
}

TEST(WydMessageBody, ReadRefusesLengthsThatAreNegativeOrRunPastTheData) {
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
        std::vector<uint8_t> data = {1};
        EXPECT_EQ(ReadMessageBody(c.body.data(), c.body.size(), head, data), c.expected) << c.what;
        EXPECT_EQ(data.size(), c.dataBytes) << c.what;
        if (c.expected) {
            EXPECT_EQ(head, kHead) << c.what;
        }
    }
}

TEST(WydMessageCodec, RoundTripsEverySizeAndFlagCombination) {
    for (uint32_t cipher : {0u, 0x100u}) {
        for (uint32_t compress : {0u, 0x400u}) {
            for (size_t n : {0u, 104u, 1000u, 5612u, 20000u}) {
                const auto data = Pseudorandom(n, static_cast<uint32_t>(n));
                WydBuffer chunks;
                ASSERT_GT(EncodeMessageChunks(kHead, data.data(), n, kFipsKey128.data(), 128, cipher, compress, 4000,
                                              chunks),
                          0);
                WydMessageHead head{};
                std::vector<uint8_t> back;
                ASSERT_EQ(DecodeMessageChunks(chunks.GetData(), chunks.GetSize(), kFipsKey128.data(), 128, 4000, head,
                                              back),
                          1)
                    << cipher << "/" << compress << "/" << n;
                EXPECT_EQ(head, kHead);
                EXPECT_EQ(back, data);
            }
        }
    }
}

TEST(WydMessageCodec, ChunkCountsAroundTheOnePacketLimit) {
    struct Case {
        size_t dataBytes;
        int chunks;
        size_t listBytes;
    } cases[] = {{0, 1, 88}, {3919, 1, 3992}, {3920, 2, 4012}, {5612, 2, 5692}};
    for (const Case& c : cases) {
        const auto data = Pseudorandom(c.dataBytes);
        WydBuffer chunks;
        EXPECT_EQ(EncodeMessageChunks(kHead, data.data(), data.size(), kFipsKey128.data(), 128, WYD_CIPHER_AES, 0,
                                      4000, chunks),
                  c.chunks)
            << c.dataBytes;
        EXPECT_EQ(chunks.GetSize(), c.listBytes) << c.dataBytes;
    }
}

// From a message to checked packets and back, the way the connection will use it.
TEST(WydMessageCodec, ThroughPacketsAndBack) {
    const auto data = Pseudorandom(9000, 5);
    WydBuffer chunks;
    const int count =
        EncodeMessageChunks(kHead, data.data(), data.size(), kFipsKey128.data(), 128, WYD_CIPHER_AES, 0, 4000, chunks);
    ASSERT_EQ(count, 3);

    std::vector<uint8_t> received;  // what reassembly collects: payload size and payload
    size_t at = 0;
    for (uint32_t index = 1; index <= 3; ++index) {
        const uint32_t n = LoadLe32(chunks.GetData(at));
        WydPacketHeader header;
        header.type = WYD_PACKET_REQUEST;
        header.messageId = 5;
        header.fragmentIndex = index;
        header.lastFlag = index == 3;
        WydBuffer packet;
        ASSERT_EQ(BuildPacket(chunks.GetData(at + 4), n, header, 1, 0, packet), 1);
        at += 4 + n;

        WydPacketView view;
        ASSERT_EQ(ParsePacket(packet.GetData(), packet.GetSize(), 4000, view), 1);
        EXPECT_EQ(view.header.fragmentIndex, index);
        uint8_t size[4];
        StoreLe32(size, view.payloadSize);
        received.insert(received.end(), size, size + 4);
        received.insert(received.end(), view.payload, view.payload + view.payloadSize);
    }
    WydMessageHead head{};
    std::vector<uint8_t> back;
    ASSERT_EQ(DecodeMessageChunks(received.data(), received.size(), kFipsKey128.data(), 128, 4000, head, back), 1);
    EXPECT_EQ(back, data);
}

// Layers that are sound around a body that is not.
TEST(WydMessageCodec, DecodeRefusesABodyWithABadLength) {
    for (int32_t length : {-1, 11}) {
        WydBuffer buffer;
        Assign(buffer, RawBody(length, 10));
        WydTransform transform(kFipsKey128.data(), 128, WYD_CIPHER_AES, 0);
        ASSERT_EQ(transform.Apply(buffer, WydTransform::kEncode), 1);
        WydBuffer chunks;
        ASSERT_EQ(SplitChunks(buffer, chunks, 4000), 1);
        WydMessageHead head{};
        std::vector<uint8_t> back = {1};
        EXPECT_EQ(DecodeMessageChunks(chunks.GetData(), chunks.GetSize(), kFipsKey128.data(), 128, 4000, head, back), 0)
            << length;
        EXPECT_TRUE(back.empty());
    }
}

TEST(WydMessageCodec, EncodeFailsWithoutAKeyOrAFragmentSize) {
    WydBuffer chunks;
    EXPECT_EQ(EncodeMessageChunks(kHead, nullptr, 0, nullptr, 128, WYD_CIPHER_AES, 0, 4000, chunks), 0);
    EXPECT_EQ(EncodeMessageChunks(kHead, nullptr, 0, kFipsKey128.data(), 128, WYD_CIPHER_AES, 0, 0, chunks), 0);
    EXPECT_EQ(EncodeMessageChunks(kHead, nullptr, 0, kFipsKey128.data(), 128, WYD_CIPHER_AES, 0, 4001, chunks), 0);
}

}  // namespace
