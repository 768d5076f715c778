/*
 * Stores the id as a dynamic property, so widgets of any class can carry one. Searching for 0 also
 * matches children without an id, since a missing property reads as 0.
 */
#include "platform/ui/control_id.h"

namespace platform {
namespace {

constexpr const char* kControlIdProperty = "wydControlId";

}  // namespace

void SetControlId(QWidget& widget, int id) { widget.setProperty(kControlIdProperty, id); }

int ControlId(const QWidget& widget) { return widget.property(kControlIdProperty).toInt(); }

QWidget* FindControl(const QWidget& parent, int id) {
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (ControlId(*child) == id) return child;
    return nullptr;
}

}  // namespace platform
