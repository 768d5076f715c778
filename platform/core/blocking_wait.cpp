#include "platform/core/blocking_wait.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<void (*)()> showHook{nullptr};
std::atomic<void (*)()> hideHook{nullptr};

}  // namespace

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
