#pragma once
// Score levels and the stake factor.
#include <array>

namespace rules_baseline {

inline constexpr int kLevelCount = 20;
extern const std::array<int, kLevelCount> ScoreThresholds;
extern const std::array<int, kLevelCount> LevelValues;

// 0 for a score not above 0; else the largest i with score >= scale * threshold i.
int GetScoreLevelIndex(int score, int scale);

// LevelValues at the level index of the smallest of the n values.
int GetLevelValue(const int* values, int ignored, int n, int scale);

// The largest power of two not above max(smallest value, 100) / 100, times
// (k / 10 + 1).
int GetStakeFactor(const int* values, int k, int n);

}  // namespace rules_baseline
