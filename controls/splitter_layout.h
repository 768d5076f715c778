#pragma once
// The skinned splitter's geometry: its draw modes, bar and border sizes, and how the
// rows or columns share the length between them.
#include <span>

enum : int {
    SPLITTER_DRAW_3D = 0,
    SPLITTER_DRAW_COLORBAR = 1,
    SPLITTER_DRAW_BITMAP = 2,
    SPLITTER_DRAW_BITMAP_GRIP = 3,
    SPLITTER_DRAW_FLAT = 4,
};

constexpr int kSplitterBarSize = 5;     // thickness of a split bar, both directions
constexpr int kSplitterGap = 5;         // room between panes
constexpr int kSplitterBorderSize = 1;  // border around the panes

struct RowColInfo {
    int minimum = 0;
    int ideal = 0;
    int current = 0;  // what the layout gave
};

// Shares `length` among the entries, `gap` pixels between neighbours: each entry but the
// last gets its ideal size (none when that is below its minimum), the last the rest; an
// entry with too little room left is hidden and its room goes to the one before.
void LayoutRowCol(std::span<RowColInfo> entries, int length, int gap);
