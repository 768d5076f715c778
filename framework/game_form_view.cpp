#include "framework/game_form_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "controls/qt_geometry.h"
#include "framework/game_app.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/skin_library.h"
#include "res/dialog_templates.h"

CGameFormView::CGameFormView(int templateId, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (const platform::DialogTemplate* dialog = res::FindDialogTemplate(templateId))
        platform::BuildDialog(*this, *dialog);
}

int CGameFormView::ShowControl(QWidget& control, int nCmdShow) {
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

void CGameFormView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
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
    if (pane_) pane_->setGeometry(controls::ToQRect(PaneRectInCell(width(), height())));
}
