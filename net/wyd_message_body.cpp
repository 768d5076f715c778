/*
 * Lays a message's head, data length and data out as one flat run of bytes, with WriteMessageBody
 * sizing the buffer that StoreMessageBody fills, and ReadMessageBody takes them apart again.
 */
#include "net/wyd_message_body.h"

#include <cstring>

#include "net/wyd_le.h"

int StoreMessageBody(uint8_t* out, const WydMessageHead& head, const void* data, size_t length) {
    if (length > kWydMaxBodyData || (length > 0 && !data)) return 0;
    for (size_t i = 0; i < head.size(); ++i) StoreLe32(out + 4 * i, head[i]);
    StoreLe32(out + kWydMessageHeadSize, static_cast<uint32_t>(length));
    if (length > 0) std::memcpy(out + kWydMessageBodyPrefix, data, length);
    return 1;
}

int WriteMessageBody(const WydMessageHead& head, const void* data, size_t length, WydBuffer& body) {
    body.Clear();
    if (length > kWydMaxBodyData) return 0;
    uint8_t* out = body.Resize(kWydMessageBodyPrefix + length);
    if (!out || !StoreMessageBody(out, head, data, length)) {
        body.Clear();
        return 0;
    }
    return 1;
}

int ReadMessageBody(const uint8_t* body, size_t size, WydMessageHead& head, std::vector<uint8_t>& data) {
    data.clear();
    if (!body || size < kWydMessageBodyPrefix) return 0;
    const auto length = static_cast<int32_t>(LoadLe32(body + kWydMessageHeadSize));
    // The sign is tested before the cast, which would turn -1 into a huge size. With 30 bytes
    // given, the largest length accepted is 30 - 28 = 2.
    if (length < 0 || static_cast<size_t>(length) > size - kWydMessageBodyPrefix) return 0;
    for (size_t i = 0; i < head.size(); ++i) head[i] = LoadLe32(body + 4 * i);
    data.assign(body + kWydMessageBodyPrefix, body + kWydMessageBodyPrefix + length);
    return 1;
}
