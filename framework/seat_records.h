#pragma once
// The records of the people at the table and of the room, as the hall and the server
// send them: little-endian 32-bit ints and GBK text fields (NUL-terminated inside
// their width). They are held byte for byte; the tests check every offset.
#include <bit>
#include <cstddef>
#include <cstdint>

#include "rules/table_records.h"

static_assert(std::endian::native == std::endian::little, "the records are little-endian");

inline constexpr int kSeatCount = 8;
// Whether a chair number names one of the table's seats.
constexpr bool IsSeatChair(int chair) { return chair >= 0 && chair < kSeatCount; }
inline constexpr int kLookerOnCount = 64;

enum : int32_t {
    SEAT_FLAG_MEMBER = 0x1,
    USER_TYPE_HIDDEN_IN_RANDOM_ROOMS = 12,
};

// A user at the table in the hall's format.
struct SeatRecord {
    int32_t userId;  // 0: the record is empty
    int32_t flags;   // SEAT_FLAG_MEMBER
    int32_t userType;
    uint8_t unread12[8];
    char name[32];
    char secondName[16];
    int32_t carriedValue68;  // to and from the wire record's carriedValue (offset 20)
    int32_t portraitId;
    int32_t clothingId;
    int32_t silver;
    int32_t levelValue;
    char levelName[16];
    int32_t score;
    int32_t minutesPlayed;
    int32_t disconnects;
    int32_t netSpeed;
    int32_t wins;
    int32_t losses;
    int32_t draws;
    int32_t carriedValue132;  // to and from the wire record's carriedValue2 (offset 112)
    int32_t secondsPlayed;
    int32_t tableNo;  // 0-based
    int32_t chair;    // for a looker-on, the chair watched
    int32_t lookerOn;
    uint8_t unread152[8];
    int32_t isFriend;
    int32_t isUnwelcome;
    int32_t isAcquaintance;
    uint8_t unread172[20];
    char detailText[128];  // shown by the player-details dialog
};
static_assert(sizeof(SeatRecord) == 320);

// A player in server messages and in the enter request: the server's 136-byte player
// layout, which the rules engine writes for its made-up players too.
using SeatWireRecord = RandomSeatEntry;
static_assert(sizeof(SeatWireRecord) == 136);

enum : int32_t {
    ROOM_OPTION_SILVER = 1 << 2,
    ROOM_OPTION_NO_LEAVING_IN_GAME = 1 << 14,
    ROOM_FLAG_1 = 1 << 1,
    ROOM_FLAG_HIDE_TABLE_NUMBERS = 1 << 3,
    ROOM_FLAG_RANDOM_SEATS = 1 << 6,
    ROOM_FLAG_TABLE_CHANGE = 1 << 7,
    ROOM_FLAG_SAFE_BOX_TRANSFERS = 1 << 24,
};

// The room block of the hall's table data.
struct RoomInfo {
    uint8_t unread0[12];
    int32_t areaId;
    int32_t roomOptions;  // ROOM_OPTION_*
    char zoneName[64];
    char advertRoot[64];
    char noticeHost[64];
    char roomName[64];
    uint8_t unread276[4];
    int32_t noticePeriodSeconds;
    uint8_t unread284[8];
    int32_t roomFlags;  // ROOM_FLAG_*
    uint8_t unread296[8];
    int32_t roomValue;    // sent back in the enter request
    int32_t launchValue;  // the launch record's field 14
    uint8_t unread312[8];
    int32_t hasLevelNames;
    uint8_t unread324[4];
    int32_t roomCount;  // a room list follows the level names when positive
    uint8_t unread332[112];
};
static_assert(sizeof(RoomInfo) == 444);

struct TableInfo {
    int32_t tableNo;
    uint8_t unread4[4];
    int32_t seatedCount;
    int32_t lookerOnCount;
    uint8_t unread16[160];
};
static_assert(sizeof(TableInfo) == 176);

// One room of this game in the hall's room list.
struct RoomRecord {
    int32_t roomId;
    int32_t form1Lower;  // compared with silver
    int32_t form1Upper;  // compared with score
    int32_t form0Lower;  // compared with score
    int32_t form0Upper;  // compared with score
    uint8_t unread20[44];
};
static_assert(sizeof(RoomRecord) == 64);

// The head of the room list in the table data.
struct RoomListHead {
    uint8_t unread0[8];
    int32_t count;
    int32_t listForm;
    uint8_t unread16[112];
};
static_assert(sizeof(RoomListHead) == 128);

// The table data's layout: the two blocks, n seated and m looker-on records, the
// level-name block, then (when the room count is positive) the room list.
inline constexpr size_t kTableDataRecordsOffset = sizeof(RoomInfo) + sizeof(TableInfo);  // 620
inline constexpr size_t kLevelNameBlockSize = 360;
inline constexpr int kMaxLevelNames = 60;
