#pragma once
// Private-profile ini files with the rules of the Windows profile calls: section and
// key names match without regard to case, values lose surrounding blanks and one pair
// of quotes, a missing file, section or key gives the default. The file holds GBK
// bytes; names and values are UTF-8 here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniFile {
public:
    explicit IniFile(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }

    // The value, or the default with its trailing blanks removed.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue = {}) const;

    // A section's entries in file order, each key once with the value GetString gives
    // it, from one read of the file; none when the section is missing.
    struct Entry {
        std::string key;
        std::string value;
    };
    std::vector<Entry> GetEntries(std::string_view section) const;

    // The default when the key is missing or empty; otherwise the value's leading
    // decimal number (0 when it has none), wrapped to 32 bits.
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;

    // Sets the key, creating the file and the section as needed; no value removes the
    // key. Every other line of the file stays as it was. False when the file cannot
    // be written or a name or value would break the file's lines.
    bool WriteString(std::string_view section, std::string_view key,
                     std::optional<std::string_view> value);

private:
    std::string path_;
};

}  // namespace platform
