#include "controls/chat_markup.h"

#include <climits>
#include <cstdint>

#include "controls/gbk_cap.h"

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal integer as the C library reads one: leading blanks, a sign, digits up to the
// first other character, 0 without digits. Too many digits saturate instead of overflowing.
int ReadDecimal(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const int64_t limit = negative ? -static_cast<int64_t>(INT_MIN) : INT_MAX;
    int64_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) value = std::min(limit, value * 10 + (text[i] - '0'));
    return static_cast<int>(negative ? -value : value);
}

// Where the value of a key starts, or nothing. Only a key's first occurrence counts, and
// only when it follows ' ', ',' or the tag's '<'.
std::optional<size_t> FindKey(std::string_view tag, std::string_view name) {
    const size_t at = tag.find(name);
    if (at == std::string_view::npos || at == 0) return std::nullopt;
    const char before = tag[at - 1];
    if (before != ' ' && before != ',' && before != '<') return std::nullopt;
    return at + name.size();
}

// A text value runs to the first ',' after it, else to the closing '>'.
std::string_view TextValue(std::string_view tag, size_t start) {
    const size_t end = std::min(tag.find(',', start), tag.size() - 1);
    return start < end ? tag.substr(start, end - start) : std::string_view{};
}

// "z=" reads exactly three bytes, fewer at the tag's end. Only digits make its number, so
// three bytes read alike in UTF-8 and in GBK.
std::string_view FaceNumberValue(std::string_view tag, size_t start) {
    const size_t end = tag.size() - 1;
    return start < end ? tag.substr(start, std::min<size_t>(3, end - start)) : std::string_view{};
}

TextStyleRecord ParseTag(std::string_view tag, const ChatMarkupOptions& options, std::optional<int>& face) {
    TextStyleRecord style;
    if (const auto at = FindKey(tag, "s=")) style.heightTwips = std::min(ReadDecimal(tag.substr(*at)), options.maxHeightTwips);
    // A colour is 0x00BBGGRR: the top byte is no part of it.
    if (const auto at = FindKey(tag, "c=")) style.color = static_cast<platform::ColorRef>(ReadDecimal(tag.substr(*at))) & 0xFFFFFF;
    if (const auto at = FindKey(tag, "f=")) style.face = CutToGbkBytes(TextValue(tag, *at), kChatFaceNameMaxBytes);
    if (const auto at = FindKey(tag, "l=")) style.linkTarget = CutToGbkBytes(TextValue(tag, *at), kChatLinkTargetMaxBytes);
    if (const auto at = FindKey(tag, "e=")) {
        for (const char letter : TextValue(tag, *at)) {
            switch (letter) {
                case 'u': style.underline = true; break;
                case 'b': style.bold = true; break;
                case 'i': style.italic = true; break;
                case 'l': style.link = options.linksEnabled; break;
                case 'p': style.addIdentity = 1; break;
                default: break;
            }
        }
    }
    if (const auto at = FindKey(tag, "z=")) face = ReadDecimal(FaceNumberValue(tag, *at));
    return style;
}

ChatPiece MakePiece(std::string_view piece, const ChatMarkupOptions& options) {
    ChatPiece out;
    const size_t close = piece.front() == '<' ? piece.find('>') : std::string_view::npos;
    if (close == std::string_view::npos) {
        out.text = piece;
        return out;
    }
    out.style = ParseTag(piece.substr(0, close + 1), options, out.face);
    out.text = piece.substr(close + 1);
    return out;
}

}  // namespace

std::vector<ChatPiece> ParseChatMarkup(std::string_view text, const ChatMarkupOptions& options) {
    std::vector<ChatPiece> pieces;
    // The first piece runs to the first '<' (it is empty when the text starts with one);
    // every other piece runs from its '<' to the next.
    size_t begin = 0;
    while (begin < text.size()) {
        const size_t end = std::min(text.find('<', begin + 1), text.size());
        pieces.push_back(MakePiece(text.substr(begin, end - begin), options));
        begin = end;
    }
    return pieces;
}
