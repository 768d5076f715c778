/*
 * Turns one header item's rectangle into drawing coordinates: the text box and, for a sorted
 * column, the two polylines of its arrow. The pressed shift comes first, so text and arrow move
 * with it.
 */
#include "controls/sort_header_geometry.h"

SortHeaderItemLayout LayOutSortHeaderItem(const controls::Rect& item, int w, bool pressed, bool sorted,
                                          bool ascending) {
    SortHeaderItemLayout layout;
    layout.item = item;
    if (pressed) {  // 2 pixels lower, 1 further right
        layout.item.left += 1;
        layout.item.right += 1;
        layout.item.top += 2;
    }
    const controls::Rect& r = layout.item;
    // With w = 4, a sorted item from 0 to 100 has its text from 8 to 68.
    layout.text = {r.left + 2 * w, r.top, r.right - 2 * w - (sorted ? 6 * w : 0), r.bottom};
    if (!sorted) return layout;
    const int x = r.right, top = r.top, b = r.bottom;
    if (ascending) {  // pointing up
        layout.highlightLine = {{x - 4 * w, top + 2 * w - 1}, {x - 3 * w, b - 2 * w}, {x - 5 * w - 2, b - 2 * w}};
        layout.shadowLine = {{x - 5 * w - 1, b - 2 * w - 1}, {x - 4 * w, top + 2 * w - 2}};
    } else {  // pointing down
        layout.highlightLine = {{x - 3 * w, top + 2 * w - 1}, {x - 4 * w - 1, b - 2 * w + 1}};
        layout.shadowLine = {{x - 4 * w - 1, b - 2 * w}, {x - 5 * w - 1, top + 2 * w - 1}, {x - 3 * w, top + 2 * w - 1}};
    }
    return layout;
}
