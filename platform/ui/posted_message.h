#pragma once
// Window messages that carry a block of their own (a copy of a URL, a handler): posting
// hands the block to the event, the handler takes it back out, and a message nobody took
// (its receiver went first, or did not handle it) frees it with the event.
#include <QCoreApplication>
#include <QObject>

#include <memory>

#include "platform/ui/window_message.h"

namespace platform {

template <class Block>
void DeletePostedBlock(const Message& message) {
    delete reinterpret_cast<Block*>(message.wParam);
}

// Posts the message with the block as its wParam.
template <class Block>
void PostOwnedMessage(QObject& target, unsigned message, std::unique_ptr<Block> block, std::intptr_t lParam = 0) {
    QCoreApplication::postEvent(&target, new WindowMessageEvent(message, reinterpret_cast<std::uintptr_t>(block.release()),
                                                                lParam, &DeletePostedBlock<Block>));
}

// The block of a message posted by PostOwnedMessage; the handler owns it from here on.
template <class Block>
std::unique_ptr<Block> TakeOwnedBlock(WindowMessageEvent& event) {
    event.TakeBlocks();
    return std::unique_ptr<Block>(reinterpret_cast<Block*>(event.WParam()));
}

// The event as a window message, or null for any other event.
inline WindowMessageEvent* AsWindowMessage(QEvent* event) {
    return event->type() == WindowMessageEvent::EventType() ? static_cast<WindowMessageEvent*>(event) : nullptr;
}

}  // namespace platform
