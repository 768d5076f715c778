#pragma once
// The size rules every pane shares: a resize counts only when it is a real one (neither
// side 0, not the size already kept), and a pane stands one pixel outside its splitter
// cell all round, so the cell's own edge never shows.
#include "controls/rect.h"

class PaneClientSize {
public:
    // 1 when (cx, cy) is a new size with neither side 0, which is then kept; 0 otherwise,
    // so a minimised or hidden pane keeps its last real size.
    int Accept(int cx, int cy);
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_ = 0;
    int height_ = 0;
};

// Where a pane stands inside a cell of that size, in the cell's coordinates: one pixel
// further up and left, two pixels wider and higher.
controls::Rect PaneRectInCell(int cellWidth, int cellHeight);
