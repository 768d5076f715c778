// Any text against the Base64 decoder, and any bytes through both encoders and back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "net/wyd_base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CBase64 base64;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string bytes;
    const int result = base64.Decode(input, bytes);
    // Four characters give at most three bytes, and an incomplete group at most two: 7 characters
    // allow 1 * 3 + 2 = 5.
    if ((result != 0 && result != 1) || bytes.size() > size / 4 * 3 + 2) std::abort();

    std::string text, back;
    base64.Encode(input, text);
    base64.Decode(text, back);
    std::vector<uint8_t> raw;
    base64.EncodeBytes(input, raw);
    std::string backRaw;
    base64.Decode(raw, backRaw);
    // Encoding fills whole groups of four, so 4 bytes take (4 + 2) / 3 * 4 = 8 characters.
    if (back != input || backRaw != input || raw.size() != (size + 2) / 3 * 4) std::abort();
    return 0;
}
