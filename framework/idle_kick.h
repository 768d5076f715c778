#pragma once
// The idle kick of random-seat rooms that allow table changes: a player who has not
// started within 120 seconds of being seated is asked to leave. The countdown is a
// one-shot timer on the main window, whose frame shows the notice when it runs out.
#include "framework/frame_messages.h"
#include "framework/main_window_timers.h"

class CGameApp;

class IdleKick {
public:
    static constexpr int kSeconds = 120;

    // Random seats and table changes both allowed in the room.
    static bool AppliesIn(const CGameApp& app);

    // On entering the table: the countdown gets its 120 seconds where it applies.
    void Setup(const CGameApp& app);
    // (Re)starts the countdown where it applies and has its seconds; without a main
    // window nothing runs.
    void Start(const CGameApp& app, MainWindowTimers* mainWindow);
    void Stop(MainWindowTimers* mainWindow);
    // The main window's timer ran out; the frame has killed it already.
    void Expired() { running_ = false; }

    bool IsRunning() const { return running_; }
    int Seconds() const { return seconds_; }

private:
    int seconds_ = 0;
    bool running_ = false;
};
