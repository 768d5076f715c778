/*
 * Helpers for random draws, elapsed time and option bits; they keep no state and take the random
 * source or clock from the caller.
 */
#include "bench/rules_baseline/table_utils.h"

#include <utility>

namespace rules_baseline {

int RandomChair(int n, CRandomSource& random) { return random.Below(n); }

int RollDice(int* a, int* b, CRandomSource& random) {
    const int first = random.Below(6) + 1;
    const int second = random.Below(6) + 1;
    if (a) *a = first;
    if (b) *b = second;
    return 1;
}

// Fills out with 0 to count - 1 in random order; a null out or a count of 0 is left alone and
// still returns 1.
int RandomPermutation(int* out, int count, CRandomSource& random) {
    if (!out || count <= 0) return 1;
    for (int i = 0; i < count; ++i) out[i] = i;
    // Fisher-Yates: every order equally likely.
    for (int i = count - 1; i > 0; --i) std::swap(out[i], out[random.Below(i + 1)]);
    return 1;
}

// The unsigned difference stays right across a tick wrap. A start of 0 means no measurement and
// returns 0; a time over the limit reads as 0 but still returns 1.
int GetElapsedSeconds(uint32_t start, int* seconds, int* minutes, int limit, CTickSource& ticks) {
    int s = 0;
    int result = 0;
    if (start != 0) {
        s = static_cast<int>((ticks.Now() - start) / 1000);
        if (s > limit) s = 0;
        result = 1;
    }
    if (seconds) *seconds = s;
    if (minutes) *minutes = s / 60;
    return result;
}

// A word must hold all of bits, not just one.
int AllChairsHaveOption(const int* words, int n, int bits) {
    for (int i = 0; i < n; ++i)
        if ((words[i] & bits) != bits) return 0;
    return 1;
}

int AnyChairHasOption(const int* words, int n, int bits) {
    for (int i = 0; i < n; ++i)
        if ((words[i] & bits) == bits) return 1;
    return 0;
}

}  // namespace rules_baseline
