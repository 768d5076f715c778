#pragma once
// The ids and codes of the game protocol as the table server knows them. The server
// keeps its own list and writes records by their byte offsets, so that it checks the
// client instead of sharing the client's mistakes.
#include <cstdint>

namespace table_server {

enum : uint32_t {
    REQ_ENTER_GAME = 200110,
    REQ_VERSION_CHECK = 201001,
    REQ_LEAVE_SEAT = 201120,
    REQ_LEAVE_GAME = 201125,
    REQ_QUERY_GAME_RUNNING = 201130,
    REQ_CALL_PLAYER = 201200,
    REQ_CHAT = 201210,
    REQ_CHAT_NOECHO = 201211,

    NTF_SYSTEM_MESSAGE = 60031,
    NTF_CALL_PLAYER = 201200,
    NTF_CHAT = 201210,
    NTF_PLAYER_LEFT_TABLE = 211010,
    NTF_PLAYER_SEATED = 211011,
    NTF_LOOKER_LEFT = 211020,
    NTF_PLAYER_SCORES = 211030,
    NTF_SILVER_CHANGED = 211420,
    NTF_LOTTERY_INFO = 214100,
    NTF_LOTTERY_RESULT = 214102,
    NTF_LOTTERY_BROADCAST = 214103,
    NTF_VIEW_CARDS_REQUEST = 221050,
    NTF_AWARD = 230000,
};

enum : int32_t {
    RES_OK = 10,
    ERR_BAD_PARAMETER = 1011,
    RES_ENTER_OK = 200500,
    RES_ENTER_SEATS = 200510,
};

// The client's greeting: the text and its NUL.
inline constexpr char kGreeting[] = "Hello! Game Channel.";
inline constexpr size_t kGreetingSize = sizeof kGreeting;  // 21

// Body sizes of the enter request: the user block, and in random-seat rooms my seat behind it.
inline constexpr size_t kEnterUserBlockSize = 108;
inline constexpr size_t kSeatWireSize = 136;
inline constexpr size_t kEnterWithSeatSize = kEnterUserBlockSize + kSeatWireSize;
inline constexpr int kSeats = 8;

}  // namespace table_server
