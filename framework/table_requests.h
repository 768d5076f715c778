#pragma once
// The requests the table pane offers on behalf of every game: changing tables and the
// relief and silver-reward claims, each with the application's status text while it
// waits. Each does nothing without a game client.
class CGameApp;

// Only in random-seat rooms that allow table changes and lack room flag 1. 1 when the
// table changed (the pane then restarts its idle kick).
int RunChangeTable(CGameApp& app);
// Only in rooms with flag 1; the result is not looked at.
void RunChangeTable2(CGameApp& app);
void RunRequestReliefConfig(CGameApp& app, int value);
void RunClaimRelief(CGameApp& app, int value, int kind);
void RunClaimReliefWithId(CGameApp& app, int value, int kind);
// A refusal is shown in a message box under the main window's title.
void RunClaimSilverReward(CGameApp& app, int value);
