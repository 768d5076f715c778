#pragma once
// The reflected CRC-32 of IEEE 802.3 (polynomial 0xEDB88320 reflected, start and final
// XOR 0xFFFFFFFF) that protects packets. The table functions are the classic byte-wise
// form; WydCrc32 is the same value computed by zlib, which packets use.
#include <cstddef>
#include <cstdint>

inline constexpr uint32_t kCrc32Polynomial = 0x04C11DB7;

// Fills the 256-entry table.
void Crc32InitTable(uint32_t table[256]);
// The lowest bits of value in reverse order; 0 for a bit count of 0 or less.
uint32_t Crc32Reflect(uint32_t value, int bits);
// Runs the byte-wise update over the data, starting from and writing back crc; no
// initial value and no final XOR of its own.
void Crc32Update(const uint32_t table[256], const void* data, size_t length, uint32_t& crc);
// The CRC-32 of the bytes; 0 when data is null or length is 0.
uint32_t Crc32(const uint32_t table[256], const void* data, size_t length);

// The same value as Crc32 with the standard table.
uint32_t WydCrc32(const void* data, size_t length);
