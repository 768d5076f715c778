#pragma once
// The main window's close sequence: a player is asked before leaving a running game,
// a random-seat room may refuse the leaving, otherwise the seat is left, the hall is
// told and the comm thread ends; then the window may close. It runs once at a time: a
// close asked for from inside it (a box's modal loop, a second box) is ignored, and so
// is any after the window closed.
#include <functional>

#include "platform/core/window_ids.h"

class CGameApp;

class CloseSequence {
public:
    // confirmClose: the frame's question while a game runs (1 closes).
    using Confirm = std::function<int()>;

    // True when the window is to close now; false when it stays (or the call was ignored).
    bool Run(CGameApp& app, platform::WindowId frame, const Confirm& confirmClose);
    bool IsRunning() const { return running_; }
    bool HasClosed() const { return closed_; }

private:
    bool Steps(CGameApp& app, platform::WindowId frame, const Confirm& confirmClose);

    bool running_ = false;
    bool closed_ = false;
};
