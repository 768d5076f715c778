/*
 * Shows rows under columns that a text describes. SetColumnSpec only stores the text;
 * RebuildColumns parses it and InsertColumns makes the header sections, with one entry in formats_
 * per column so that SetItemText can align a cell like its title. Rows are top-level tree items
 * looked up by row number; a missing row is ignored when written and reads as empty text or 0.
 * Locks are kept by column index apart from the columns, so they outlast a rebuild.
 */
#include "controls/report_list_ctrl.h"

#include <QHeaderView>
#include <QPixmap>

#include <algorithm>

#include "controls/sort_header_ctrl.h"

namespace {

// A format other than right or centre, also one outside the known values, aligns left.
Qt::Alignment AlignmentOf(int format) {
    switch (format) {
        case LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
        case LVCFMT_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

CReportListCtrl::CReportListCtrl(QWidget* parent) : QTreeWidget(parent), header_(new CSortHeaderCtrl(this)) {
    setHeader(header_);
    header_->setStretchLastSection(false);
    header_->setSectionsMovable(false);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setColumnCount(0);
    // The selection keeps its colours when the list loses the focus.
    QPalette colours = palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);
}

// A null spec is kept as an empty one. FindColumn reads the new text from here on, while the list
// shows its old columns until RebuildColumns.
void CReportListCtrl::SetColumnSpec(const char* spec) { spec_ = spec ? spec : ""; }

void CReportListCtrl::RebuildColumns() {
    setColumnCount(0);
    // formats_ must empty together with the columns, or InsertColumns would append behind the old
    // entries and SetItemText would align by those.
    formats_.clear();
    InsertColumns(ParseColumnSpec(spec_));
}

void CReportListCtrl::InsertColumns(const std::vector<ReportColumn>& columns) {
    const int first = columnCount();
    // The sections must exist before they get titles, widths and resize modes. With 3 columns
    // present and 2 added, the new ones are 3 and 4.
    setColumnCount(first + int(columns.size()));
    QTreeWidgetItem* titles = headerItem();
    for (size_t i = 0; i < columns.size(); ++i) {
        const int column = first + int(i);
        titles->setText(column, QString::fromStdString(columns[i].title));
        titles->setTextAlignment(column, AlignmentOf(columns[i].format));
        setColumnWidth(column, columns[i].width);
        formats_.push_back(columns[i].format);
        header_->setSectionResizeMode(column, IsColumnLocked(column) ? QHeaderView::Fixed : QHeaderView::Interactive);
    }
}

int CReportListCtrl::FindColumn(const char* title) const { return title ? FindColumnInSpec(spec_, title) : -1; }

// A row whose data was never set reads as 0, so a search for 0 stops at the first such row.
int CReportListCtrl::FindItemByData(uint32_t data) const {
    for (int row = 0; row < topLevelItemCount(); ++row)
        if (GetItemData(row) == data) return row;
    return -1;
}

int CReportListCtrl::ClearSelection() {
    if (selectionModel()) selectionModel()->clearSelection();  // the current (focus) row stays
    return topLevelItemCount();
}

void CReportListCtrl::AddExtendedStyle(uint32_t styles) {
    // Styles only add up; both Qt settings follow the collected bits, so a later call keeps the
    // earlier styles in force.
    extendedStyle_ |= styles;
    setAllColumnsShowFocus(extendedStyle_ & LVS_EX_FULLROWSELECT);
    header_->setSectionsMovable(extendedStyle_ & LVS_EX_HEADERDRAGDROP);
}

bool CReportListCtrl::SetColumnLocked(int column, bool locked) {
    // The flag is kept even for a column the list does not have yet; InsertColumns applies it when
    // that column comes.
    if (!locks_.SetLocked(column, locked)) return false;
    if (column < columnCount())
        header_->setSectionResizeMode(column, locked ? QHeaderView::Fixed : QHeaderView::Interactive);
    return true;
}

int CReportListCtrl::InsertItem(int row, const QString& text) {
    // Row -1 becomes 0 and a row past the end is appended, so callers must go on with the returned
    // row.
    row = std::clamp(row, 0, topLevelItemCount());
    auto* item = new QTreeWidgetItem;
    insertTopLevelItem(row, item);
    // The item must already be in the tree, because SetItemText finds it by its row.
    SetItemText(row, 0, text);
    return row;
}

void CReportListCtrl::SetItemText(int row, int column, const QString& text) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item || column < 0 || column >= columnCount()) return;
    item->setText(column, text);
    item->setTextAlignment(column, AlignmentOf(formats_[size_t(column)]));
}

QString CReportListCtrl::GetItemText(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

void CReportListCtrl::SetItemData(int row, uint32_t data) {
    if (QTreeWidgetItem* item = topLevelItem(row)) item->setData(0, Qt::UserRole, data);
}

uint32_t CReportListCtrl::GetItemData(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, Qt::UserRole).toUInt() : 0;
}

void CReportListCtrl::SetItemImage(int row, const QIcon& image) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item) return;
    if (!image.isNull()) {
        item->setData(0, Qt::DecorationRole, image);
        return;
    }
    // A row without an image keeps the image's room, so the names stand in one column.
    const QSize size = iconSize().isValid() ? iconSize() : QSize(16, 16);
    QPixmap none(size);
    none.fill(Qt::transparent);
    item->setData(0, Qt::DecorationRole, none);
}

void CReportListCtrl::SetRowFont(int row, const QFont& font) {
    if (QTreeWidgetItem* item = topLevelItem(row))
        for (int column = 0; column < columnCount(); ++column) item->setData(column, Qt::FontRole, font);
}
