#pragma once
// A message's whole way between memory and the payloads of its packets: body, the two
// codec layers, the chunk list.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/wyd_buffer.h"
#include "net/wyd_message_body.h"

// Writes the body, encodes it with the given flags (0 stores a layer) and cuts it into
// chunks of at most maxFragment bytes. Answers the number of chunks, 0 on failure.
int EncodeMessageChunks(const WydMessageHead& head, const void* data, size_t length, const uint8_t* key, int keyBits,
                        uint32_t cipherFlags, uint32_t compressFlags, uint32_t maxFragment, WydBuffer& chunks);

// Joins the chunk list, takes the layers off as their headers say and reads the body.
// 1 with the head and data, or 0 when any step refuses the bytes.
int DecodeMessageChunks(const uint8_t* chunks, size_t size, const uint8_t* key, int keyBits, uint32_t maxFragment,
                        WydMessageHead& head, std::vector<uint8_t>& data);
