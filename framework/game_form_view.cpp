/*
 * Base behaviour shared by the panes: builds the controls from a template, then turns Qt events
 * into overridable hooks. Window messages go to OnWindowMessage, paint events to OnDraw, and
 * resizes pass the OnSize rule before OnClientResized runs. CPaneCell keeps its pane's geometry in
 * step with its own size.
 */
#include "framework/game_form_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "controls/qt_geometry.h"
#include "framework/game_app.h"
#include "platform/ui/skin_library.h"
#include "res/dialog_templates.h"

CGameFormView::CGameFormView(int templateId, QWidget* parent, const platform::ControlFactory& make)
    : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (const platform::DialogTemplate* dialog = res::FindDialogTemplate(templateId))
        platform::BuildDialog(*this, *dialog, make);
}

int CGameFormView::ShowControl(QWidget& control, int nCmdShow) {
    // isVisible is also false while a parent is hidden, so the result can be 0 for a control that
    // was not itself hidden.
    const int wasVisible = control.isVisible() ? 1 : 0;
    if (nCmdShow == SW_HIDE) {
        platform::skinppControlHidden(control);
        control.hide();
    } else {
        control.show();
    }
    return wasVisible;
}

void CGameFormView::Redraw() { repaint(); }

CGameApp* CGameFormView::GetApp() const { return GetGameApp(); }

bool CGameFormView::event(QEvent* event) {
    if (event->type() == platform::WindowMessageEvent::EventType()) {
        auto& message = static_cast<platform::WindowMessageEvent&>(*event);
        const bool taken = OnWindowMessage(message);
        event->setAccepted(taken);
        return taken;
    }
    return QWidget::event(event);
}

void CGameFormView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A repeated or empty size stops here, so subclasses can rebuild costly pictures in
    // OnClientResized.
    if (OnSize(event->size().width(), event->size().height())) OnClientResized(GetViewWidth(), GetViewHeight());
}

void CGameFormView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    OnDraw(painter, event->rect());
}

CPaneCell::CPaneCell(QWidget& pane, QWidget* parent) : QWidget(parent), pane_(&pane) {
    pane.setParent(this);
    pane.show();  // with the cell
}

void CPaneCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The QPointer turns null once the pane is destroyed, and the cell may outlive it.
    if (pane_) pane_->setGeometry(controls::ToQRect(PaneRectInCell(width(), height())));
}
