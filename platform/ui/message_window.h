#pragma once
// A window that takes the program's messages: it has an id (window_ids.h) that other
// threads and the hall know it by, a port that takes posts from any thread in order,
// and OnMessage, which gets every message posted or sent to it on the UI thread. Once
// the window is gone its port refuses posts, and the blocks of messages still queued
// are freed with the window's deleter.
//
// Derive a QObject (a widget) from it as well and pass the object itself:
//     class Frame : public QWidget, public platform::MessageWindow {
//         Frame() : platform::MessageWindow(static_cast<QObject&>(*this)) {}
#include <QObject>
#include <QPointer>

#include <memory>

#include "platform/core/window_ids.h"
#include "platform/ui/window_message.h"

namespace platform {

class WindowPort;

class MessageWindow {
public:
    explicit MessageWindow(QObject& self, BlockDeleter deleter = nullptr);
    virtual ~MessageWindow();
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    WindowId Id() const { return id_; }
    std::shared_ptr<MessagePort> Port() const;
    // The child object that takes the window's messages (sends to the window itself
    // reach it too).
    QObject& Receiver() const { return *receiver_; }

    // A posted or sent message; the handler owns the blocks it carries.
    virtual std::intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;

private:
    friend class WindowReceiver;
    // Hands the queued messages to OnMessage one by one, as long as the window lives.
    void DeliverQueued();

    std::shared_ptr<WindowPort> port_;
    QPointer<QObject> receiver_;
    WindowId id_ = kNoWindow;
};

// The event that tells a receiver its port holds messages; the wait helper holds it.
QEvent::Type WindowPortEventType();

}  // namespace platform
