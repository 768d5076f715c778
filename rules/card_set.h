#pragma once
// A set of card ids 0..107 as bits, so that holding a play is a subset test and
// playing it is a mask.
#include <bit>
#include <cstdint>

#include "rules/bit_count.h"
#include "rules/card.h"

class CardSet {
public:
    CardSet() = default;

    static constexpr bool IsCard(CardId id) { return static_cast<uint32_t>(id) < static_cast<uint32_t>(kDeckCards); }

    bool Contains(CardId id) const { return IsCard(id) && (words_[Word(id)] >> Bit(id)) & 1; }
    // False (and nothing added) for an id that is no card or is already in the set.
    bool Add(CardId id) {
        if (!IsCard(id) || Contains(id)) return false;
        words_[Word(id)] |= uint64_t{1} << Bit(id);
        return true;
    }
    void Remove(CardId id) {
        if (IsCard(id)) words_[Word(id)] &= ~(uint64_t{1} << Bit(id));
    }
    CardSet operator&(const CardSet& other) const {
        CardSet both;
        both.words_[0] = words_[0] & other.words_[0];
        both.words_[1] = words_[1] & other.words_[1];
        return both;
    }
    bool IsSubsetOf(const CardSet& other) const {
        return (words_[0] & ~other.words_[0]) == 0 && (words_[1] & ~other.words_[1]) == 0;
    }
    int Count() const { return BitCount(words_[0]) + BitCount(words_[1]); }
    bool operator==(const CardSet&) const = default;
    bool Empty() const { return (words_[0] | words_[1]) == 0; }

    // The cards among the n slots of an id list; other values are left out.
    static CardSet Of(const CardId* ids, int n) {
        uint64_t low = 0, high = 0;
        ForEachSlot(ids, n, [&](CardId id) {
            const uint32_t value = static_cast<uint32_t>(id);
            if (value >= static_cast<uint32_t>(kDeckCards)) return;
            const WordBits bit(value);
            low |= bit.low;
            high |= bit.high;
        });
        return CardSet(low, high);
    }

    // The cards of an id list and how many of its n slots hold an id (negative
    // values are empty slots); clean is false when an id is no card or is given twice.
    struct ListScan;
    static ListScan Scan(const CardId* ids, int n);

    // Calls visit(id) for every id of the set, lowest first.
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        for (int w = 0; w < 2; ++w)
            for (uint64_t bits = words_[w]; bits; bits &= bits - 1) visit(static_cast<CardId>(w * 64 + std::countr_zero(bits)));
    }

private:
    CardSet(uint64_t low, uint64_t high) : words_{low, high} {}

    // Calls take for each of the n slots, four at a time: the lists have many slots
    // and little to do in most of them.
    template <typename Take>
    static void ForEachSlot(const CardId* ids, int n, Take&& take) {
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            take(ids[i]);
            take(ids[i + 1]);
            take(ids[i + 2]);
            take(ids[i + 3]);
        }
        for (; i < n; ++i) take(ids[i]);
    }

    // A card's bit in either word, chosen without a branch (which word is as good as
    // random in a hand).
    struct WordBits {
        explicit WordBits(uint32_t id) {
            const uint64_t bit = uint64_t{1} << (id & 63);
            const uint64_t inHigh = uint64_t{0} - uint64_t{id >> 6};
            low = bit & ~inHigh;
            high = bit & inHigh;
        }
        uint64_t low;
        uint64_t high;
    };

    static constexpr int Word(CardId id) { return id >> 6; }
    static constexpr int Bit(CardId id) { return id & 63; }

    uint64_t words_[2] = {};
};

struct CardSet::ListScan {
    CardSet cards;
    int ids = 0;
    bool clean = true;
};

inline CardSet::ListScan CardSet::Scan(const CardId* ids, int n) {
    ListScan scan;
    uint64_t low = 0, high = 0, repeated = 0;
    ForEachSlot(ids, n, [&](CardId id) {
        if (id < 0) return;
        ++scan.ids;
        if (id >= kDeckCards) {
            scan.clean = false;
            return;
        }
        const WordBits bit(static_cast<uint32_t>(id));
        repeated |= (low & bit.low) | (high & bit.high);
        low |= bit.low;
        high |= bit.high;
    });
    scan.cards = CardSet(low, high);
    scan.clean = scan.clean && repeated == 0;
    return scan;
}
