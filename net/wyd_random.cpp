/*
 * Fills buffers with bytes from random UUIDs and turns such bytes into a hex identifier.
 */
#include "net/wyd_random.h"

#include <cstring>
#include <string>

#include "net/wyd_util.h"
#include "platform/core/random.h"

int FillRandomBytes(void* out, size_t n) {
    auto* target = static_cast<unsigned char*>(out);
    while (n > 0) {
        platform::Uuid uuid;
        if (!platform::CreateRandomUuid(uuid)) return 0;
        // The last UUID may be used only in part: with 16 bytes in each, 40 bytes take 16, 16 and
        // 8.
        const size_t count = n < uuid.size() ? n : uuid.size();
        std::memcpy(target, uuid.data(), count);
        target += count;
        n -= count;
    }
    return 1;
}

int MakeRandomHexId(char* text, size_t capacity) {
    if (!text || capacity <= kRandomHexIdLength || text[0] != '\0') return 0;
    unsigned char bytes[32];
    if (!FillRandomBytes(bytes, sizeof bytes)) return 0;
    std::string hex;
    AppendHex(bytes, sizeof bytes, hex);
    // Only the first 30 digits are kept.
    std::memcpy(text, hex.data(), kRandomHexIdLength);
    text[kRandomHexIdLength] = '\0';
    return 1;
}
