/*
 * Works on int arrays owned by the caller and keeps no state of its own. In an id list kNoCard
 * marks a free slot and gaps are allowed, so the searches do not stop at a free slot. Count arrays
 * are compared and changed entry by entry from index 1. The array functions index n entries
 * without checking pointer or length, which is left to the caller.
 */
#include "bench/rules_baseline/card_lists.h"

namespace rules_baseline {

int ClearIdList(int* ids, int n) {
    for (int i = 0; i < n; ++i) ids[i] = kNoCard;
    return -1;
}

int IdListContains(const int* ids, int n, int id) {
    if (id < 0) return 0;
    for (int i = 0; i < n; ++i)
        if (ids[i] == id) return 1;
    return 0;
}

// Each wanted id is looked up by itself, so an id named twice is satisfied by one slot;
// IdListIsUnique is the test that tells such a list apart.
int IdListContainsAll(const int* ids, int n, const int* wanted, int m) {
    for (int i = 0; i < m; ++i)
        if (wanted[i] != kNoCard && !IdListContains(ids, n, wanted[i])) return 0;
    return 1;
}

int CountListIds(const int* ids, int n) {
    int count = 0;
    for (int i = 0; i < n; ++i)
        if (ids[i] >= 0) ++count;
    return count;
}

int FirstId(const int* ids, int n) {
    for (int i = 0; i < n; ++i)
        if (ids[i] != kNoCard) return ids[i];
    return kNoCard;
}

int IdListIsUnique(const int* ids, int n) {
    for (int i = 0; i < n; ++i) {
        if (ids[i] == kNoCard) continue;
        for (int j = i + 1; j < n; ++j)
            if (ids[j] == ids[i]) return 0;
    }
    return 1;
}

int IdListAdd(int* ids, int n, int id) {
    for (int i = 0; i < n; ++i) {
        if (ids[i] == kNoCard) {
            ids[i] = id;
            return 1;
        }
    }
    return 0;
}

int FirstNonZeroIndex(const int* values, int n) {
    for (int i = 0; i < n; ++i)
        if (values[i] != 0) return i;
    return 0;
}

int SumInts(const int* values, int n) {
    int sum = 0;
    for (int i = 0; i < n; ++i) sum += values[i];
    return sum;
}

int CountsContain(const int* a, const int* b, int n) {
    for (int i = 1; i < n; ++i)
        if (b[i] != 0 && a[i] < b[i]) return 0;
    return 1;
}

int CountsSubtract(int* a, const int* b, int n) {
    for (int i = 1; i < n; ++i) {
        if (b[i] == 0) continue;
        // A shortage shows only on reaching it: a = {0, 2, 1} minus b = {0, 1, 2} answers 0 and
        // leaves a = {0, 1, 1}. Where a must stay whole, ask CountsContain first.
        if (a[i] < b[i]) return 0;
        a[i] -= b[i];
    }
    return 1;
}

int CountsAdd(int* a, const int* b, int n) {
    for (int i = 1; i < n; ++i) a[i] += b[i];
    return 1;
}

int CountsMoveEach(int* from, int* to, int limit, int amount, int n) {
    int moved = 0;
    for (int i = 1; i < n && moved < limit; ++i) {
        if (from[i] == 0) continue;
        to[i] += amount;
        from[i] -= amount;
        ++moved;
    }
    return moved;
}

int CopyCardRecords(std::vector<CardRecord>& to, const std::vector<CardRecord>& from) {
    to = from;
    return static_cast<int>(to.size());
}

}  // namespace rules_baseline
