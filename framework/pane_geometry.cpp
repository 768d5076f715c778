/*
 * Filters pane resizes and grows a splitter cell: a 100 by 50 cell holds a 102 by 52 pane at (-1,
 * -1).
 */
#include "framework/pane_geometry.h"

int PaneClientSize::Accept(int cx, int cy) {
    if (cx == 0 || cy == 0) return 0;
    if (cx == width_ && cy == height_) return 0;
    width_ = cx;
    height_ = cy;
    return 1;
}

controls::Rect PaneRectInCell(int cellWidth, int cellHeight) {
    return controls::Rect{0, 0, cellWidth, cellHeight}.Inflated(1);
}
