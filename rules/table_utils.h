#pragma once
// The table utilities: random chair, dice, deck permutation, elapsed time and the
// per-chair option tests.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "rules/random_source.h"
#include "rules/tick_source.h"

// A chair 0..n-1 drawn uniformly; 0 when n is not above 0.
int RandomChair(int n, CRandomSource& random = DefaultRandom());

// Two dice 1..6; answers 1.
int RollDice(int* a, int* b, CRandomSource& random = DefaultRandom());

// Fills out[0..count-1] with 0..count-1 in uniformly random order; answers 1.
int RandomPermutation(int* out, int count, CRandomSource& random = DefaultRandom());

// 0 with both outputs 0 when start is 0. Otherwise seconds since start (0 when above
// limit), minutes = seconds / 60, and 1.
int GetElapsedSeconds(uint32_t start, int* seconds, int* minutes, int limit,
                      CTickSource& ticks = DefaultTicks());

// The value within the range of an int: rows of scores and silver saturate.
inline int ClampToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

// 1 when every one of the n words carries all the bits.
int AllChairsHaveOption(const int* words, int n, int bits);
// 1 when at least one of the n words carries all the bits.
int AnyChairHasOption(const int* words, int n, int bits);
