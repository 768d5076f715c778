#include "controls/gbk_cap.h"

#include "platform/core/codepage.h"

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Bytes of the well-formed UTF-8 character at the start of the text, else 1.
size_t CharacterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    if (length > text.size()) return 1;
    for (size_t i = 1; i < length; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[i]))) return 1;
    return length;
}

}  // namespace

std::string_view CutToGbkBytes(std::string_view utf8, size_t maxBytes) {
    // No character takes more bytes in GBK than in UTF-8, so a short text fits whole.
    if (utf8.size() <= maxBytes) return utf8;
    size_t cut = 0;
    size_t used = 0;
    while (cut < utf8.size()) {
        const size_t length = CharacterLength(utf8.substr(cut));
        const size_t width = length == 1 ? 1 : platform::Utf8ToGbk(utf8.substr(cut, length)).size();
        if (used + width > maxBytes) break;
        used += width;
        cut += length;
    }
    return utf8.substr(0, cut);
}

std::string_view CutToCharacters(std::string_view utf8, size_t maxCharacters) {
    size_t cut = 0;
    for (size_t taken = 0; taken < maxCharacters && cut < utf8.size(); ++taken) cut += CharacterLength(utf8.substr(cut));
    return utf8.substr(0, cut);
}
