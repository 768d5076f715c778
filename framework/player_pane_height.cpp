/*
 * Adds 16 or 32 per row to 56 or 72, so one row gives 72 or 104.
 */
#include "framework/player_pane_height.h"

#include <algorithm>

int PlayerPaneHeight(bool hidesTableNumbers, bool lookerOn, bool smallScreen, int seatCount) {
    if (hidesTableNumbers && !lookerOn) return smallScreen ? 72 : 104;
    const int rows = std::min(seatCount, 4);
    return smallScreen ? rows * 16 + 56 : rows * 32 + 72;
}
