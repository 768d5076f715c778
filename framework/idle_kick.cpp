/*
 * Runs a one-shot countdown on the main window. Setup grants the seconds, Start needs them above
 * zero, and running_ keeps Stop from killing a timer that is not set.
 */
#include "framework/idle_kick.h"

#include "framework/game_app.h"

bool IdleKick::AppliesIn(const CGameApp& app) { return app.IsRandomSeatRoom() && app.CanChangeTable(); }

void IdleKick::Setup(const CGameApp& app) {
    if (AppliesIn(app)) seconds_ = kSeconds;
}

void IdleKick::Start(const CGameApp& app, MainWindowTimers* mainWindow) {
    // The old timer goes first, so a refused start leaves nothing running.
    Stop(mainWindow);
    if (!mainWindow || !AppliesIn(app) || seconds_ < 1) return;
    mainWindow->SetMainWindowTimer(IDT_IDLE_KICK, seconds_ * 1000);
    running_ = true;
}

void IdleKick::Stop(MainWindowTimers* mainWindow) {
    if (!running_) return;
    if (mainWindow) mainWindow->KillMainWindowTimer(IDT_IDLE_KICK);
    running_ = false;
}
