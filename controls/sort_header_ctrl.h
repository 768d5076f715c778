#pragma once
// The report list's header: items marked owner-drawn are painted here, with a sort arrow on
// the sorted column; the others the platform's way.
#include <QHeaderView>
#include <QSet>

class CSortHeaderCtrl : public QHeaderView {
    Q_OBJECT

public:
    explicit CSortHeaderCtrl(QWidget* parent = nullptr);

    // -1: no sorted column.
    void SetSortColumn(int column, bool ascending);
    int GetSortColumn() const { return sortColumn_; }
    bool IsAscending() const { return ascending_; }
    void SetOwnerDraw(int section, bool ownerDraw);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    int sortColumn_ = -1;
    bool ascending_ = true;
    QSet<int> ownerDrawn_;
};
