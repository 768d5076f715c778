#pragma once
// Where an owner-drawn header item puts its text and its sort arrow. `w` is the width of one
// space in the header's font; the arrow's lines are drawn point to point, 1 pixel wide.
#include <vector>

#include "controls/rect.h"

struct SortHeaderItemLayout {
    controls::Rect item;  // after the pressed shift
    controls::Rect text;  // empty: no text is drawn
    std::vector<controls::Point> highlightLine;  // COLOR_BTNHIGHLIGHT polyline
    std::vector<controls::Point> shadowLine;     // COLOR_BTNSHADOW polyline
};

SortHeaderItemLayout LayOutSortHeaderItem(const controls::Rect& item, int spaceWidth, bool pressed, bool sorted,
                                          bool ascending);
