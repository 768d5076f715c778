// The records' byte layout, the copy between wire and seat records, and text fields.
#include <gtest/gtest.h>

#include <cstddef>

#include "framework/game_app.h"
#include "framework/gbk_field.h"
#include "framework_fixtures.h"
#include "support/temp_dir.h"

namespace {

using namespace framework_test;

// Pins down the byte layout of the records, the conversion between a seat as it travels and a seat
// as the program keeps it, and the cutting of GBK text to a field's width. The layout test walks a
// table of this struct, comparing the offset the compiler chose with a literal number. The
// conversion tests share a fixture application, since WireToSeat takes level names from the room
// data loaded into it, while SeatToWire needs no application. The text test works on bare char
// arrays.
struct Field {
    const char* name;
    size_t offset;
    size_t expected;
};

// Turns the record and member names into one string, so a failing offset is reported as, for
// example, "SeatRecord.silver".
#define FIELD(record, member, at) {#record "." #member, offsetof(record, member), at}

TEST(RecordsTest, EveryFieldSitsAtItsOffset) {
    // The same value can sit at different places in two records: silver is at 80 in SeatRecord but
    // at 84 in SeatWireRecord. A seat therefore has to be converted field by field, not copied as
    // a block.
    const Field fields[] = {
        FIELD(SeatRecord, userId, 0),           FIELD(SeatRecord, flags, 4),
        FIELD(SeatRecord, userType, 8),         FIELD(SeatRecord, name, 20),
        FIELD(SeatRecord, secondName, 52),      FIELD(SeatRecord, carriedValue68, 68),
        FIELD(SeatRecord, portraitId, 72),      FIELD(SeatRecord, clothingId, 76),
        FIELD(SeatRecord, silver, 80),          FIELD(SeatRecord, levelValue, 84),
        FIELD(SeatRecord, levelName, 88),       FIELD(SeatRecord, score, 104),
        FIELD(SeatRecord, minutesPlayed, 108),  FIELD(SeatRecord, disconnects, 112),
        FIELD(SeatRecord, netSpeed, 116),       FIELD(SeatRecord, wins, 120),
        FIELD(SeatRecord, losses, 124),         FIELD(SeatRecord, draws, 128),
        FIELD(SeatRecord, carriedValue132, 132), FIELD(SeatRecord, secondsPlayed, 136),
        FIELD(SeatRecord, tableNo, 140),        FIELD(SeatRecord, chair, 144),
        FIELD(SeatRecord, lookerOn, 148),       FIELD(SeatRecord, isFriend, 160),
        FIELD(SeatRecord, isUnwelcome, 164),    FIELD(SeatRecord, isAcquaintance, 168),
        FIELD(SeatRecord, detailText, 192),

        FIELD(SeatWireRecord, userId, 0),       FIELD(SeatWireRecord, flags, 4),
        FIELD(SeatWireRecord, userType, 8),     FIELD(SeatWireRecord, tableNo, 12),
        FIELD(SeatWireRecord, chair, 16),       FIELD(SeatWireRecord, carriedValue, 20),
        FIELD(SeatWireRecord, portraitId, 24),  FIELD(SeatWireRecord, netSpeed, 28),
        FIELD(SeatWireRecord, clothingId, 32),  FIELD(SeatWireRecord, name, 36),
        FIELD(SeatWireRecord, secondName, 68),  FIELD(SeatWireRecord, silver, 84),
        FIELD(SeatWireRecord, levelValue, 88),  FIELD(SeatWireRecord, score, 92),
        FIELD(SeatWireRecord, disconnects, 96), FIELD(SeatWireRecord, wins, 100),
        FIELD(SeatWireRecord, losses, 104),     FIELD(SeatWireRecord, draws, 108),
        FIELD(SeatWireRecord, carriedValue2, 112), FIELD(SeatWireRecord, secondsPlayed, 116),

        FIELD(RoomInfo, areaId, 12),            FIELD(RoomInfo, roomOptions, 16),
        FIELD(RoomInfo, zoneName, 20),          FIELD(RoomInfo, advertRoot, 84),
        FIELD(RoomInfo, noticeHost, 148),       FIELD(RoomInfo, roomName, 212),
        FIELD(RoomInfo, noticePeriodSeconds, 280), FIELD(RoomInfo, roomFlags, 292),
        FIELD(RoomInfo, roomValue, 304),        FIELD(RoomInfo, launchValue, 308),
        FIELD(RoomInfo, hasLevelNames, 320),    FIELD(RoomInfo, roomCount, 328),

        FIELD(TableInfo, tableNo, 0),           FIELD(TableInfo, seatedCount, 8),
        FIELD(TableInfo, lookerOnCount, 12),

        FIELD(RoomRecord, roomId, 0),           FIELD(RoomRecord, form1Lower, 4),
        FIELD(RoomRecord, form1Upper, 8),       FIELD(RoomRecord, form0Lower, 12),
        FIELD(RoomRecord, form0Upper, 16),

        FIELD(RoomListHead, count, 8),          FIELD(RoomListHead, listForm, 12),
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.offset, f.expected);
    }
    // The sizes catch what the offsets miss, such as a member added behind the last one listed.
    // SeatRecord's last listed field starts at 192, so the 128 bytes from there to 320 are covered
    // here alone.
    EXPECT_EQ(sizeof(SeatRecord), 320u);
    EXPECT_EQ(sizeof(SeatWireRecord), 136u);
    EXPECT_EQ(sizeof(RoomInfo), 444u);
    EXPECT_EQ(sizeof(TableInfo), 176u);
    EXPECT_EQ(sizeof(RoomRecord), 64u);
    // 620 is 444 + 176, the sizes of RoomInfo and TableInfo checked above.
    EXPECT_EQ(kTableDataRecordsOffset, 620u);
}

class WireSeatTest : public ::testing::Test {
protected:
    // Declared before the application, so the folder exists when the environment is built on it
    // and is destroyed after the application.
    testing_support::TempDir dir;
    CGameApp app{"vemk", 21286, 3, 1, TestEnvironment(dir.Folder())};
};

TEST_F(WireSeatTest, WireToSeatAndBackKeepEverySharedField) {
    // Every byte of the wire record distinct, so a field copied from the wrong place shows.
    SeatWireRecord wire;
    auto* bytes = reinterpret_cast<uint8_t*>(&wire);
    // The 136 bytes become 1 to 136, none zero and none repeated. The four bytes of secondsPlayed,
    // from offset 116, are 117 to 120, so the number is positive and takes the normal path.
    for (size_t i = 0; i < sizeof wire; ++i) bytes[i] = static_cast<uint8_t>(i + 1);
    // The pattern is no readable text, so the names are set properly. SetFieldText also zeroes the
    // rest of the field, which the byte comparison at the end includes.
    SetFieldText(wire.name, "Alice");
    SetFieldText(wire.secondName, "Al");
    // The comparison at the end covers these bytes too, and the record it is made against starts
    // out zeroed.
    std::memset(wire.reserved, 0, sizeof wire.reserved);

    SeatRecord seat{};
    seat.lookerOn = 1;
    seat.isFriend = 7;
    app.WireToSeat(seat, wire);
    EXPECT_EQ(seat.minutesPlayed, wire.secondsPlayed / 60);
    EXPECT_EQ(seat.lookerOn, 1);  // what the wire does not carry stays
    EXPECT_EQ(seat.isFriend, 7);
    EXPECT_EQ(FieldText(seat.name), "Alice");

    SeatWireRecord back{};
    SeatToWire(back, seat);
    // Compares the whole record, so a field missed in either direction fails here even without a
    // check of its own.
    EXPECT_EQ(std::memcmp(&back, &wire, sizeof wire), 0);
}

TEST_F(WireSeatTest, LevelNameComesFromTheRoomsListCutToFifteenBytes) {
    TableData data;
    data.room.hasLevelNames = 1;
    // "新手|中级棋手很厉害的人物哦" : the second name is 22 GBK bytes.
    data.levelNames = platform::Utf8ToGbk("新手|中级棋手很厉害的人物哦");
    data.seated = {MakeSeat(1001, 2, "me")};
    LaunchData launch = TestLaunch();
    app.SetLaunchData(launch);
    ASSERT_EQ(app.LoadEnterTableData(data.Bytes()), 1);

    SeatWireRecord wire = MakeWire(5, 1, "x");
    // Level values count from 0 in the list divided by "|", so 1 picks the second name.
    wire.levelValue = 1;
    wire.secondsPlayed = -1;
    SeatRecord seat{};
    EXPECT_EQ(app.WireToSeat(seat, wire), 1);  // negative seconds are reported
    // 15 bytes hold seven whole characters; the eighth would be cut in half.
    EXPECT_EQ(FieldUtf8(seat.levelName), "中级棋手很厉害");
    // Seven characters take bytes 0 to 13. Byte 14 could have held half of the eighth and must end
    // the text instead.
    EXPECT_EQ(seat.levelName[14], '\0');
}

TEST(GbkFieldTest, TextsAreReadInsideTheirWidthAndWrittenOnACharacterBoundary) {
    char full[4] = {'a', 'b', 'c', 'd'};  // no NUL inside the field
    EXPECT_EQ(FieldText(full), "abcd");

    char field[6];
    // Filled with a visible letter, so a byte that SetFieldText leaves alone would show up in the
    // comparisons.
    std::memset(field, 'x', sizeof field);
    const std::string gbk = platform::Utf8ToGbk("a中文");  // 1 + 2 + 2 bytes
    SetFieldText(field, gbk);
    // The text takes 5 of the 6 bytes and the last is the NUL: the longest text that fits.
    EXPECT_EQ(std::string(field, 6), gbk + std::string(1, '\0'));
    SetFieldText(field, platform::Utf8ToGbk("ab中文"));  // 6 bytes do not fit in 5
    EXPECT_EQ(std::string(field, 6), std::string("ab") + platform::Utf8ToGbk("中") + std::string(2, '\0'));
    // The third argument lowers the limit to 3 bytes. The rest is zeroed, so nothing of the
    // previous text stays behind.
    SetFieldText(field, "abcdef", 3);
    EXPECT_EQ(std::string(field, 6), std::string("abc\0\0\0", 6));
}

}  // namespace
