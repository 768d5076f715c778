#pragma once
// How a card is numbered, how a hand is counted by kind and how a deck card is
// tracked. Two 54-card decks give ids 0..107: suit = id / 26 (diamonds, clubs,
// hearts, spades, 4 for the jokers), rank value = id % 13 + 1 (1 the two .. 13 the
// ace); id and id + 13 are the two copies of one card; 104/106 are the small joker,
// 105/107 the big one.
#include <array>
#include <cstdint>

namespace rules_baseline {

using CardId = int32_t;

inline constexpr CardId kNoCard = -1;        // an empty slot of a card-id list
inline constexpr int kDeckCards = 108;
inline constexpr int kSuitStride = 14;       // kind index = suit * 14 + rank value
inline constexpr int kSmallJokerKind = 57;
inline constexpr int kBigJokerKind = 58;

// Fixed list lengths shared by the records and the engine.
inline constexpr int kMaxChairs = 8;
inline constexpr int kHandSlots = 33;        // 25 dealt + 8 of the bottom
inline constexpr int kPlaySlots = 64;
inline constexpr int kBottomSlots = 32;
inline constexpr int kBidSlots = 32;
inline constexpr int kCountSlotsMax = 64;

// Cards of each kind at its kind index (0, 1 or 2 with two decks).
using CardCounts = std::array<int32_t, kCountSlotsMax>;

// State of a deck card.
inline constexpr int CARD_IN_DECK = 0;
inline constexpr int CARD_IN_HAND = 1;
inline constexpr int CARD_BURIED = 2;
inline constexpr int CARD_PLAYED = -1;
inline constexpr int CARD_PICKED = -2;       // only in working copies
inline constexpr int kCardNotInDeck = -999999;

struct CardRecord {
    CardId id = kNoCard;
    int32_t suit = 0;
    int32_t rank = 0;
    int32_t state = CARD_IN_DECK;
    int32_t owner = -1;
    int32_t reserved1 = -1;
    int32_t reserved2 = 0;
};

// Play types (bit codes of a play's combination).
using PlayType = int32_t;
inline constexpr PlayType PLAY_NONE = 0;
inline constexpr PlayType PLAY_SINGLE = 1;
inline constexpr PlayType PLAY_PAIR = 2;
inline constexpr PlayType PLAY_TRIPLE = 4;
inline constexpr PlayType PLAY_PAIR_TRACTOR = 16;
inline constexpr PlayType PLAY_TRIPLE_TRACTOR = 32;
inline constexpr PlayType PLAY_THROW = 256;

// Suit 0..3, 4 for the jokers, -1 outside 0..107.
constexpr int CardSuit(CardId id) { return id >= 0 && id < kDeckCards ? id / 26 : -1; }

// Rank value 1..13; 1 (small) or 2 (big) for the jokers; 0 outside 0..107.
constexpr int CardRank(CardId id) {
    if (id < 0 || id >= kDeckCards) return 0;
    if (id >= 104) return (id - 104) % 2 + 1;
    return id % 13 + 1;
}

// Kind index of the card, -1 outside 0..107.
constexpr int KindIndex(CardId id) {
    return id >= 0 && id < kDeckCards ? CardSuit(id) * kSuitStride + CardRank(id) : -1;
}

// The first deck's id of a card (small joker 104, big joker 105).
constexpr CardId CardIdOf(int suit, int rank) { return rank + suit * 2 * 13 - 1; }

// Five counts 5, ten and king count 10, every other card and the jokers 0.
constexpr int CardPoints(CardId id) {
    if (CardSuit(id) < 0 || CardSuit(id) > 3) return 0;
    const int rank = CardRank(id);
    return rank == 4 ? 5 : (rank == 9 || rank == 12) ? 10 : 0;
}

}  // namespace rules_baseline
