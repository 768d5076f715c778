/*
 * Turns the column text into ReportColumn records, finds a column in it by title, and keeps the
 * lock flags. A lookup parses the text afresh, so its answer fits the text it is given.
 */
#include "controls/report_columns.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/core/ascii_case.h"
#include "net/wyd_util.h"

namespace {

// A decimal field as the list reads it: leading digits, 0 for none, out-of-range values held
// at the ends of int.
int ReadDecimal(const char* field) {
    const long value = std::strtol(field, nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

}  // namespace

std::vector<ReportColumn> ParseColumnSpec(std::string_view spec) {
    // SplitFields takes writable characters, so it gets a copy and the caller's text stays as it
    // was.
    std::string text(spec);
    std::vector<char*> fields(kMaxSpecFields);
    const int count = SplitFields(text.data(), fields.data(), kMaxSpecFields, nullptr);
    std::vector<ReportColumn> columns;
    // A triple counts only when its third field exists: with 7 fields, i takes 0 and 3, and field
    // 6 is dropped.
    for (int i = 0; i + 2 < count; i += 3)
        columns.push_back({fields[i], ReadDecimal(fields[i + 1]), ReadDecimal(fields[i + 2])});
    return columns;
}

int FindColumnInSpec(std::string_view spec, std::string_view title) {
    const std::vector<ReportColumn> columns = ParseColumnSpec(spec);
    const std::string wanted = AsciiLowered(title);
    for (size_t i = 0; i < columns.size(); ++i)
        if (AsciiLowered(columns[i].title) == wanted) return static_cast<int>(i);
    return -1;
}

bool ColumnLocks::IsLocked(int column) const {
    return column >= 0 && column < kLockableColumns && flags_[static_cast<size_t>(column)] == 1;
}

bool ColumnLocks::SetLocked(int column, bool locked) {
    // An index outside 0 to 255 changes nothing.
    if (column < 0 || column >= kLockableColumns) return false;
    flags_[static_cast<size_t>(column)] = locked ? 1 : 0;
    return true;
}
