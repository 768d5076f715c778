#pragma once
// Making a dialog template's controls as Qt widgets. Each control keeps its id (ControlId,
// FindControl of control_id.h) and the host its template id (DialogTemplateOf), which is
// how the skin library finds a button's face.
#include <QWidget>

#include <functional>

#include "platform/ui/control_id.h"
#include "platform/ui/dialog_template.h"

namespace platform {

// The widget for one control, made by the window that owns the template (its own button,
// list or log class); nullptr takes the builder's plain widget for the kind.
using ControlFactory = std::function<QWidget*(const DialogControl& control, QWidget* parent)>;

// Makes every control of the template as a child of host at its pixel rectangle, with the
// template's font, text and style, in table order (later controls lie on top); sizes host
// to the template's client size and takes its caption as the window title.
void BuildDialog(QWidget& host, const DialogTemplate& dialog, const ControlFactory& make = {});

// The template id of the nearest window (the widget itself or an ancestor) built from one,
// 0 for none.
int DialogTemplateOf(const QWidget& widget);

}  // namespace platform
