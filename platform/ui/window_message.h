#pragma once
// A window message between objects of the UI thread, kept with the program's message id and
// its two parameters; SendWindowMessage delivers it at once, as SendMessage does.
#include <QEvent>
#include <QObject>

#include <cstdint>

namespace platform {

class WindowMessageEvent : public QEvent {
public:
    static QEvent::Type EventType();

    WindowMessageEvent(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
        : QEvent(EventType()), message_(message), wParam_(wParam), lParam_(lParam) {}

    unsigned Message() const { return message_; }
    std::uintptr_t WParam() const { return wParam_; }
    std::intptr_t LParam() const { return lParam_; }

    // What the handler answers to the sender.
    void SetResult(std::intptr_t result) { result_ = result; }
    std::intptr_t Result() const { return result_; }

private:
    unsigned message_;
    std::uintptr_t wParam_;
    std::intptr_t lParam_;
    std::intptr_t result_ = 0;
};

// Delivers the message to target before returning and answers the handler's result.
std::intptr_t SendWindowMessage(QObject& target, unsigned message, std::uintptr_t wParam,
                                std::intptr_t lParam);

}  // namespace platform
