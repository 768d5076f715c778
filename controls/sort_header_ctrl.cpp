/*
 * Paints the header sections marked owner-drawn and leaves the others to QHeaderView.
 * SetSortColumn and SetOwnerDraw only record state and ask for a repaint; paintSection reads it,
 * has LayOutSortHeaderItem compute the text rectangle and the lines, and draws them in system
 * colours. Nothing here sorts rows.
 */
#include "controls/sort_header_ctrl.h"

#include <QPainter>
#include <QStyleOptionHeader>

#include "controls/qt_geometry.h"
#include "controls/sort_header_geometry.h"
#include "platform/ui/color.h"
#include "platform/ui/gdi_draw.h"
#include "platform/ui/system_colors.h"

using platform::SysQColor;

namespace {

// Longer titles are cut to this many UTF-16 units before they are measured and elided.
constexpr int kMaxItemText = 255;

void DrawLine(QPainter& painter, const std::vector<controls::Point>& points, const QColor& colour) {
    std::vector<QPoint> line;
    for (const controls::Point& p : points) line.emplace_back(p.x, p.y);
    platform::Polyline(painter, line.data(), int(line.size()), colour);
}

}  // namespace

CSortHeaderCtrl::CSortHeaderCtrl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void CSortHeaderCtrl::SetSortColumn(int column, bool ascending) {
    sortColumn_ = column;
    ascending_ = ascending;
    // A header view paints on its viewport, so that is the widget to update.
    viewport()->update();
}

void CSortHeaderCtrl::SetOwnerDraw(int section, bool ownerDraw) {
    if (ownerDraw) {
        // Sections are kept by logical index, so a mark stays with its column when the user drags
        // it elsewhere.
        ownerDrawn_.insert(section);
    } else {
        ownerDrawn_.remove(section);
    }
    viewport()->update();
}

void CSortHeaderCtrl::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!ownerDrawn_.contains(logicalIndex)) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    painter->save();
    // The clip keeps text and lines from running into the neighbouring sections; save and restore
    // keep it, and the pen, from reaching the next section painted.
    painter->setClipRect(rect);
    painter->fillRect(rect, SysQColor(platform::COLOR_BTNFACE));
    QStyleOptionHeader option;
    // The option is filled only for its sunken bit, which tells the layout that the section is
    // pressed.
    initStyleOptionForIndex(&option, logicalIndex);
    const int w = fontMetrics().horizontalAdvance(QLatin1Char(' '));
    const SortHeaderItemLayout layout =
        LayOutSortHeaderItem(controls::FromQRect(rect), w, option.state & QStyle::State_Sunken,
                             logicalIndex == sortColumn_, ascending_);
    const QString text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString().left(kMaxItemText);
    // A section with no alignment set yields 0 here, which ends up left-aligned below.
    const Qt::Alignment format(model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole).toInt());
    const QRect textRect = controls::ToQRect(layout.text);
    // A section too narrow for text gets an empty rectangle; the text is skipped but the lines are
    // still drawn.
    if (!layout.text.IsEmpty()) {
        // Only the horizontal part of the format is used, centre tested before right; the text is
        // centred vertically in each case.
        const Qt::Alignment align = format & Qt::AlignHCenter ? Qt::AlignHCenter
                                    : format & Qt::AlignRight ? Qt::AlignRight
                                                              : Qt::AlignLeft;
        painter->setPen(SysQColor(platform::COLOR_BTNTEXT));
        painter->drawText(textRect, int(align | Qt::AlignVCenter | Qt::TextSingleLine),
                          fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    }
    DrawLine(*painter, layout.highlightLine, SysQColor(platform::COLOR_BTNHIGHLIGHT));
    DrawLine(*painter, layout.shadowLine, SysQColor(platform::COLOR_BTNSHADOW));
    painter->restore();
}
