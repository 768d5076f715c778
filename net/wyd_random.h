#pragma once
// Random bytes and random hex identifiers.
#include <cstddef>

// Fills n bytes from successive random UUIDs; 0 when no UUID could be made.
int FillRandomBytes(void* out, size_t n);

// Characters of an identifier made by MakeRandomHexId, and the space it needs.
inline constexpr size_t kRandomHexIdLength = 30;

// When the text is empty, writes 30 random lower-case hex digits and a NUL into it
// and answers 1. Answers 0 and leaves the text when it already holds something, when
// the capacity is below 31 or when no random bytes could be had.
int MakeRandomHexId(char* text, size_t capacity);

template <size_t N>
int MakeRandomHexId(char (&text)[N]) {
    return MakeRandomHexId(text, N);
}
