#pragma once
// What the engine needs to know of every card kind under one trump suit and rank,
// read once from the rules object's card-order hooks and then looked up: the suit
// class, the place in the sort order, the strength in a trick, the kinds directly
// above and below on the tractor ladder, and the kinds that beat it.
//
// Sets of kinds are 64-bit masks over places: bit i is the kind at place i of the
// sort order (firstWins clear, the tractor flag set), so the lowest bit of a set is
// its lowest kind and iterating the bits walks the kinds from low to high.
#include <bit>
#include <cstdint>

#include "rules/bit_count.h"
#include "rules/card.h"
#include "rules/card_set.h"

using KindSet = uint64_t;

inline constexpr int kNoPlace = -1;

struct TrumpTable {
    int trumpSuit = -1;
    int trumpRank = -1;
    bool built = false;

    int places = 0;                               // card kinds, placed 0..places-1
    int8_t placeOfKind[kCountSlotsMax] = {};      // kNoPlace for an index that is no card kind
    int8_t kindAtPlace[kCountSlotsMax] = {};
    int8_t placeOfCard[kDeckCards] = {};          // kNoPlace for an id that is no card
    int8_t classAt[kCountSlotsMax] = {};          // suit class of the kind at each place
    KindSet trumps = 0;
    KindSet permanentTrumps = 0;
    CardSet cards;                                // the ids that are cards of a kind
    CardSet permanentTrumpCards;
    CardSet suitClassCards[5];                    // ids by class, as the kinds below
    CardSet trumpClassCards;
    KindSet suitClassKinds[5] = {};               // by class 0..4 (the trump suit's holds every trump)
    KindSet trumpClassKinds = 0;                  // the class of the trump suit, whatever its number
    // Strength in a trick, by the flag of the comparison: equal cards share one.
    uint8_t strength[2][kCountSlotsMax] = {};
    KindSet beatenBy[2][kCountSlotsMax] = {};     // kinds that beat the kind at a place when played after it
    KindSet above[kCountSlotsMax] = {};           // kinds directly above on the tractor ladder
    KindSet below[kCountSlotsMax] = {};

    KindSet ClassKinds(int cls) const {
        if (cls == trumpSuit) return trumpClassKinds;
        return cls >= 0 && cls < 5 ? suitClassKinds[cls] : 0;
    }
    CardSet ClassCards(int cls) const {
        if (cls == trumpSuit) return trumpClassCards;
        return cls >= 0 && cls < 5 ? suitClassCards[cls] : CardSet{};
    }
    int ClassOfPlace(int place) const { return classAt[place]; }
    int PlaceOfKind(int kind) const { return kind >= 0 && kind < kCountSlotsMax ? placeOfKind[kind] : kNoPlace; }
    int PlaceOfCard(CardId id) const { return id >= 0 && id < kDeckCards ? placeOfCard[id] : kNoPlace; }
    int KindAt(int place) const { return kindAtPlace[place]; }
    bool IsTrumpPlace(int place) const { return (trumps >> place) & 1; }
    // Whether the kind at place b beats the kind at place a when played after it.
    bool Beats(int a, int b, int flag = 0) const { return (beatenBy[flag & 1][a] >> b) & 1; }
};

inline KindSet PlaceBit(int place) { return KindSet{1} << place; }
inline int LowestPlace(KindSet set) { return set ? std::countr_zero(set) : kNoPlace; }
inline int HighestPlace(KindSet set) { return set ? 63 - std::countl_zero(set) : kNoPlace; }
inline int KindCount(KindSet set) { return BitCount(set); }

// Cards gathered kind by kind: the kinds held once or more, twice or more and three
// times or more, and the number of cards.
struct KindTally {
    KindSet kinds = 0;
    KindSet pairs = 0;
    KindSet triples = 0;
    int cards = 0;

    void Add(int place) {
        const KindSet bit = PlaceBit(place);
        triples |= pairs & bit;
        pairs |= kinds & bit;
        kinds |= bit;
        ++cards;
    }
};

// The kinds a set of cards holds twice.
inline KindSet PairsOf(const TrumpTable& table, const CardSet& cards) {
    KindTally tally;
    cards.ForEach([&](CardId id) { tally.Add(table.placeOfCard[id]); });
    return tally.pairs;
}

// The suit class of a card, -1 for an id that is no card.
inline int ClassOfCard(const TrumpTable& table, CardId id) {
    const int place = table.PlaceOfCard(id);
    return place == kNoPlace ? -1 : table.ClassOfPlace(place);
}

// The kinds of the class a counts array holds at least copies of.
KindSet KindsWithCopies(const TrumpTable& table, const CardCounts& counts, KindSet within, int copies);
