#pragma once
// The one way the UI thread blocks on purpose (a request waiting for its reply, a
// connect, an event, a pause, a synchronous sound), and the busy cursor shown
// meanwhile. Without a runner the work simply runs on the calling thread; the UI
// installs its wait helper as the runner (platform/ui/ui_wait.h), which runs the work
// on a worker while the UI thread only paints.
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform {

// Runs the work to its end and returns then; an exception the work throws comes out of
// the runner on the caller's thread.
using BlockingRunner = void (*)(const std::function<void()>& work);
void SetBlockingRunner(BlockingRunner runner);
BlockingRunner CurrentBlockingRunner();

template <typename Work>
std::invoke_result_t<Work&> RunBlocking(Work&& work) {
    using Result = std::invoke_result_t<Work&>;
    const BlockingRunner runner = CurrentBlockingRunner();
    if (!runner) return work();
    if constexpr (std::is_void_v<Result>) {
        runner([&] { work(); });
    } else {
        std::optional<Result> result;
        runner([&] { result.emplace(work()); });
        return std::move(*result);
    }
}

// A pause that keeps the caller's window painted (RunBlocking of a sleep).
void PauseMs(uint32_t ms);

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
