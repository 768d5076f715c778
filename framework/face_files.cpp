/*
 * Turns a folder into a sorted list of usable face pictures. Each entry has to pass the filters
 * for type, extension and write permission; then its name is parsed, and a number of 0 or less
 * drops it. A folder that cannot be opened gives an empty list.
 */
#include "framework/face_files.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/core/ascii_case.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFaceExtension = ".bmp";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A status that cannot be read counts as writable, so the file stays in the list.
bool IsReadOnly(const fs::directory_entry& entry) {
    std::error_code error;
    const fs::perms perms = entry.status(error).permissions();
    return !error && (perms & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) == fs::perms::none;
}

bool HasFaceExtension(std::string_view name) {
    // The size test comes first because the subtraction would wrap for a name shorter than four
    // characters.
    return name.size() >= kFaceExtension.size() &&
           StartsWithNoCase(name.substr(name.size() - kFaceExtension.size()), kFaceExtension);
}

}  // namespace

int FaceNumberOfName(std::string_view name) {
    size_t at = 0;
    while (at < name.size() && IsBlank(name[at])) ++at;
    const bool negative = at < name.size() && name[at] == '-';
    if (at < name.size() && (name[at] == '-' || name[at] == '+')) ++at;
    constexpr long long kMax = std::numeric_limits<int>::max();
    long long value = 0;
    // Held at kMax + 1, so a long run of digits cannot overflow the long long, while -2147483648
    // can still be reached.
    for (; at < name.size() && IsDigit(name[at]); ++at) value = std::min(value * 10 + (name[at] - '0'), kMax + 1);
    if (negative) return static_cast<int>(std::max(-value, static_cast<long long>(std::numeric_limits<int>::min())));
    return static_cast<int>(std::min(value, kMax));
}

std::vector<FaceFile> ListFaceFiles(const std::string& folder) {
    std::vector<FaceFile> faces;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(error) || !HasFaceExtension(name) || IsReadOnly(entry)) continue;
        const int number = FaceNumberOfName(name);
        if (number > 0) faces.push_back({number, entry.path().string()});
    }
    // Text order, not number order: "10.bmp" comes before "2.bmp".
    std::sort(faces.begin(), faces.end(), [](const FaceFile& a, const FaceFile& b) { return a.path < b.path; });
    return faces;
}
