#pragma once
// The player list's list: a report whose columns one text describes (report_columns.h), so the
// owner switches column sets by giving another text and rebuilding. Rows carry their data
// (a user id) in Qt::UserRole, an image in Qt::DecorationRole and a row font in Qt::FontRole;
// the selection shows also without the focus.
#include <QTreeWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "controls/report_columns.h"

class CSortHeaderCtrl;

enum : uint32_t {
    LVS_EX_GRIDLINES = 0x1,
    LVS_EX_HEADERDRAGDROP = 0x10,
    LVS_EX_FULLROWSELECT = 0x20,
};

class CReportListCtrl : public QTreeWidget {
    Q_OBJECT

public:
    explicit CReportListCtrl(QWidget* parent = nullptr);

    void SetColumnSpec(const char* spec);
    const std::string& GetColumnSpec() const { return spec_; }
    // Every column goes, then one per whole triple of the spec.
    void RebuildColumns();
    void InsertColumns(const std::vector<ReportColumn>& columns);
    // In the spec, not the list: titles without regard to case, -1 when none.
    int FindColumn(const char* title) const;
    // The first row with the data, -1 when none.
    int FindItemByData(uint32_t data) const;
    // Unselects every row, the focus row staying the focus row; answers the row count.
    int ClearSelection();
    void AddExtendedStyle(uint32_t styles);
    uint32_t GetExtendedStyle() const { return extendedStyle_; }
    // A locked column cannot be resized by dragging.
    bool IsColumnLocked(int column) const { return locks_.IsLocked(column); }
    bool SetColumnLocked(int column, bool locked);
    CSortHeaderCtrl& SortHeader() const { return *header_; }

    // Rows.
    int GetItemCount() const { return topLevelItemCount(); }
    int InsertItem(int row, const QString& text);
    void SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    void SetItemData(int row, uint32_t data);
    uint32_t GetItemData(int row) const;
    void SetItemImage(int row, const QIcon& image);
    void SetRowFont(int row, const QFont& font);

private:
    CSortHeaderCtrl* header_;
    std::string spec_;
    ColumnLocks locks_;
    std::vector<int> formats_;  // per column
    uint32_t extendedStyle_ = 0;
};
