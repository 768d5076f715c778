/*
 * Reduces long runs of bytes to a CRC remainder with carry-less multiplication on x86, and
 * compiles to stubs elsewhere. Four 128-bit lanes advance 64 bytes per round, are merged into one,
 * take the remaining blocks singly and are then narrowed to 32 bits. Crc32FoldAvailable must have
 * answered true before Crc32FoldBlocks runs, or the processor may meet instructions it lacks.
 */
#include "net/wyd_crc32_fold.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace {

// Powers of x modulo the reflected polynomial that move a remainder forward by 512,
// 128, 64 and 32 bits, then the polynomial and its Barrett quotient.
constexpr uint64_t kFold512Low = 0x154442bd4, kFold512High = 0x1c6e41596;
constexpr uint64_t kFold128Low = 0x1751997d0, kFold128High = 0x0ccaa009e;
constexpr uint64_t kFold32 = 0x163cd6124;
constexpr uint64_t kPolynomial = 0x1db710641, kQuotient = 0x1f7011641;

// Multiplies the low halves together and the high halves together, then XORs both products into
// the next block. The target attribute enables the instructions for this function alone.
__attribute__((target("pclmul,sse4.1"))) inline __m128i Fold(__m128i value, __m128i constants, __m128i next) {
    const __m128i low = _mm_clmulepi64_si128(value, constants, 0x00);
    const __m128i high = _mm_clmulepi64_si128(value, constants, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

// The unaligned load lets data start at any address.
__attribute__((target("pclmul,sse4.1"))) inline __m128i Load(const uint8_t* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

}  // namespace

bool Crc32FoldAvailable() {
    static const bool available = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return available;
}

__attribute__((target("pclmul,sse4.1"))) uint32_t Crc32FoldBlocks(uint32_t state, const uint8_t* data,
                                                                    size_t length) {
    // XORing the state into the first four bytes has the same effect as having started from it.
    // The first 64 bytes are loaded untested, hence the minimum length.
    __m128i x1 = _mm_xor_si128(Load(data), _mm_cvtsi32_si128(static_cast<int>(state)));
    __m128i x2 = Load(data + 16), x3 = Load(data + 32), x4 = Load(data + 48);
    data += 64;
    length -= 64;
    const __m128i by512 = _mm_set_epi64x(static_cast<long long>(kFold512High), static_cast<long long>(kFold512Low));
    // Of 208 bytes, 64 are loaded above, two rounds take 128, and the last 16 go to the
    // single-block loop.
    for (; length >= 64; data += 64, length -= 64) {
        x1 = Fold(x1, by512, Load(data));
        x2 = Fold(x2, by512, Load(data + 16));
        x3 = Fold(x3, by512, Load(data + 32));
        x4 = Fold(x4, by512, Load(data + 48));
    }
    const __m128i by128 = _mm_set_epi64x(static_cast<long long>(kFold128High), static_cast<long long>(kFold128Low));
    // x1 holds the earliest bytes, so the lanes must be merged in this order.
    x1 = Fold(x1, by128, x2);
    x1 = Fold(x1, by128, x3);
    x1 = Fold(x1, by128, x4);
    for (; length >= 16; data += 16, length -= 16) x1 = Fold(x1, by128, Load(data));

    // 128 bits to 64, then to 32, then the Barrett reduction.
    const __m128i mask32 = _mm_set_epi32(0, 0, 0, -1);
    // Selector 0x10 pairs the low half of x1 with the high constant of by128.
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(x1, by128, 0x10), _mm_srli_si128(x1, 8));
    const __m128i by32 = _mm_set_epi64x(0, static_cast<long long>(kFold32));
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, mask32), by32, 0x00), _mm_srli_si128(x1, 4));
    const __m128i barrett = _mm_set_epi64x(static_cast<long long>(kQuotient), static_cast<long long>(kPolynomial));
    // The first product estimates the quotient, the second multiplies it by the polynomial. The
    // XOR then cancels the low 32 bits and leaves the remainder in lane 1.
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), barrett, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, mask32), barrett, 0x00);
    return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, t), 1));
}

#else

bool Crc32FoldAvailable() { return false; }
// Keeps callers linking; WydCrc32 does not get here because the check above answers false.
uint32_t Crc32FoldBlocks(uint32_t state, const uint8_t*, size_t) { return state; }

#endif
