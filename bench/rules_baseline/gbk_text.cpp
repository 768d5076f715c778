/*
 * Fits converted text into a fixed-width field by measuring whole characters first and copying
 * only after the cut is known.
 */
#include "bench/rules_baseline/gbk_text.h"

#include <cstring>
#include <string>

#include "platform/core/codepage.h"

namespace rules_baseline {

void CopyGbkText(char* field, size_t width, std::string_view utf8) {
    if (!field || width == 0) return;
    const std::string gbk = platform::Utf8ToGbk(utf8);
    // Walk whole characters: a byte of 0x81..0xFE leads a two-byte character.
    size_t used = 0;
    while (used < gbk.size()) {
        const auto lead = static_cast<unsigned char>(gbk[used]);
        const size_t length = (lead >= 0x81 && lead <= 0xFE && used + 1 < gbk.size()) ? 2 : 1;
        // One byte is kept for the NUL: three two-byte characters in a field of 6 stop at used 4.
        if (used + length > width - 1) break;
        used += length;
    }
    std::memset(field, 0, width);
    std::memcpy(field, gbk.data(), used);
}

}  // namespace rules_baseline
