#pragma once
// The request bodies the rules engine reads: a bid, a trump call, a play and the
// buried bottom. Each begins with the head that most requests of the program carry.
#include <cstddef>
#include <cstdint>

#include "bench/rules_baseline/card.h"

namespace rules_baseline {

struct RequestHead {
    int32_t userId;
    int32_t roomId;
    int32_t tableNo;
    int32_t chair;
};

struct BidRecord {
    RequestHead head;   // head.chair is the bidder
    int32_t passed;     // 1 = pass
    int32_t bid;        // points; the engine may write minBid back here
    int32_t reserved[4];
};

struct CallTrumpRequest {
    RequestHead head;   // head.chair is the caller
    CardId cardId;
    int32_t suit;       // 4 = jokers
    int32_t rank;
    int32_t count;      // 0 = pass
    CardId secondCardId;
    int32_t reserved[3];
};

// A play: 104 bytes and cardCount ids on the wire; the engine's own plays fill all
// 64 slots, padded with -1.
struct PlayCardsRequest {
    RequestHead head;   // head.chair is the player
    uint8_t clientPart[64];  // the client's own fields, never read by the engine
    PlayType playType;
    int32_t reserved[4];
    int32_t cardCount;
    CardId cards[kPlaySlots];
};
inline constexpr size_t kPlayCardsHeadSize = 104;

// The buried cards: the first bottomCards of the 32 slots.
struct BuryBottomRequest {
    RequestHead head;
    CardId cards[kBottomSlots];
    int32_t reserved[4];
};

static_assert(sizeof(RequestHead) == 16);
static_assert(offsetof(RequestHead, chair) == 12);
static_assert(sizeof(BidRecord) == 40);
static_assert(offsetof(BidRecord, passed) == 16);
static_assert(offsetof(BidRecord, bid) == 20);
static_assert(offsetof(BidRecord, reserved) == 24);
static_assert(sizeof(CallTrumpRequest) == 48);
static_assert(offsetof(CallTrumpRequest, cardId) == 16);
static_assert(offsetof(CallTrumpRequest, suit) == 20);
static_assert(offsetof(CallTrumpRequest, rank) == 24);
static_assert(offsetof(CallTrumpRequest, count) == 28);
static_assert(offsetof(CallTrumpRequest, secondCardId) == 32);
static_assert(offsetof(CallTrumpRequest, reserved) == 36);
static_assert(offsetof(PlayCardsRequest, clientPart) == 16);
static_assert(offsetof(PlayCardsRequest, playType) == 80);
static_assert(offsetof(PlayCardsRequest, reserved) == 84);
static_assert(offsetof(PlayCardsRequest, cardCount) == 100);
static_assert(offsetof(PlayCardsRequest, cards) == kPlayCardsHeadSize);
static_assert(sizeof(PlayCardsRequest) == kPlayCardsHeadSize + 4 * kPlaySlots);
static_assert(sizeof(BuryBottomRequest) == 160);
static_assert(offsetof(BuryBottomRequest, cards) == 16);

}  // namespace rules_baseline
