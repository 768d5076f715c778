/*
 * Gives out a length in one pass from the first entry to the last, with `free` holding what is
 * left. Once `free` is 0, each later entry gets 0.
 */
#include "controls/splitter_layout.h"

#include <climits>

void LayoutRowCol(std::span<RowColInfo> entries, int length, int gap) {
    if (entries.empty()) return;
    int free = length < 0 ? 0 : length;
    const size_t last = entries.size() - 1;
    for (size_t i = 0; i < last; ++i)
        entries[i].current = entries[i].ideal < entries[i].minimum ? 0 : entries[i].ideal;
    // Larger than the room, so the last entry takes what is left whatever its ideal.
    entries[last].current = INT_MAX;

    for (size_t i = 0; i < entries.size(); ++i) {
        RowColInfo& entry = entries[i];
        if (free == 0) {
            entry.current = 0;  // no room left: hidden
            continue;
        }
        if (free < entry.minimum && i != 0) {
            // The previous entry already holds a bar's room; it takes this one's too.
            entry.current = 0;
            // Length 100, gap 5, ideal 80, then a minimum of 30: 15 is left, so the first becomes
            // 80 + 17 = 97.
            entries[i - 1].current += free + 2;
            free = 0;
        } else if (entry.current != 0) {
            if (free < entry.current) {
                entry.current = free;
                free = 0;
            } else {
                free -= entry.current;
            }
        }
        if (i == last) break;
        if (free > gap) {
            free -= gap;
        } else {
            entry.current += free;
            if (entry.current > gap - 2) entry.current -= gap - 2;
            free = 0;
        }
    }
}
