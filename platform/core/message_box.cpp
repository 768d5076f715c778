/*
 * Keeps one message box handler for the whole process under a mutex and asks it for the answer.
 */
#include "platform/core/message_box.h"

#include <mutex>

namespace platform {
namespace {

std::mutex handlerLock;
MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}

}  // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard guard(handlerLock);
    std::swap(Handler(), handler);
    return handler;
}

int ShowMessageBox(const std::string& text, unsigned type) {
    MessageBoxHandler handler;
    {
        // The handler is copied and called unlocked, so it may itself show a box or set a handler.
        std::lock_guard guard(handlerLock);
        handler = Handler();
    }
    if (handler) return handler(text, type);
    // The low four bits hold the buttons: MB_YESNO with MB_ICONQUESTION is 0x24, which masks to 4.
    return (type & 0xF) == MB_YESNO ? IDNO : IDOK;
}

}  // namespace platform
