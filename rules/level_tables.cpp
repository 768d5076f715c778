/*
 * Turns the smallest of a list of values into a level value or a power-of-two factor.
 * ScoreThresholds and LevelValues share one index, and the search from the top needs the
 * thresholds ascending: 150 at scale 2 reaches 60 * 2 but not 100 * 2, giving index 3 and value 4.
 */
#include "rules/level_tables.h"

#include <algorithm>
#include <cstdint>

#include "rules/table_utils.h"

const std::array<int, kLevelCount> ScoreThresholds = {
    0, 10, 30, 60, 100, 200, 400, 640, 920, 1240,
    2140, 4640, 7390, 10390, 13640, 20640, 35640, 51640, 68640, 86640,
};

const std::array<int, kLevelCount> LevelValues = {
    1, 2, 3, 4, 5, 10, 12, 14, 16, 18, 50, 55, 60, 65, 70, 150, 160, 170, 180, 190,
};

namespace {

int Smallest(const int* values, int n) {
    if (!values || n <= 0) return 0;
    return *std::min_element(values, values + n);
}

}  // namespace

int GetScoreLevelIndex(int score, int scale) {
    if (score <= 0) return 0;
    for (int i = kLevelCount - 1; i > 0; --i)
        if (static_cast<int64_t>(score) >= static_cast<int64_t>(scale) * ScoreThresholds[i]) return i;
    return 0;
}

int GetLevelValue(const int* values, int /*ignored*/, int n, int scale) {
    return LevelValues[GetScoreLevelIndex(Smallest(values, n), scale)];
}

int GetStakeFactor(const int* values, int k, int n) {
    const int hundreds = std::max(Smallest(values, n), 100) / 100;
    // Ends as the largest power of two not above hundreds: 500 gives 5, hence 4, and k = 20 makes
    // the factor 12.
    int power = 1;
    while (power <= hundreds / 2) power *= 2;
    const int64_t factor = static_cast<int64_t>(power) * (k / 10 + 1);
    return ClampToInt(factor);
}
