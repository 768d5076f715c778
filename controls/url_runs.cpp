/*
 * Scans the text once from the left and collects the byte offset and length of each web address. A
 * found run is skipped whole, so runs come in text order and do not overlap.
 */
#include "controls/url_runs.h"

#include <array>

#include "platform/core/ascii_case.h"

namespace {

constexpr std::array<std::string_view, 3> kPrefixes{"http://", "https://", "www."};

bool IsWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Bytes from 0x80 up fail whether char is signed or not, so Chinese text ends an address.
bool IsAddressCharacter(char c) { return c > ' ' && c < 0x7F && c != '"' && c != '<' && c != '>'; }

bool IsTrailingPunctuation(char c) { return std::string_view(".,;:!?)'").find(c) != std::string_view::npos; }

size_t PrefixLengthAt(std::string_view text, size_t at) {
    for (const std::string_view prefix : kPrefixes)
        if (StartsWithNoCase(text.substr(at), prefix)) return prefix.size();
    return 0;
}

}  // namespace

std::vector<TextRun> FindUrlRuns(std::string_view text) {
    std::vector<TextRun> runs;
    size_t at = 0;
    while (at < text.size()) {
        const size_t prefix = (at == 0 || !IsWordCharacter(text[at - 1])) ? PrefixLengthAt(text, at) : 0;
        if (prefix == 0) {
            ++at;
            continue;
        }
        size_t end = at + prefix;
        while (end < text.size() && IsAddressCharacter(text[end])) ++end;
        while (end > at + prefix && IsTrailingPunctuation(text[end - 1])) --end;
        if (end > at + prefix) runs.push_back({at, end - at});
        at = std::max(end, at + prefix);
    }
    return runs;
}
