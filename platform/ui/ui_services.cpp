/*
 * Connects hooks of the core code to Qt: waiting, the busy cursor and message boxes.
 * InstallUiServices registers plain functions, so the core can call them without depending on
 * widgets.
 */
#include "platform/ui/ui_services.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/core/blocking_wait.h"
#include "platform/core/message_box.h"
#include "platform/ui/ui_wait.h"

namespace platform {
namespace {

void ShowBusyCursor() {
    if (OnUiThread()) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void HideBusyCursor() {
    // Qt stacks override cursors and this removes one, so each show needs its matching hide.
    if (OnUiThread()) QApplication::restoreOverrideCursor();
}

QMessageBox::Icon IconOf(unsigned type) {
    // Bits 4 to 7 choose the icon and bits 0 to 3 the buttons, so the two switches work
    // independently on the same value.
    switch (type & 0xF0) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int ShowQtMessageBox(const std::string& text, unsigned type) {
    QMessageBox box(IconOf(type), QApplication::applicationName(), QString::fromStdString(text));
    switch (type & 0xF) {
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Any result but Yes counts as no, including a box that is closed without an answer.
        return box.exec() == QMessageBox::Yes ? IDYES : IDNO;
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        return box.exec() == QMessageBox::Ok ? IDOK : IDCANCEL;
    // Other button sets get Qt's single OK button, and the caller sees IDOK however the box was
    // closed.
    default: box.exec(); return IDOK;
    }
}

}  // namespace

void InstallUiServices() {
    InstallUiWait();
    SetWaitCursorHooks({ShowBusyCursor, HideBusyCursor});
    SetMessageBoxHandler(ShowQtMessageBox);
}

}  // namespace platform
