/*
 * Parses a colour text by reading the number at its start, stepping past the first blank and
 * reading again, until three channels are filled.
 */
#include "framework/rgb_text.h"

#include <cstdint>
#include <string_view>

namespace {

constexpr std::string_view kBlanks = " \t";

// atoi's reading (leading blanks, a sign, digits), wrapping in 32 bits instead of
// overflowing.
int LeadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::uint32_t value = 0;
    // Unsigned arithmetic makes a long run of digits wrap, where a signed int would have undefined
    // behaviour; "4294967297" gives 1.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    return static_cast<int>(negative ? 0u - value : value);
}

// The text after its first blank, trimmed; the text itself when it has none.
std::string_view AfterFirstBlank(std::string_view text) {
    // Only a space splits the parts; a tab is merely trimmed from their ends.
    const size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return text;
    text.remove_prefix(blank + 1);
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

// "10 20 30" leaves "20 30" and then "30". "10 20" leaves "20", which has no blank and is read
// again, so blue is 20 as well.
platform::ColorRef ParseRgbText(const char* text, platform::ColorRef defaultColor) {
    if (!text || !*text) return defaultColor;
    std::string_view rest(text);
    const int red = LeadingNumber(rest);
    rest = AfterFirstBlank(rest);
    const int green = LeadingNumber(rest);
    rest = AfterFirstBlank(rest);
    const int blue = LeadingNumber(rest);
    return platform::Rgb(red, green, blue);
}
