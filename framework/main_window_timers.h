#pragma once
// Timers that a pane runs on the main window rather than on itself, so that they go on
// while the pane is rebuilt and are handled by the frame (the idle kick). The main frame
// implements it.
class MainWindowTimers {
public:
    virtual ~MainWindowTimers() = default;
    // Starts the main window's timer of that id, or restarts it with the new period.
    virtual void SetMainWindowTimer(unsigned id, int periodMs) = 0;
    virtual void KillMainWindowTimer(unsigned id) = 0;
};
