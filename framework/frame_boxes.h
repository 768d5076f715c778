#pragma once
// The boxes and texts of the main frame: a lost connection, a player who left, the idle
// kick, and the framework's question before closing while a game runs.
#include <string>

#include "framework/timed_box.h"

class CGameApp;

// The modeless box of a lost connection, 30 s: when a hand ran and I play (not watch),
// the text names my zone and room and the box is 16 px taller.
TimedBox ConnectionLostBox(const CGameApp& app, bool handRunning);
// The status text when the player of that chair left the table (no name for a chair
// outside the table).
std::string PlayerLeftText(const CGameApp& app, int chair);
// The modeless box of a player idle too long in a random-seat room, 10 s.
TimedBox IdleKickBox();
// The framework's answer to closing during a game: where leaving is refused, the
// refusal and 0; otherwise the question, and 1 unless it is answered Cancel (or runs out).
int ConfirmCloseDuringGame(CGameApp& app);
