/*
 * Turns raw 32-bit draws into bounded numbers. Below relies on NextU32, which CSeededRandom serves
 * from its engine under a mutex, and DefaultRandom builds one shared instance on its first call.
 */
#include "bench/rules_baseline/random_source.h"

#include <array>
#include <chrono>

#include "platform/core/random.h"

namespace rules_baseline {

int CRandomSource::Below(int n) {
    if (n <= 0) return 0;
    const uint32_t range = static_cast<uint32_t>(n);
    // Reject the top values that would make the low residues more likely.
    const uint32_t limit = UINT32_MAX - UINT32_MAX % range;
    uint32_t value;
    // limit is a multiple of range. For n 6 it is 4294967292, so the four values from there up are
    // drawn again and each residue is equally likely.
    do {
        value = NextU32();
    } while (value >= limit);
    return static_cast<int>(value % range);
}

CSeededRandom::CSeededRandom() {
    std::array<uint32_t, 8> words{};
    if (!platform::FillSystemRandom(words.data(), sizeof words)) {
        // Without system bytes the clock still separates runs.
        words[0] = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        words[1] = static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }
    std::seed_seq seq(words.begin(), words.end());
    engine_.seed(seq);
}

uint32_t CSeededRandom::NextU32() {
    std::lock_guard<std::mutex> guard(mutex_);
    return static_cast<uint32_t>(engine_());
}

CRandomSource& DefaultRandom() {
    static CSeededRandom source;
    return source;
}

}  // namespace rules_baseline
