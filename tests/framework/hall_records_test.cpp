// The hall key's cipher and the least each kind of hall record must hold.
#include <gtest/gtest.h>

#include "framework/hall_records.h"
#include "framework_fixtures.h"

namespace {

constexpr HallKey kKey = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

TEST(HallRecordsTest, TheCipherPadsToWholeBlocksAndDropsATrailingPart) {
    // FIPS-197's example block under its AES-128 key.
    const std::vector<uint8_t> plain = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                        0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    const std::vector<uint8_t> cipher = {0x69, 0xc4, 0xe0, 0xd8, 0x6a, 0x7b, 0x04, 0x30,
                                         0xd8, 0xcd, 0xb7, 0x80, 0x70, 0xb4, 0xc5, 0x5a};
    // Sixteen bytes give sixteen bytes: input that already fills its blocks gets no extra padding
    // block.
    EXPECT_EQ(EncryptHallData(plain, kKey), cipher);
    EXPECT_EQ(DecryptHallData(cipher, kKey), plain);

    const std::vector<uint8_t> seventeen(17, 0x5A);
    // 17 bytes need two blocks: the second holds one byte of data and 15 zeros.
    const std::vector<uint8_t> enciphered = EncryptHallData(seventeen, kKey);
    ASSERT_EQ(enciphered.size(), 32u);  // the whole of the last block, nothing past it
    std::vector<uint8_t> padded = seventeen;
    padded.resize(32, 0);
    // Deciphering does not take the zeros off again. The caller gets 32 bytes for the 17 put in
    // and has to know the real length from elsewhere.
    EXPECT_EQ(DecryptHallData(enciphered, kKey), padded);

    std::vector<uint8_t> withTail = cipher;
    withTail.insert(withTail.end(), {1, 2, 3});
    // 16 + 3 bytes: the one whole block is deciphered and the three bytes after it are ignored.
    EXPECT_EQ(DecryptHallData(withTail, kKey), plain);
    EXPECT_TRUE(DecryptHallData(std::vector<uint8_t>(15, 1), kKey).empty());
}

TEST(HallRecordsTest, EachKindNeedsItsWholeRecord) {
    framework_test::TableData table;
    table.seated = {framework_test::MakeSeat(1, 0, "a"), framework_test::MakeSeat(2, 1, "b")};
    table.lookersOn = {framework_test::MakeSeat(3, 0, "c", 1)};
    // Taken before any room is added; the two seated players and the looker-on each count 320, so
    // this is 980 + 960 = 1940 bytes.
    const std::vector<uint8_t> session = table.Bytes();  // 980 + 320 x 3
    table.room.roomCount = 2;
    table.rooms = {framework_test::MakeRoom(1, 0, 1), framework_test::MakeRoom(2, 0, 1)};
    // The same table written again, now with its room list: 1940 + 256 = 2196 bytes.
    const std::vector<uint8_t> withRooms = table.Bytes();  // and 128 + 64 x 2
    ASSERT_EQ(session.size(), 980u + 320 * 3);
    ASSERT_EQ(withRooms.size(), session.size() + 128 + 128);
    // Sizes come in pairs, the least that is accepted and one byte less. The game's own kind has
    // no minimum, so even an empty body is whole.
    struct Case {
        const char* name;
        uint32_t kind;
        size_t size;
        bool whole;
    } cases[] = {
        {"looker-on", HALLDATA_LOOKER_ENTER, 320, true},  {"looker-on cut", HALLDATA_LOOKER_ENTER, 319, false},
        {"player info", HALLDATA_PLAYER_INFO, 320, true}, {"player info cut", HALLDATA_PLAYER_INFO, 319, false},
        {"player left", HALLDATA_PLAYER_LEFT, 16, true},  {"player left cut", HALLDATA_PLAYER_LEFT, 15, false},
        {"sign reply", HALLDATA_SIGN_REPLY, 272, true},   {"sign reply cut", HALLDATA_SIGN_REPLY, 271, false},
        {"the game's own", HALLDATA_HOOK, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsWholeHallRecord(c.kind, std::vector<uint8_t>(c.size, 0)), c.whole);
    }
    EXPECT_TRUE(IsWholeHallRecord(HALLDATA_SESSION, session));
    // A session's length follows from the counts inside it, so one missing byte at the end is
    // enough to refuse it, with rooms or without.
    EXPECT_FALSE(IsWholeHallRecord(HALLDATA_SESSION, Body(session).first(session.size() - 1)));
    EXPECT_TRUE(IsWholeHallRecord(HALLDATA_SESSION, withRooms));
    EXPECT_FALSE(IsWholeHallRecord(HALLDATA_SESSION, Body(withRooms).first(withRooms.size() - 1)));
    std::vector<uint8_t> negative = session;
    // The body keeps its full length, so it is the count at offset 452 that gets it refused.
    framework_test::PutInt(negative, 444 + 8, -1);  // a seated count below zero
    EXPECT_FALSE(IsWholeHallRecord(HALLDATA_SESSION, negative));
    // All counts are zero here, so no seat or room is missing; the body is simply too short.
    EXPECT_FALSE(IsWholeHallRecord(HALLDATA_SESSION, std::vector<uint8_t>(619, 0)));
}

}  // namespace
