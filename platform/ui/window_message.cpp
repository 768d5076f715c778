/*
 * Gives window messages their event type and sends them synchronously, freeing the blocks no
 * handler took.
 */
#include "platform/ui/window_message.h"

#include <QCoreApplication>

namespace platform {

QEvent::Type WindowMessageEvent::EventType() {
    // registerEventType returns a new number at each call, so the first one is kept.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

WindowMessageEvent::~WindowMessageEvent() {
    if (deleter_) deleter_(message_);
}

std::intptr_t SendWindowMessage(QObject& target, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                                BlockDeleter deleter) {
    WindowMessageEvent event(message, wParam, lParam, deleter);
    QCoreApplication::sendEvent(&target, &event);
    // Read before the event dies here and frees any blocks not taken.
    return event.Result();
}

}  // namespace platform
