#pragma once
// A message as it goes into the codec: its 24-byte head (six little-endian words), a
// signed 32-bit data length and the data bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/wyd_buffer.h"

// Word 1 is the request id, result code or notification id; the others are the
// framework's and are carried as they are.
using WydMessageHead = std::array<uint32_t, 6>;

inline constexpr size_t kWydMessageHeadSize = 24;
inline constexpr size_t kWydMessageBodyPrefix = 28;  // head and length
inline constexpr size_t kWydMaxBodyData = 0x7FFFFFFF;  // what the signed length field holds

// Writes head, length and data at out, which has room for kWydMessageBodyPrefix +
// length bytes. 0 (nothing written) when the length does not fit the signed length
// field or the data is null with a non-zero length.
int StoreMessageBody(uint8_t* out, const WydMessageHead& head, const void* data, size_t length);

// Empties body and writes head, length and data. 0 when the length does not fit the
// signed length field or the data is null with a non-zero length.
int WriteMessageBody(const WydMessageHead& head, const void* data, size_t length, WydBuffer& body);

// Reads a body: 1 with the head and the data, or 0 for fewer than 28 bytes, a negative
// length, or a length that runs past the bytes given. Bytes behind the data are not
// looked at.
int ReadMessageBody(const uint8_t* body, size_t size, WydMessageHead& head, std::vector<uint8_t>& data);
