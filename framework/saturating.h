#pragma once
// Sums and differences of the numbers the server sends, taken in 64 bits and kept in
// range instead of wrapping (into an int: the rules' ClampToInt).
#include <cstdint>
#include <limits>

#include "rules/table_utils.h"

inline int64_t SaturatingSub(int64_t a, int64_t b) {
    int64_t difference;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}
