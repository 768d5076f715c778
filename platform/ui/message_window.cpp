#include "platform/ui/message_window.h"

#include <QCoreApplication>

#include <atomic>
#include <mutex>
#include <vector>

namespace platform {

QEvent::Type WindowPortEventType() {
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// The window's queue. Posts append under the lock and, when no port event is on its way,
// send one to the receiver; the receiver takes the whole queue at that event.
class WindowPort final : public MessagePort {
public:
    WindowPort(QObject& receiver, BlockDeleter deleter) : receiver_(&receiver), deleter_(deleter) {}

    bool Post(uint32_t id, uintptr_t wParam, intptr_t lParam) override {
        const Message message{id, wParam, lParam};
        return PostMany(&message, 1) == 1;
    }

    size_t PostMany(const Message* messages, size_t count) override {
        std::lock_guard guard(lock_);
        if (!receiver_) return 0;
        queue_.insert(queue_.end(), messages, messages + count);
        AnnounceLocked();
        return count;
    }

    // Everything queued now, into taken (emptied first); the next post announces itself
    // again when nothing was queued.
    void TakeAll(std::vector<Message>& taken) {
        taken.clear();
        std::lock_guard guard(lock_);
        taken.swap(queue_);
        if (taken.empty()) announced_ = false;
    }

    // After a batch: the messages that came meanwhile get an event of their own.
    void AnnounceRest() {
        std::lock_guard guard(lock_);
        announced_ = false;
        if (!queue_.empty()) AnnounceLocked();
    }

    bool IsOpen() const { return open_.load(std::memory_order_acquire); }

    void Free(const Message& message) const {
        if (deleter_) deleter_(message);
    }

    // The window is gone: no more posts, and what is queued is freed.
    void Close() {
        std::vector<Message> left;
        {
            std::lock_guard guard(lock_);
            receiver_ = nullptr;
            open_ = false;
            left.swap(queue_);
        }
        for (const Message& message : left) Free(message);
    }

private:
    void AnnounceLocked() {
        if (announced_) return;
        announced_ = true;
        QCoreApplication::postEvent(receiver_, new QEvent(WindowPortEventType()));
    }

    mutable std::mutex lock_;
    QObject* receiver_;
    const BlockDeleter deleter_;
    std::vector<Message> queue_;
    bool announced_ = false;
    std::atomic<bool> open_{true};
};

// The child object that gets the window's port events, and watches the window for the
// messages sent to it.
class WindowReceiver final : public QObject {
public:
    WindowReceiver(MessageWindow& window, QObject& parent) : QObject(&parent), window_(window) {
        parent.installEventFilter(this);
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == WindowPortEventType()) {
            window_.DeliverQueued();
            return true;
        }
        return TakeSent(event) || QObject::event(event);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        return (watched == parent() && TakeSent(event)) || QObject::eventFilter(watched, event);
    }

private:
    bool TakeSent(QEvent* event) {
        if (event->type() != WindowMessageEvent::EventType()) return false;
        auto* message = static_cast<WindowMessageEvent*>(event);
        message->TakeBlocks();
        message->SetResult(window_.OnMessage(message->Message(), message->WParam(), message->LParam()));
        return true;
    }

    MessageWindow& window_;
};

MessageWindow::MessageWindow(QObject& self, BlockDeleter deleter) {
    receiver_ = new WindowReceiver(*this, self);
    port_ = std::make_shared<WindowPort>(*receiver_, deleter);
    id_ = RegisterWindowPort(port_);
}

MessageWindow::~MessageWindow() {
    UnregisterWindowPort(id_);
    port_->Close();
    delete receiver_.data();  // with it go the port events still on their way
}

std::shared_ptr<MessagePort> MessageWindow::Port() const { return port_; }

void MessageWindow::DeliverQueued() {
    const std::shared_ptr<WindowPort> port = port_;  // outlives a handler that ends the window
    std::vector<Message> batch;
    port->TakeAll(batch);
    for (size_t i = 0; i < batch.size(); ++i) {
        OnMessage(batch[i].id, batch[i].wParam, batch[i].lParam);
        if (!port->IsOpen()) {
            for (size_t j = i + 1; j < batch.size(); ++j) port->Free(batch[j]);
            return;
        }
    }
    port->AnnounceRest();
}

}  // namespace platform
