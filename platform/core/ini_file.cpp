/*
 * Reads and edits ini files by splitting the whole file into classified lines, finding the
 * section's range and then the key within it. The readers and WriteString share these steps, so a
 * write changes the same entry that a read would return. Nothing is cached: each lookup reads the
 * file again. Lines stay raw GBK bytes, and text is converted where names are compared, values
 * returned or a new entry is built.
 */
#include "platform/core/ini_file.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/ascii_case.h"
#include "platform/core/codepage.h"
#include "platform/core/files.h"

namespace platform {
namespace {

constexpr std::string_view kBlanks = " \t";

// Text of nothing but blanks gives an empty view; otherwise the result points into the caller's
// bytes.
std::string_view Trim(std::string_view s) {
    const size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const size_t last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

// Names are compared as UTF-8, where folding ASCII letters cannot touch the second
// byte of a GBK character.
std::string FoldName(std::string_view gbkName) { return AsciiLowered(GbkToUtf8(Trim(gbkName))); }

// Takes a caller's name through GBK and back, so it is compared in the form it would have in the
// file.
std::string FoldUtf8(std::string_view utf8) { return FoldName(Utf8ToGbk(utf8)); }

// The views point into the bytes given to SplitLines, so that string must outlive the lines and
// stay unchanged. Text and ending together give back the line's exact bytes, which WriteString
// relies on to copy the lines it does not touch.
struct Line {
    enum Kind { Other, Section, Entry } kind = Other;
    std::string_view text;        // without its line end
    std::string_view ending;      // "\r\n", "\n" or nothing on the last line
    std::string_view name;        // section or key name, raw bytes
    std::string_view value;       // entry value, trimmed, raw bytes
};

std::vector<Line> SplitLines(std::string_view bytes) {
    std::vector<Line> lines;
    size_t pos = 0;
    // A file that ends in a line end yields no extra empty line after it, and an empty file yields
    // no lines.
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        Line line;
        if (end == std::string_view::npos) {
            line.text = bytes.substr(pos);
            pos = bytes.size();
        } else {
            line.text = bytes.substr(pos, end - pos);
            line.ending = bytes.substr(end, 1);
            // Moves the carriage return from the text to the ending: "a=1\r\n" becomes the text
            // "a=1" and the ending "\r\n".
            if (!line.text.empty() && line.text.back() == '\r') {
                line.text.remove_suffix(1);
                line.ending = bytes.substr(end - 1, 2);
            }
            pos = end + 1;
        }
        std::string_view body = Trim(line.text);
        // A bracket that is never closed leaves the line as Other, so it does not end the section
        // before it. Text after the closing bracket is ignored.
        if (!body.empty() && body.front() == '[') {
            size_t close = body.find(']');
            if (close != std::string_view::npos) {
                line.kind = Line::Section;
                line.name = Trim(body.substr(1, close - 1));
            }
        } else if (!body.empty() && body.front() != ';') {
            size_t eq = body.find('=');
            // The first equals sign splits the line, so "a=b=c" has the name "a" and the value
            // "b=c". A line without one stays Other.
            if (eq != std::string_view::npos) {
                line.kind = Line::Entry;
                line.name = Trim(body.substr(0, eq));
                line.value = Trim(body.substr(eq + 1));
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// The entries of one section: [first, end) of the line list, or none.
struct SectionRange {
    // Index of the section's header line; SIZE_MAX means that the section was not found.
    size_t header = SIZE_MAX;
    size_t end = 0;
    bool found() const { return header != SIZE_MAX; }
};

SectionRange FindSection(const std::vector<Line>& lines, const std::string& foldedSection) {
    SectionRange range;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != Line::Section) continue;
        if (range.found()) {
            range.end = i;
            return range;
        }
        if (FoldName(lines[i].name) == foldedSection) range.header = i;
    }
    range.end = lines.size();
    return range;
}

// Needs a range that was found: a header of SIZE_MAX plus one wraps to 0 and would search from the
// top of the file. When a key is repeated, the first one wins.
size_t FindKey(const std::vector<Line>& lines, SectionRange range, const std::string& foldedKey) {
    for (size_t i = range.header + 1; i < range.end; ++i)
        if (lines[i].kind == Line::Entry && FoldName(lines[i].name) == foldedKey) return i;
    return SIZE_MAX;
}

std::string_view Unquote(std::string_view value) {
    // The size check keeps a lone quote from counting as both ends of a pair. Blanks inside the
    // quotes survive, since trimming came before.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool BreaksLines(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

std::string IniFile::GetString(std::string_view section, std::string_view key,
                               std::string_view defaultValue) const {
    std::string bytes;
    if (ReadWholeFile(path_, bytes)) {
        const std::vector<Line> lines = SplitLines(bytes);
        const SectionRange range = FindSection(lines, FoldUtf8(section));
        if (range.found()) {
            const size_t at = FindKey(lines, range, FoldUtf8(key));
            // A key that is present with an empty value gives an empty string here, not the
            // default.
            if (at != SIZE_MAX) return GbkToUtf8(Unquote(lines[at].value));
        }
    }
    const size_t last = defaultValue.find_last_not_of(kBlanks);
    return std::string(last == std::string_view::npos ? std::string_view{} : defaultValue.substr(0, last + 1));
}

std::vector<IniFile::Entry> IniFile::GetEntries(std::string_view section) const {
    std::vector<Entry> entries;
    std::string bytes;
    if (!ReadWholeFile(path_, bytes)) return entries;
    const std::vector<Line> lines = SplitLines(bytes);
    const SectionRange range = FindSection(lines, FoldUtf8(section));
    if (!range.found()) return entries;
    // Folded names already taken, so that "Key" and "KEY" count as one entry, as they do in
    // FindKey. The entry keeps the spelling found in the file.
    std::vector<std::string> folded;
    for (size_t i = range.header + 1; i < range.end; ++i) {
        if (lines[i].kind != Line::Entry) continue;
        std::string name = FoldName(lines[i].name);
        if (std::find(folded.begin(), folded.end(), name) != folded.end()) continue;  // the first one counts
        folded.push_back(std::move(name));
        entries.push_back({GbkToUtf8(lines[i].name), GbkToUtf8(Unquote(lines[i].value))});
    }
    return entries;
}

int IniFile::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
    // With no default passed on, a missing key and an empty value both come back empty and share
    // the check below.
    const std::string value = GetString(section, key);
    if (value.empty()) return defaultValue;
    // Leading blanks can remain from inside quotes. If the value is all blanks, i is npos, both
    // bounds checks fail and the result is 0.
    size_t i = value.find_first_not_of(kBlanks);
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
    uint32_t number = 0;
    // Unsigned arithmetic makes overflow wrap: "4294967295" gives -1. Digits end at the first
    // other character, so "-12ab" gives -12.
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        number = number * 10u + static_cast<uint32_t>(value[i] - '0');
    if (negative) number = 0u - number;
    return static_cast<int>(number);
}

bool IniFile::WriteString(std::string_view section, std::string_view key,
                          std::optional<std::string_view> value) {
    // A closing bracket in the section or an equals sign in the key would make SplitLines cut the
    // name short when the file is read back.
    if (Trim(section).empty() || Trim(key).empty() || BreaksLines(section) || BreaksLines(key) ||
        section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos ||
        (value && BreaksLines(*value)))
        return false;

    std::string old;
    ReadWholeFile(path_, old);
    const std::vector<Line> lines = SplitLines(old);
    const SectionRange range = FindSection(lines, FoldUtf8(section));
    const size_t keyAt = range.found() ? FindKey(lines, range, FoldUtf8(key)) : SIZE_MAX;
    // Removing a key that is not there succeeds without touching the file.
    if (!value && keyAt == SIZE_MAX) return true;

    // Empty for a removal, so the copy loop below drops the old line by putting nothing in its
    // place.
    const std::string entry = value ? Utf8ToGbk(key) + "=" + Utf8ToGbk(*value) + "\r\n" : std::string();
    // Where the new entry goes: in place of the old one, after the section's last
    // non-blank line, or in a new section at the end.
    size_t insertAfter = SIZE_MAX;
    if (range.found() && keyAt == SIZE_MAX) {
        // Starting at the header covers a section without entries. For "[A]", "x=1", a blank line
        // and "[B]", the new entry goes after "x=1" and the blank line still separates the
        // sections.
        insertAfter = range.header;
        for (size_t i = range.header + 1; i < range.end; ++i)
            if (!Trim(lines[i].text).empty()) insertAfter = i;
    }

    std::string out;
    out.reserve(old.size() + entry.size() + section.size() + 8);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i == keyAt) {
            out += entry;
            continue;
        }
        out.append(lines[i].text).append(lines[i].ending);
        if (i == insertAfter) {
            // The file's last line may lack a line end; without this the entry would run on from
            // it.
            if (lines[i].ending.empty()) out += "\r\n";
            out += entry;
        }
    }
    // A removal has returned by now, so there is an entry to put under the new header.
    if (!range.found()) {
        if (!out.empty() && out.back() != '\n') out += "\r\n";
        out.append("[").append(Utf8ToGbk(Trim(section))).append("]\r\n").append(entry);
    }
    return ReplaceFile(path_, out);
}

}  // namespace platform
