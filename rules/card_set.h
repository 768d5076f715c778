#pragma once
// A set of card ids 0..107 as bits, so that holding a play is a subset test and
// playing it is a mask.
#include <bit>
#include <cstdint>

#include "rules/bit_count.h"
#include "rules/card.h"

class CardSet {
public:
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
    void RemoveAll(const CardSet& other) {
        words_[0] &= ~other.words_[0];
        words_[1] &= ~other.words_[1];
    }
    bool IsSubsetOf(const CardSet& other) const {
        return (words_[0] & ~other.words_[0]) == 0 && (words_[1] & ~other.words_[1]) == 0;
    }
    int Count() const { return BitCount(words_[0]) + BitCount(words_[1]); }
    bool Empty() const { return (words_[0] | words_[1]) == 0; }
    bool operator==(const CardSet&) const = default;

    // The cards among the n slots of an id list; other values are left out.
    static CardSet Of(const CardId* ids, int n) {
        CardSet cards;
        for (int i = 0; i < n; ++i)
            if (IsCard(ids[i])) cards.words_[Word(ids[i])] |= uint64_t{1} << Bit(ids[i]);
        return cards;
    }

    // Calls visit(id) for every id of the set, lowest first.
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        for (int w = 0; w < 2; ++w)
            for (uint64_t bits = words_[w]; bits; bits &= bits - 1) visit(static_cast<CardId>(w * 64 + std::countr_zero(bits)));
    }

private:
    static constexpr int Word(CardId id) { return id >> 6; }
    static constexpr int Bit(CardId id) { return id & 63; }

    uint64_t words_[2] = {};
};
