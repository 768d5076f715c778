#pragma once
// A message's way between memory and the bytes its packets carry: the body inside the
// two codec layers. A codec serves one direction of one connection and is used by one
// thread at a time; its cipher contexts and buffers live as long as it does.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/wyd_buffer.h"
#include "net/wyd_message_body.h"
#include "net/wyd_transform.h"

class CWydMessageCodec {
public:
    // The key is not copied: it must outlive the codec and is read at every call.
    CWydMessageCodec(const uint8_t* key, int keyBits);
    void SetKey(const uint8_t* key, int keyBits);

    // Writes the body and wraps it in the compression and the cipher layer (flags 0
    // store a layer). Answers the encoded message, held by the codec until its next
    // call; empty when the data is too long for the body or the cipher has no key.
    WydBytes Encode(const WydMessageHead& head, const void* data, size_t length, uint32_t cipherFlags,
                    uint32_t compressFlags);

    // Takes the layers off as their own headers say (this side's flags play no part)
    // and reads the body. False when any step refuses the bytes; data is then empty.
    bool Decode(WydBytes encoded, WydMessageHead& head, std::vector<uint8_t>& data);

private:
    const uint8_t* key_;
    int keyBits_;
    WydTransform transform_;
    WydBuffer body_;
};
