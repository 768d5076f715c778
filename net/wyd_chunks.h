#pragma once
// The chunk list between an encoded message and its packets: chunks of a 32-bit
// length n and n bytes, every one but the last exactly max bytes long.
#include <cstddef>
#include <cstdint>

#include "net/wyd_buffer.h"

// Empties output and cuts the input into chunks of max bytes and one of the rest;
// the input is consumed. Answers the number of chunks: 0 for an empty input, or when
// max is 0 or above WYD_MAX_FRAGMENT (then nothing is consumed).
int SplitChunks(WydBuffer& input, WydBuffer& output, uint32_t max);

// Empties output and appends the bytes of every chunk. While at least 5 bytes are
// left a length n is read: above max logs "packet length error! len = %ld", negative
// or longer than the bytes left logs "packet decompose error! len = %ld", and either
// fails. Four bytes or fewer left end the list. Answers the number of chunks, 0 for a
// failure (output then empty) or a list without any chunk.
int JoinChunks(const uint8_t* input, size_t size, WydBuffer& output, uint32_t max);
int JoinChunks(const WydBuffer& input, WydBuffer& output, uint32_t max);
