#pragma once
// Helpers shared by the codec tests: hex text, buffer contents, the published key.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/wyd_buffer.h"

namespace codec_test {

inline std::vector<uint8_t> FromHex(std::string_view hex) {
    std::vector<uint8_t> bytes;
    auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(digit(hex[i]) << 4 | digit(hex[i + 1])));
    return bytes;
}

inline std::string ToHex(const uint8_t* data, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        text.push_back(kDigits[data[i] >> 4]);
        text.push_back(kDigits[data[i] & 0xF]);
    }
    return text;
}

inline std::vector<uint8_t> Bytes(const WydBuffer& buffer) {
    const uint8_t* data = buffer.GetData();
    return data ? std::vector<uint8_t>(data, data + buffer.GetSize()) : std::vector<uint8_t>();
}

inline void Assign(WydBuffer& buffer, const std::vector<uint8_t>& bytes) {
    buffer.Clear();
    buffer.Append(bytes.data(), bytes.size());
}

// Bytes that do not repeat, so zlib cannot shrink them.
inline std::vector<uint8_t> Pseudorandom(size_t n, uint32_t seed = 1) {
    std::vector<uint8_t> bytes(n);
    uint32_t state = seed;
    for (auto& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

// The key of the FIPS-197 appendix C.1 example (AES-128).
inline const std::vector<uint8_t> kFipsKey128 = FromHex("000102030405060708090a0b0c0d0e0f");

}  // namespace codec_test
