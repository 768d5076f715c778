#pragma once
// Card-id lists (int arrays with -1 as the empty slot) and int count arrays. The
// four count functions skip kind 0, which no card has.
#include <vector>

#include "bench/rules_baseline/card.h"

namespace rules_baseline {

// Sets n slots to -1 (nothing for n <= 0); answers -1.
int ClearIdList(int* ids, int n);
// 1 when id >= 0 stands among the n slots.
int IdListContains(const int* ids, int n, int id);
// 1 when every entry of wanted[0..m-1] other than -1 stands in ids.
int IdListContainsAll(const int* ids, int n, const int* wanted, int m);
// Slots holding a value >= 0.
int CountListIds(const int* ids, int n);
// The first slot that is not -1, else -1.
int FirstId(const int* ids, int n);
// 0 when a value other than -1 occurs twice, else 1.
int IdListIsUnique(const int* ids, int n);
// 1 after writing id into the first -1 slot; 0 when the list is full.
int IdListAdd(int* ids, int n, int id);

// Index of the first non-zero entry, 0 when none.
int FirstNonZeroIndex(const int* values, int n);
int SumInts(const int* values, int n);
// 1 when a[i] >= b[i] for every i in 1..n-1 with b[i] != 0.
int CountsContain(const int* a, const int* b, int n);
// a -= b over 1..n-1; 0 at the first a[i] < b[i] (earlier entries stay subtracted).
int CountsSubtract(int* a, const int* b, int n);
// a += b over 1..n-1; answers 1.
int CountsAdd(int* a, const int* b, int n);
// Moves amount at each non-zero entry of from (1..n-1) into to, for at most limit
// entries; answers the number of entries moved.
int CountsMoveEach(int* from, int* to, int limit, int amount, int n);

// Empties to, appends a copy of every record of from, answers the count.
int CopyCardRecords(std::vector<CardRecord>& to, const std::vector<CardRecord>& from);

}  // namespace rules_baseline
