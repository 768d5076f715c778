/*
 * Keeps the process-wide blocking runner and cursor hooks in atomics, so one thread can install
 * them while another reads them; they start null, which means that work runs directly and no
 * cursor shows.
 */
#include "platform/core/blocking_wait.h"

#include <atomic>

#include "platform/core/clock.h"

namespace platform {
namespace {

std::atomic<BlockingRunner> runnerHook{nullptr};
std::atomic<void (*)()> showHook{nullptr};
std::atomic<void (*)()> hideHook{nullptr};

}  // namespace

void SetBlockingRunner(BlockingRunner runner) { runnerHook = runner; }

BlockingRunner CurrentBlockingRunner() { return runnerHook.load(); }

void PauseMs(uint32_t ms) {
    RunBlocking([ms] { SleepMs(ms); });
}

void SetWaitCursorHooks(WaitCursorHooks hooks) {
    showHook = hooks.show;
    hideHook = hooks.hide;
}

ScopedWaitCursor::ScopedWaitCursor() : hooks_{showHook.load(), hideHook.load()} {
    if (hooks_.show) hooks_.show();
}

ScopedWaitCursor::~ScopedWaitCursor() {
    if (hooks_.hide) hooks_.hide();
}

}  // namespace platform
