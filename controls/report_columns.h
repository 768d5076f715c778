#pragma once
// The report list's column set as one text, `ReportColumnSpec`: fields separated by '|',
// read in triples of title, width in pixels and format (0 left, 1 right, 2 centre), e.g.
// "用户名|140|0|级别|60|0|". Fields after the last whole triple are ignored.
#include <array>
#include <string>
#include <string_view>
#include <vector>

enum : int {
    LVCFMT_LEFT = 0,
    LVCFMT_RIGHT = 1,
    LVCFMT_CENTER = 2,
};

constexpr int kMaxSpecFields = 1024;  // at most 341 columns
constexpr int kLockableColumns = 256;

struct ReportColumn {
    std::string title;
    int width = 0;
    int format = LVCFMT_LEFT;
};

std::vector<ReportColumn> ParseColumnSpec(std::string_view spec);

// Index of the first column whose title equals `title` without regard to (ASCII) letter
// case, -1 when none. Only titles are compared.
int FindColumnInSpec(std::string_view spec, std::string_view title);

// Columns that cannot be resized by dragging; columns past the 256 flags are never locked.
class ColumnLocks {
public:
    bool IsLocked(int column) const;
    bool SetLocked(int column, bool locked);

private:
    std::array<int, kLockableColumns> flags_{};
};
