#include "net/wyd_message_body.h"

#include <limits>

#include "net/wyd_le.h"

int WriteMessageBody(const WydMessageHead& head, const void* data, size_t length, WydBuffer& body) {
    body.Clear();
    if (length > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return 0;
    if (length > 0 && !data) return 0;
    uint8_t prefix[kWydMessageBodyPrefix];
    for (size_t i = 0; i < head.size(); ++i) StoreLe32(prefix + 4 * i, head[i]);
    StoreLe32(prefix + kWydMessageHeadSize, static_cast<uint32_t>(length));
    if (body.Append(prefix, sizeof prefix) != sizeof prefix || (length > 0 && body.Append(data, length) != length)) {
        body.Clear();
        return 0;
    }
    return 1;
}

int ReadMessageBody(const uint8_t* body, size_t size, WydMessageHead& head, std::vector<uint8_t>& data) {
    data.clear();
    if (!body || size < kWydMessageBodyPrefix) return 0;
    const auto length = static_cast<int32_t>(LoadLe32(body + kWydMessageHeadSize));
    if (length < 0 || static_cast<size_t>(length) > size - kWydMessageBodyPrefix) return 0;
    for (size_t i = 0; i < head.size(); ++i) head[i] = LoadLe32(body + 4 * i);
    data.assign(body + kWydMessageBodyPrefix, body + kWydMessageBodyPrefix + length);
    return 1;
}
