#pragma once
// Set bits of a 64-bit word. Without a population-count instruction in the target
// std::popcount becomes a library call; this stays inline either way.
#include <bit>
#include <cstdint>

inline int BitCount(uint64_t bits) {
#if defined(__POPCNT__)
    return std::popcount(bits);
#else
    bits -= (bits >> 1) & 0x5555555555555555ull;
    bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
    bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<int>((bits * 0x0101010101010101ull) >> 56);
#endif
}
