#pragma once
// Control ids on widgets: the number a dialog template gives each child, by which its
// owner finds it again.
#include <QWidget>

namespace platform {

void SetControlId(QWidget& widget, int id);
// The widget's id; 0 for a widget without one.
int ControlId(const QWidget& widget);
// The direct child of the parent with that id, or null.
QWidget* FindControl(const QWidget& parent, int id);

}  // namespace platform
