#pragma once
// The UI thread's blocking waits (platform::RunBlocking, installed by InstallUiWait).
// The work runs on a worker thread while the UI thread runs an event loop that only
// paints and serves the windows exempted from waits (the comm dialog): until the
// outermost wait ends,
//   - messages posted to any other window stay in that window's queue;
//   - timers of other objects that fall due are noted once per timer and fire after;
//   - user input is not taken;
// afterwards the held messages come first, in the order they were posted, then the
// input, then the timers, once each. Waits nest. Called on any thread but the UI
// thread, RunBlocking runs the work right there. Modal dialogs run their own loops
// and do not come here.
#include <QObject>

namespace platform {

// RunBlocking's runner from now on.
void InstallUiWait();

// The object and everything below it get their events also during waits.
void ExemptFromWaits(QObject& object);

// True while the UI thread is inside a wait.
bool IsInUiWait();

// True on the application's thread (false before there is an application).
bool OnUiThread();

}  // namespace platform
