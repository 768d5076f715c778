/*
 * A push button that stays in its frame's top-right corner by watching the frame's resize events,
 * and reports a click to the frame as a window message.
 */
#include "platform/ui/skin_menu_button.h"

#include <QEvent>

#include "platform/ui/skin_library.h"
#include "platform/ui/window_message.h"

namespace platform {

SkinMenuButton::SkinMenuButton(QWidget& frame)
    : QPushButton(QStringLiteral("皮肤"), &frame), frame_(frame) {
    setFocusPolicy(Qt::NoFocus);
    frame.installEventFilter(this);
    connect(this, &QPushButton::clicked, this, &SkinMenuButton::SendToFrame);
    FollowFrame();
    show();
}

bool SkinMenuButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &frame_ && event->type() == QEvent::Resize) FollowFrame();
    return QPushButton::eventFilter(watched, event);
}

void SkinMenuButton::FollowFrame() {
    setGeometry(frame_.width() - kWidth - kMargin, kMargin, kWidth, kHeight);
    // Keeps the button above sibling widgets that would cover it.
    raise();
}

void SkinMenuButton::SendToFrame() {
    // This rectangle ends with the call, so the frame's handler must copy what it keeps.
    const QRect rect = geometry();
    SendWindowMessage(frame_, WM_SKIN_MENUBUTTON, 0, reinterpret_cast<std::intptr_t>(&rect));
}

}  // namespace platform
