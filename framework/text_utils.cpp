/*
 * Offers string helpers that share no state: trimming, address building, formatting, and the
 * parsing of colours and hex keys. Some change their argument in place and return it or nothing,
 * others build a new string. The colour parser steps through its text with two local helpers, one
 * reading a number and one moving past a blank.
 */
#include "framework/text_utils.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace {

// The leading number as atoi reads it, without atoi's undefined overflow: strtol
// stops at the long's range and the cast keeps the low bits.
int LeadingNumber(std::string_view text) {
    // A string_view need not end in a null, which strtol requires, hence the copy. Text that does
    // not start with a number gives 0.
    const std::string copy(text);
    return static_cast<int>(std::strtol(copy.c_str(), nullptr, 10));
}

// What follows the first blank, trimmed; the text itself when it has no blank.
std::string_view AfterFirstBlank(std::string_view text) {
    const size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return text;
    text.remove_prefix(blank + 1);
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // A character other than a blank is known to exist here, so the search from the end cannot
    // fail.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string& TrimSpaces(std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return text;
    }
    // Cutting the tail first leaves the index in first valid for the second erase.
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, first);
    return text;
}

void EnsureHttpPrefix(std::string& url) {
    // A secure address keeps its own scheme.
    for (const char* prefix : {"http://", "https://"}) {
        const size_t n = std::char_traits<char>::length(prefix);
        if (url.size() >= n && strncasecmp(url.c_str(), prefix, n) == 0) return;
    }
    url.insert(0, "http://");
}

std::string IntToString(int value) { return std::to_string(value); }

std::string MenuLiteral(std::string_view text) {
    std::string out;
    for (char c : text) {
        // "A&B" becomes "A&&B".
        if (c == '&') out += '&';
        out += c;
    }
    return out;
}

std::string FormatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list measure;
    // The measuring pass uses up its argument list, so it gets a copy and the writing pass keeps
    // the original.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // The measured length leaves out the closing null; a formatting error is negative and gives an
    // empty text.
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    // The extra 1 makes room for the null, which lands on the string's own terminator.
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    return text;
}

platform::ColorRef ParseRgbText(std::string_view text, platform::ColorRef defaultColor) {
    if (text.empty()) return defaultColor;
    const int red = LeadingNumber(text);
    // "255 128 0" steps to "128 0" and then "0". When the blanks run out the last number repeats,
    // so "10 20" gives 10, 20, 20; a trailing blank leaves empty text, so "10 " gives 10, 0, 0.
    text = AfterFirstBlank(text);
    const int green = LeadingNumber(text);
    text = AfterFirstBlank(text);
    const int blue = LeadingNumber(text);
    return platform::Rgb(red, green, blue);
}

std::string GetWealthTitle(int silver) {
    // From the top: the first bound the amount reaches; the bounds are 100 x 2^n.
    static constexpr const char* kTitles[] = {
        "临时工", "合同工", "正式工", "副主管", "主管",     "副经理",     "经理",
        "副总经理", "总经理", "副总裁", "总裁", "董事",     "副董事长",   "董事长",
        "富豪",   "大富豪", "超级富豪", "超级大富豪", "世界首富"};
    if (silver < 0) return "负债";
    // 500 reaches 400, which is 100 x 2^2, but not 800, and so gets kTitles[2]. The top bound, 100
    // x 2^18 = 26,214,400, fits an int; the highest n must match the last title.
    for (int n = 18; n >= 0; --n)
        if (silver >= 100 * (1 << n)) return kTitles[n];
    return "待业";
}

bool ParseHexKey(std::string_view hex, uint8_t (&key)[16]) {
    if (hex.size() != 2 * sizeof key) return false;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Every digit is checked before the first write, so a false result leaves the key untouched.
    for (char c : hex)
        if (digit(c) < 0) return false;
    // The first digit of a pair is the high half: "1f" gives 1 x 16 + 15 = 31.
    for (size_t i = 0; i < sizeof key; ++i) key[i] = static_cast<uint8_t>(digit(hex[2 * i]) * 16 + digit(hex[2 * i + 1]));
    return true;
}

void AppendUrlQuery(std::string& url, std::string_view query) {
    if (query.empty()) return;
    url += url.find('?') == std::string::npos ? '?' : '&';
    url += query;
}
