#pragma once
// A set of cards of one suit class broken into combinations: list 0 singles, list 1
// groups, list k (2..15) tractors of k groups. Entries keep the order they were
// found in (highest first) and live in one fixed array; a take removes its entry in
// place and appends what is split again from the rest.
#include <cstdint>

#include "rules/card.h"

inline constexpr int kCombinationLists = 16;

class CombinationLists {
public:
    static constexpr int kCapacity = 64;

    void Clear() { size_ = 0; }
    // Appends a combination: groupSize cards of every kind whose bit (the kind index)
    // is set. False when the lists are full.
    bool Append(int list, uint64_t kinds, int groupSize);
    // Entries of one list, and the cards of one of them.
    int Count(int list) const;
    CardCounts Entry(int list, int index) const;
    // The position of the index-th entry of the list among all entries, -1 none.
    int Find(int list, int index) const;
    void Remove(int position);
    int List(int position) const { return items_[position].list; }
    int GroupSize(int position) const { return items_[position].groupSize; }
    uint64_t Kinds(int position) const { return items_[position].kinds; }
    int Size() const { return size_; }

private:
    struct Item {
        uint8_t list = 0;
        uint8_t groupSize = 0;
        uint64_t kinds = 0;  // bit k: kind index k
    };
    Item items_[kCapacity];
    int size_ = 0;
};
