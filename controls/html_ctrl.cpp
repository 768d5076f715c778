/*
 * Puts the web view where a placeholder widget stood.
 */
#include "controls/html_ctrl.h"

#include "platform/ui/control_id.h"

bool CHtmlCtrl::CreateFromStatic(int controlId, QWidget& parent) {
    QWidget* placeholder = platform::FindControl(parent, controlId);
    if (!placeholder) return false;
    // Copied first, because the geometry cannot be read once the placeholder is deleted.
    const QRect place = placeholder->geometry();
    delete placeholder;
    setParent(&parent);
    setGeometry(place);
    platform::SetControlId(*this, controlId);
    show();
    return true;
}
