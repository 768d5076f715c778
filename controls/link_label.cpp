/*
 * Keeps three link colours with a hover and a visited flag, and writes the one colour they choose
 * into the label's palette. SetColors, SetVisited and the enter and leave events change that state
 * and recolour at once. PreSubclassWindow finishes the label and relies on text, alignment, place
 * and the underline and fit flags being set before it. A left click leaves only as a signal with
 * the control id.
 */
#include "controls/link_label.h"

#include <QMouseEvent>

#include "controls/link_label_fit.h"
#include "controls/qt_geometry.h"
#include "platform/ui/color.h"
#include "platform/ui/control_id.h"
#include "platform/ui/plain_tooltip.h"
#include "platform/ui/system_colors.h"

CLinkLabel::CLinkLabel(int id, QWidget* parent)
    : QLabel(parent), hoverColour_(platform::GetSysColor(platform::COLOR_HIGHLIGHT)) {
    platform::SetControlId(*this, id);
    setTextFormat(Qt::PlainText);  // names from outside show as typed
    Recolour();
}

int CLinkLabel::Id() const { return platform::ControlId(*this); }

void CLinkLabel::SetColors(platform::ColorRef link, platform::ColorRef visited, platform::ColorRef hover) {
    linkColour_ = link;
    visitedColour_ = visited;
    // kHighlightColour is a marker rather than a colour; it is replaced here by the system colour
    // of this moment, which is then kept.
    hoverColour_ = hover == kHighlightColour ? platform::GetSysColor(platform::COLOR_HIGHLIGHT) : hover;
    Recolour();
}

void CLinkLabel::SetLinkCursor(std::optional<QCursor> cursor) {
    cursor_ = std::move(cursor);
    if (cursor_) {
        setCursor(*cursor_);
    } else {
        unsetCursor();
    }
}

void CLinkLabel::SetVisited(bool visited) {
    visited_ = visited;
    Recolour();
}

void CLinkLabel::PreSubclassWindow() {
    if (linkText_.isEmpty()) linkText_ = text();
    QFont labelFont = font();
    labelFont.setUnderline(underline_);
    setFont(labelFont);
    // Fitting measures with the label's current font, so the underlined font has to be set first.
    FitToText();
    LoadHandCursor();
    setToolTip(platform::PlainToolTip(linkText_));
}

void CLinkLabel::FitToText() {
    if (!fit_) return;
    const QSize extent = fontMetrics().size(Qt::TextSingleLine, text());
    const Qt::Alignment align = alignment();
    const LinkLabelAlign horizontal = align & Qt::AlignHCenter ? LinkLabelAlign::Center
                                      : align & Qt::AlignRight ? LinkLabelAlign::Right
                                                               : LinkLabelAlign::Left;
    setGeometry(controls::ToQRect(::FitToText(controls::FromQRect(geometry()), {extent.width(), extent.height()},
                                              horizontal, align & Qt::AlignVCenter)));
}

void CLinkLabel::LoadHandCursor() {
    // A cursor chosen earlier through SetLinkCursor stays; the hand is only the fallback.
    if (!cursor_) SetLinkCursor(QCursor(Qt::PointingHandCursor));
}

QColor CLinkLabel::TextColour() const {
    // Hover wins over visited, and visited over the plain link colour.
    return platform::ToQColor(hover_ ? hoverColour_ : visited_ ? visitedColour_ : linkColour_);
}

void CLinkLabel::Recolour() {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, TextColour());
    setPalette(colours);
    repaint();
}

void CLinkLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    hover_ = true;
    Recolour();
}

void CLinkLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    hover_ = false;
    Recolour();
}

void CLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A press that began on the label but is released outside it gives no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked(Id());
}
