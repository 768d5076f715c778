/*
 * Converts UTF-8 to GBK and fits it to width - 1 bytes, so the zero-filled field keeps a
 * terminator.
 */
#include "rules/gbk_text.h"

#include <cstring>
#include <string>

#include "platform/core/codepage.h"

void CopyGbkText(char* field, size_t width, std::string_view utf8) {
    if (!field || width == 0) return;
    const std::string gbk = platform::Utf8ToGbk(utf8);
    const size_t used = platform::GbkFitLength(gbk, width - 1);
    std::memset(field, 0, width);
    std::memcpy(field, gbk.data(), used);
}
