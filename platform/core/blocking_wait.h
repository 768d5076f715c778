#pragma once
// The one way the UI thread blocks on purpose (a request waiting for its reply, a
// connect, a synchronous sound), and the busy cursor shown meanwhile. For now the
// work simply runs on the calling thread; the UI's wait helper takes this place, so
// every such wait changes in one spot.
#include <utility>

namespace platform {

template <typename Work>
decltype(auto) RunBlocking(Work&& work) {
    return std::forward<Work>(work)();
}

// Shows the busy cursor from construction to destruction; nests. Without hooks it
// shows nothing (no UI yet, or none at all).
struct WaitCursorHooks {
    void (*show)() = nullptr;
    void (*hide)() = nullptr;
};
void SetWaitCursorHooks(WaitCursorHooks hooks);

class ScopedWaitCursor {
public:
    ScopedWaitCursor();
    ~ScopedWaitCursor();
    ScopedWaitCursor(const ScopedWaitCursor&) = delete;
    ScopedWaitCursor& operator=(const ScopedWaitCursor&) = delete;

private:
    WaitCursorHooks hooks_;  // those it showed with, so it hides with the same
};

}  // namespace platform
