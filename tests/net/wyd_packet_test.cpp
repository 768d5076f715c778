/*
 * Pins the packet format down to single bytes: a little-endian length L that does not count
 * itself, a header of thirteen 32-bit words, the payload size and the payload. BuildPacket writes
 * a packet, ValidatePacket decides whether received bytes hold one, and ParsePacket also hands out
 * its fields and payload. Builder and validator have to agree on the CRC rule: it covers the whole
 * packet, length included, with the CRC flag and the CRC itself counted as 0.
 */
#include "net/wyd_packet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "codec_test_support.h"
#include "net/wyd_crc32.h"
#include "net/wyd_le.h"
#include "net/wyd_message_codec.h"

namespace {

using codec_test::Bytes;
using codec_test::FromHex;
using codec_test::ToHex;

// Raw bytes of a packet with the given length field and payload size field and
// L + 4 bytes in all; the CRC flag is 0.
std::vector<uint8_t> RawPacket(uint32_t length, uint32_t payloadSize) {
    std::vector<uint8_t> packet(size_t{length} + 4, 0x5A);
    StoreLe32(packet.data(), length);
    // Header and payload size are written only where there is room for them. L = 25 gives 29
    // bytes, so behind the length those keep the fill value.
    if (packet.size() >= kWydPacketPayloadOffset) {
        std::memset(packet.data() + 4, 0, WYD_PACKET_HEADER_SIZE);
        StoreLe32(packet.data() + kWydPacketPayloadSizeOffset, payloadSize);
    }
    return packet;
}

// Describes a message that fits one fragment: numbering starts at 1 and the first fragment is also
// the last. The two CRC fields need no value here, because BuildPacket sets them from its own
// arguments.
WydPacketHeader FirstFragment() {
    WydPacketHeader header;
    header.type = WYD_PACKET_REQUEST;
    header.fragmentSerial = 1;
    header.messageId = 1;
    header.fragmentIndex = 1;
    header.lastFlag = 1;
    header.wantsReply = 1;
    return header;
}

TEST(WydGreeting, IsTheCountAndTheTextWithItsNul) {
    WydBuffer out;
    ASSERT_EQ(BuildGreeting(kWydClientGreeting, sizeof kWydClientGreeting, out), 1);
    // The count is 21, twenty characters and the NUL, and its own four bytes make 25. Passing
    // sizeof keeps the NUL in, where strlen would drop it.
    ASSERT_EQ(out.GetSize(), 25u);
    const std::vector<uint8_t> expected = {21, 0, 0, 0, 'H', 'e', 'l', 'l', 'o', '!', ' ', 'G', 'a',
                                           'm', 'e', ' ', 'C', 'h', 'a', 'n', 'n', 'e', 'l', '.', 0};
    EXPECT_EQ(Bytes(out), expected);
}

// The whole first packet of a connection for a message without data: the body, the
// stored compression layer, the AES layer with the FIPS-197 example key whose last 16
// bytes are zero, and the CRC over the packet with both CRC fields 0.
TEST(WydPacket, EmptyMessageIsOneExactPacket) {
    const WydMessageHead head = {1, 1001, 0, 0, 0, 0};
    CWydMessageCodec codec(codec_test::kFipsKey128.data(), 128);
    const WydBytes encoded = codec.Encode(head, nullptr, 0, 0x100, 0);
    // These are 20 bytes of cipher header and 64 of cipher output. The 48 bytes that went in are
    // the 28-byte body behind a 20-byte compression header.
    ASSERT_EQ(encoded.size(), 84u);

    WydBuffer packet;
    // The CRC argument is 0, but the one after it is 1 and forces a CRC, which is why the CRC flag
    // reads 1 in the expected bytes.
    ASSERT_EQ(BuildPacket(encoded.data(), 84, FirstFragment(), 0, 1, packet), 1);
    const std::string expected =
        "8c000000"                                  // L = 84 + 56
        "01000000" "01000000" "01000000" "178823fc" // type, serial, CRC flag, CRC-32
        "00000000" "00000000"                       // reserved
        "01000000" "01000000" "01000000"            // message id, index, last
        "00000000" "01000000" "00000000" "00000000" // reserved, wants-reply, reserved
        "54000000"                                  // payload size
        "00010000" "30000000" "00000000" "00000000" "40000000"  // cipher layer: AES, 48 in, 64 out
        "8bd7c82bf357e8c6dabdb0b8bbb8b3030bb26e24f424ff9985ab407c9a7c12db"
        "c6a13b37878f5b826f4f8162a1c8d879"
        "00000000000000000000000000000000";         // no ciphertext in the last block
    EXPECT_EQ(ToHex(packet.GetData(), packet.GetSize()), expected);
    EXPECT_EQ(ValidatePacket(packet.GetData(), packet.GetSize(), 4000), 1);
}

TEST(WydPacket, HeaderWordsSitInOrder) {
    WydPacketHeader header;
    // Each field holds its own position, 1 to 13, so two fields that trade places show up in the
    // check of the written words.
    header.type = 1, header.fragmentSerial = 2, header.crcFlag = 3, header.crc = 4, header.reserved4 = 5;
    header.reserved5 = 6, header.messageId = 7, header.fragmentIndex = 8, header.lastFlag = 9;
    header.reserved9 = 10, header.wantsReply = 11, header.reserved11 = 12, header.reserved12 = 13;
    uint8_t bytes[WYD_PACKET_HEADER_SIZE];
    WritePacketHeader(header, bytes);
    for (uint32_t i = 0; i < 13; ++i) EXPECT_EQ(LoadLe32(bytes + 4 * i), i + 1);
    const WydPacketHeader back = ReadPacketHeader(bytes);
    EXPECT_EQ(std::memcmp(&back, &header, sizeof header), 0);
}

TEST(WydPacket, CrcOnlyWhenAskedForExactlyOrAlways) {
    const uint8_t payload[3] = {1, 2, 3};
    // The first argument asks for a CRC only when it is exactly 1, so 2 and -1 do not count,
    // whereas both 1 and 7 in the second force one. The packet then carries a flag of 1 whichever
    // argument caused it.
    struct Case {
        int crcFlag, alwaysCrc;
        bool withCrc;
    } cases[] = {{0, 0, false}, {2, 0, false}, {-1, 0, false}, {1, 0, true}, {0, 1, true}, {2, 7, true}};
    for (const Case& c : cases) {
        WydPacketHeader header = FirstFragment();
        header.crcFlag = 9;  // whatever the caller left there is replaced
        header.crc = 9;
        WydBuffer packet;
        ASSERT_EQ(BuildPacket(payload, 3, header, c.crcFlag, c.alwaysCrc, packet), 1);
        // 4 bytes of length, 52 of header, 4 of payload size and 3 of payload. L leaves out its
        // own four bytes and is 59.
        ASSERT_EQ(packet.GetSize(), 63u);
        uint8_t* bytes = packet.GetData();
        EXPECT_EQ(LoadLe32(bytes), 59u);
        EXPECT_EQ(LoadLe32(bytes + 56), 3u);
        EXPECT_EQ(LoadLe32(bytes + 12), c.withCrc ? 1u : 0u) << c.crcFlag << "/" << c.alwaysCrc;
        const uint32_t crc = LoadLe32(bytes + 16);
        // The CRC was read out first, because both fields have to be cleared in place before the
        // same 63 bytes can be summed again.
        StoreLe32(bytes + 12, 0);
        StoreLe32(bytes + 16, 0);
        EXPECT_EQ(crc, c.withCrc ? WydCrc32(bytes, 63) : 0u);
    }
}

TEST(WydPacket, BuildRefusesPayloadsNoReceiverTakes) {
    std::vector<uint8_t> payload(WYD_MAX_FRAGMENT + 1, 7);
    WydBuffer packet;
    EXPECT_EQ(BuildPacket(payload.data(), 0, FirstFragment(), 1, 0, packet), 0);
    EXPECT_EQ(BuildPacket(payload.data(), WYD_MAX_FRAGMENT + 1, FirstFragment(), 1, 0, packet), 0);
    // Both refused calls leave the output empty. The largest payload, 4000 bytes, then gives 4000
    // + 60.
    EXPECT_EQ(packet.GetSize(), 0u);
    EXPECT_EQ(BuildPacket(payload.data(), WYD_MAX_FRAGMENT, FirstFragment(), 1, 0, packet), 1);
    EXPECT_EQ(packet.GetSize(), 4060u);
}

TEST(WydPacketValidation, LengthMustLeaveRoomForAPayloadAndFitTheFragment) {
    // L counts 52 header bytes, 4 bytes of payload size and the payload. So 57 is the least, with
    // one payload byte, and 4056 = 4000 + 56 is the most for a maximum of 4000.
    struct Case {
        uint32_t length;
        int expected;
    } cases[] = {
        {23, 0}, {24, 0},  // 24 would not even hold the header
        {25, 0}, {56, 0},  // an empty payload
        {57, 1}, {1000, 1}, {4056, 1}, {4057, 0},
    };
    for (const Case& c : cases) {
        // Below 56 the unsigned subtraction would wrap to a huge number, so 0 is passed instead;
        // packets that short have no payload size field to put it in.
        auto packet = RawPacket(c.length, c.length >= 56 ? c.length - 56 : 0);
        EXPECT_EQ(ValidatePacket(packet.data(), packet.size(), 4000), c.expected) << "L = " << c.length;
    }
    // The maximum is the connection's, compared without wrapping.
    auto packet = RawPacket(1056, 1000);
    EXPECT_EQ(ValidatePacket(packet.data(), packet.size(), 999), 0);
    EXPECT_EQ(ValidatePacket(packet.data(), packet.size(), 1000), 1);
    // In 32 bits the maximum plus 56 would wrap to 55 and L plus 4 would wrap to 3, which 64 bytes
    // would seem to hold. The comparison has to refuse such a length all the same.
    uint8_t huge[64] = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(ValidatePacket(huge, sizeof huge, 0xFFFFFFFFu), 0);
}

TEST(WydPacketValidation, RefusesBytesThatDoNotHoldTheWholePacket) {
    auto packet = RawPacket(100, 44);
    EXPECT_EQ(ValidatePacket(packet.data(), packet.size(), 4000), 1);
    EXPECT_EQ(ValidatePacket(packet.data(), packet.size() - 1, 4000), 0);
    // Three bytes do not even hold the length field, so the size must be checked before L is read.
    EXPECT_EQ(ValidatePacket(packet.data(), 3, 4000), 0);
    EXPECT_EQ(ValidatePacket(nullptr, 0, 4000), 0);
    // More bytes behind the packet (the next one) are fine.
    auto longer = packet;
    longer.resize(packet.size() + 10);
    EXPECT_EQ(ValidatePacket(longer.data(), longer.size(), 4000), 1);
}

TEST(WydPacketValidation, PayloadSizeMustBeTheLengthLessTheOverhead) {
    // L = 100 leaves exactly 100 - 56 = 44 payload bytes, and one less is refused just like one
    // more.
    for (uint32_t payloadSize : {43u, 45u, 0u, 0xFFFFFFFFu}) {
        auto packet = RawPacket(100, payloadSize);
        EXPECT_EQ(ValidatePacket(packet.data(), packet.size(), 4000), 0) << payloadSize;
    }
}

TEST(WydPacketValidation, CrcIsCheckedOnlyWhenFlagged) {
    const auto payload = codec_test::Pseudorandom(200);
    WydBuffer built;
    ASSERT_EQ(BuildPacket(payload.data(), 200, FirstFragment(), 1, 0, built), 1);
    std::vector<uint8_t> good = Bytes(built);
    EXPECT_EQ(ValidatePacket(good.data(), good.size(), 4000), 1);
    EXPECT_EQ(good, Bytes(built)) << "the check leaves the received bytes as they were";

    auto flipped = good;
    // The payload starts at offset 60, so this changes a single bit in its byte 40.
    flipped[100] ^= 0x01;
    EXPECT_EQ(ValidatePacket(flipped.data(), flipped.size(), 4000), 0);

    auto wrongCrc = good;
    // The CRC field starts at offset 16. Here the payload is untouched and the stored sum is
    // wrong.
    wrongCrc[16] ^= 0x80;
    EXPECT_EQ(ValidatePacket(wrongCrc.data(), wrongCrc.size(), 4000), 0);

    // A CRC computed with the flag already set does not match.
    auto flagInside = good;
    StoreLe32(flagInside.data() + 16, 0);
    StoreLe32(flagInside.data() + 16, WydCrc32(flagInside.data(), flagInside.size()));
    EXPECT_EQ(ValidatePacket(flagInside.data(), flagInside.size(), 4000), 0);

    // Without the flag field 3 is not looked at, and a changed payload passes.
    auto unflagged = flipped;
    StoreLe32(unflagged.data() + 12, 0);
    EXPECT_EQ(ValidatePacket(unflagged.data(), unflagged.size(), 4000), 1);
}

TEST(WydPacketValidation, ParseHandsOutTheFieldsAndThePayload) {
    const uint8_t payload[5] = {9, 8, 7, 6, 5};
    WydPacketHeader header = FirstFragment();
    header.messageId = 77;
    header.fragmentIndex = 3;
    header.lastFlag = 0;
    header.wantsReply = 0;
    WydBuffer packet;
    ASSERT_EQ(BuildPacket(payload, 5, header, 1, 0, packet), 1);
    WydPacketView view;
    ASSERT_EQ(ParsePacket(packet.GetData(), packet.GetSize(), 4000, view), 1);
    // Five payload bytes and the 56 that L counts besides them.
    EXPECT_EQ(view.length, 61u);
    EXPECT_EQ(view.header.messageId, 77u);
    EXPECT_EQ(view.header.fragmentIndex, 3u);
    EXPECT_EQ(view.header.lastFlag, 0u);
    // The header passed in left this at its default; the 1 comes from the CRC argument of
    // BuildPacket.
    EXPECT_EQ(view.header.crcFlag, 1u);
    ASSERT_EQ(view.payloadSize, 5u);
    EXPECT_EQ(std::memcmp(view.payload, payload, 5), 0);
    // ParsePacket refuses a packet that is one byte short by itself, so it does not depend on an
    // earlier call to ValidatePacket.
    EXPECT_EQ(ParsePacket(packet.GetData(), packet.GetSize() - 1, 4000, view), 0);
}

}  // namespace
