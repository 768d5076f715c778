#pragma once
// The height the main frame gives the player-list pane: in rooms that hide table
// numbers a player sees only his own row; elsewhere one row per seat, at most four.
// Small screens use the shorter rows.
int PlayerPaneHeight(bool hidesTableNumbers, bool lookerOn, bool smallScreen, int seatCount);
