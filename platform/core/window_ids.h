#pragma once
// Window ids: opaque 32-bit numbers that name a message port (a window's or a thread's)
// to other threads and to the hall, as window handles did. An id is never 0 and is not
// given twice while the program runs.
#include <cstdint>
#include <memory>

#include "platform/core/message_queue.h"

namespace platform {

using WindowId = uint32_t;
inline constexpr WindowId kNoWindow = 0;

// Any thread. The registry keeps only a weak reference: a port that is gone is not found.
WindowId RegisterWindowPort(const std::shared_ptr<MessagePort>& port);
void UnregisterWindowPort(WindowId id);
std::shared_ptr<MessagePort> FindWindowPort(WindowId id);

// Posts to the window's port; false when there is no such window or it refused the
// message (the sender then still owns any block the message carries).
bool PostToWindow(WindowId id, uint32_t message, uintptr_t wParam, intptr_t lParam);

}  // namespace platform
