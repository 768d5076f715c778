#pragma once
// The packets' CRC-32 by carry-less multiplication: sixteen bytes at a time folded
// into four running remainders, then reduced to the 32-bit remainder (the method of
// Intel's "Fast CRC Computation for Generic Polynomials Using PCLMULQDQ"). On a
// processor without the instruction, and for short inputs, zlib's crc32 does it.
#include <cstddef>
#include <cstdint>

// Whether this processor folds; decided once.
bool Crc32FoldAvailable();

// The running (not yet inverted) remainder after the bytes, starting from state.
// Takes whole 16-byte blocks only, at least 64 bytes; the caller runs the rest.
uint32_t Crc32FoldBlocks(uint32_t state, const uint8_t* data, size_t length);
