#pragma once
// The bodies of the framework's requests: little-endian ints and GBK text fields,
// zeroed whole before they are filled. The tests check their bytes.
#include <cstdint>

#include "framework/machine_identity.h"
#include "framework/seat_records.h"
#include "rules/request_bodies.h"  // RequestHead: user, room, table, chair

// Names the client that sends a request on its own or another user's behalf.
struct SenderBlock {
    int32_t tableNo;
    int32_t chair;
    int32_t userId;
    char machineId[kMachineIdSize];
};
static_assert(sizeof(SenderBlock) == 44);

struct LeaveRequest {
    int32_t userId;  // of the one who leaves
    int32_t roomId;
    int32_t tableNo;  // mine
    int32_t chair;    // of the one who leaves
    int32_t notMe;
    SenderBlock sender;
    uint8_t zero64[32];
};
static_assert(sizeof(LeaveRequest) == 96);

struct EnterUserBlock {
    int32_t userId;
    int32_t flags;
    int32_t gameId;
    int32_t roomId;
    int32_t tableNo;
    int32_t chair;
    char machineId[kMachineIdSize];
    int32_t lookerOn;
    uint8_t zero60[12];
    int32_t extra;  // the application's enter-game extra value
    uint8_t zero76[12];
    int32_t roomValue;
    uint8_t zero92[16];
};
static_assert(sizeof(EnterUserBlock) == 108);

// Random-seat rooms send my seat behind the user block.
struct EnterRequest {
    EnterUserBlock user;
    SeatWireRecord seat;
};
static_assert(sizeof(EnterRequest) == 244);

// The head and sixteen zero bytes: the body of several requests.
struct PlainRequest {
    RequestHead head;
    uint8_t zero16[16];
};
static_assert(sizeof(PlainRequest) == 32);

struct TableValueRequest {
    RequestHead head;
    int32_t value;
    uint8_t zero20[16];
};
static_assert(sizeof(TableValueRequest) == 36);

struct NetStatsRequest {
    int32_t userId;
    uint32_t averageMs;
    uint32_t largestMs;
    int32_t zero12;
};
static_assert(sizeof(NetStatsRequest) == 16);

struct CallPlayerRequest {
    RequestHead head;
    int32_t calledUserId;
    int32_t calledChair;
    uint8_t zero24[16];
};
static_assert(sizeof(CallPlayerRequest) == 40);

inline constexpr size_t kChatTextSize = 62;  // 61 bytes of text and a NUL

struct ChatRequest {
    RequestHead head;
    char machineId[kMachineIdSize];
    char text[kChatTextSize];
    uint8_t zero110[18];
};
static_assert(sizeof(ChatRequest) == 128);

struct SafeBoxRequest {
    int32_t userId;
    int32_t gameId;
    char machineId[kMachineIdSize];
    uint8_t zero40[36];
};
static_assert(sizeof(SafeBoxRequest) == 76);

// Who moves how much silver where: the first words of the transfer and reward bodies.
struct SilverHead {
    int32_t userId;
    int32_t gameId;
    int32_t roomId;
    int32_t tableNo;
    int32_t chair;
    int32_t amount;
};
static_assert(sizeof(SilverHead) == 24);

enum : int32_t { TRANSFER_INTO_SAFE_BOX = 1, TRANSFER_INTO_GAME = 2 };

struct TransferRequest {
    SilverHead head;
    char protectionAnswer[24];  // only into the game
    char machineId[kMachineIdSize];
    int32_t seatSilver;  // what my seat record carries now
    int32_t kind;        // TRANSFER_*
    uint8_t zero88[24];
};
static_assert(sizeof(TransferRequest) == 112);

struct RewardRequest {
    SilverHead head;
    uint8_t zero24[4];
    char machineId[kMachineIdSize];
    uint8_t zero60[132];
};
static_assert(sizeof(RewardRequest) == 192);

struct ReliefRequest {
    RequestHead head;
    char userName[36];
    int32_t value;
    int32_t kind;
    uint8_t zero60[44];
};
static_assert(sizeof(ReliefRequest) == 104);

struct ReliefWithIdRequest {
    RequestHead head;
    char userName[40];
    int32_t value;
    int32_t kind;
    uint8_t zero64[8];
    char machineId[kMachineIdSize];
    uint8_t zero104[32];
};
static_assert(sizeof(ReliefWithIdRequest) == 136);

struct ReliefConfigRequest {
    RequestHead head;
    uint8_t zero16[4];
    int32_t value;
    uint8_t zero24[296];
};
static_assert(sizeof(ReliefConfigRequest) == 320);

struct LotteryRequest {
    RequestHead head;
    uint8_t zero16[12];
    char userName[32];
    char machineId[kMachineIdSize];
    uint8_t zero92[336];
};
static_assert(sizeof(LotteryRequest) == 428);

inline constexpr size_t kSafeBoxBlockSize = 32;
inline constexpr size_t kSafeBoxQueryBlockSize = 24;
inline constexpr size_t kReliefConfigBlockSize = 124;
