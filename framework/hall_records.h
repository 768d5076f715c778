#pragma once
// What passes between the client and the hall program: the window messages, the kinds
// of copy-data record and their layouts, and the hall key's cipher. Every record the
// hall sends and the room-change request are enciphered with the hall key (AES-128 ECB,
// zero-padded to whole blocks); the two leave reports go plain.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/body_reader.h"

// Window messages to the hall.
enum : uint32_t {
    WM_HALL_GAMEWINDOW = 0x9105,      // sent: main window, my table
    WM_HALL_PASS = 0x9107,            // posted: main window, the server's value
    WM_HALL_USERDETAILS = 0x9108,     // posted: main window, a user id
    WM_HALL_GETSIGN = 0x910C,         // posted: the comm dialog's window, the request's token
    WM_HALL_CHANGECLOTHING = 0x86EF,  // posted to "GameHallFrame": my user id, 0
    WM_HALL_BECOMEMEMBER = 0x86F0,    // posted to "GameHallFrame": my user id, 0
};

// Copy-data kinds.
enum : uint32_t {
    HALLDATA_SESSION = 1,        // hall -> frame: the table data
    HALLDATA_LEAVE = 2,          // client -> hall: HallLeaveReport
    HALLDATA_LOOKER_ENTER = 4,   // hall -> frame: a looker-on's SeatRecord
    HALLDATA_LEAVE_IN_GAME = 5,  // client -> hall: HallLeaveReport, left during a hand
    HALLDATA_PLAYER_LEFT = 6,    // hall -> frame: HallPlayerLeft
    HALLDATA_PLAYER_INFO = 7,    // hall -> frame: a SeatRecord for the details dialog
    HALLDATA_HOOK = 13,          // hall -> frame: the game's own
    HALLDATA_SIGN_REPLY = 14,    // hall -> comm dialog: HallSignReply
    HALLDATA_ROOM_CHANGE = 15,   // client -> hall: HallRoomChangeRequest
};

// The time-out of every message sent to the hall and of the sign request.
inline constexpr uint32_t kHallSendTimeoutMs = 5000;
inline constexpr uint32_t kHallSignTimeoutMs = 6000;

struct HallLeaveReport {
    int32_t senderWindow;  // the main frame's, 0 when start-up failed
    int32_t userId;
    int32_t table;
    int32_t chair;
    int32_t requiredMajor;
    int32_t lookerOn;
    int32_t leftDuringHand;
    int32_t gameId;
    int32_t requiredMinor;
    int32_t roomId;
    int32_t unused40[37];
};
static_assert(sizeof(HallLeaveReport) == 188);

struct HallRoomChangeRequest {
    int32_t roomListForm;
    int32_t userId;
    int32_t gameId;
    int32_t roomId;
    int32_t table;
    int32_t chair;
    int32_t targetRoomId;
    int32_t unused28[33];
};
static_assert(sizeof(HallRoomChangeRequest) == 160);

inline constexpr size_t kSignAnswerSize = 256;

struct HallSignReply {
    int32_t userId;
    uint8_t unread4[4];
    char answer[kSignAnswerSize];  // NUL-terminated within its 256 bytes
    uint8_t unread264[4];
    uint32_t token;
};
static_assert(sizeof(HallSignReply) == 272);

struct HallPlayerLeft {
    int32_t hallWindow;
    int32_t userId;
    int32_t table;
    int32_t chair;
};
static_assert(sizeof(HallPlayerLeft) == 16);

using HallKey = uint8_t[16];

// The plain record zero-padded to whole blocks and enciphered: the result's length is the
// record's rounded up to a multiple of 16. Empty without a usable key.
std::vector<uint8_t> EncryptHallData(Body plain, const HallKey& key);
// The payload's whole blocks deciphered; a trailing partial block is dropped.
std::vector<uint8_t> DecryptHallData(Body enciphered, const HallKey& key);

// True when a deciphered record of a kind the client reads holds at least what the kind
// needs: the table data its records, level names and room list; a looker-on or player
// record 320 bytes; a player-left record 16; a sign reply 272. Other kinds: true.
bool IsWholeHallRecord(uint32_t kind, Body plain);

// The hall key, 32 hex digits in [HALL] Key of the program's ini; false without one.
bool ReadHallKey(const std::string& iniPath, HallKey& key);
