#pragma once
// Window messages on Qt objects: a QEvent that carries the program's message id, its two
// parameters and the deleter of any heap block they point to. A handler that takes the
// message takes its blocks; an event destroyed unhandled frees them with its deleter.
// SendWindowMessage delivers at once, as SendMessage did.
#include <QEvent>
#include <QObject>

#include <cstdint>

#include "platform/core/message_queue.h"

namespace platform {

// Frees the blocks a message carries (by its id); null for messages that carry none.
using BlockDeleter = void (*)(const Message& message);

class WindowMessageEvent : public QEvent {
public:
    static QEvent::Type EventType();

    WindowMessageEvent(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                       BlockDeleter deleter = nullptr)
        : QEvent(EventType()), message_{message, wParam, lParam}, deleter_(deleter) {}
    ~WindowMessageEvent() override;
    WindowMessageEvent(const WindowMessageEvent&) = delete;
    WindowMessageEvent& operator=(const WindowMessageEvent&) = delete;

    unsigned Message() const { return message_.id; }
    std::uintptr_t WParam() const { return message_.wParam; }
    std::intptr_t LParam() const { return message_.lParam; }

    // The handler owns the blocks from here on.
    void TakeBlocks() { deleter_ = nullptr; }

    // What the handler answers to the sender.
    void SetResult(std::intptr_t result) { result_ = result; }
    std::intptr_t Result() const { return result_; }

private:
    platform::Message message_;
    BlockDeleter deleter_;
    std::intptr_t result_ = 0;
};

// Delivers the message to target before returning and answers the handler's result; a
// target that does not take it frees the blocks with the deleter.
std::intptr_t SendWindowMessage(QObject& target, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                                BlockDeleter deleter = nullptr);

}  // namespace platform
