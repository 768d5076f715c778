#pragma once
// The splitter of the main frame: thin 5-pixel bars, a 1-pixel border, bars and border drawn
// in one of five modes (bars tiled with skin pictures in the one the frame uses), and panes
// laid out by their ideal and minimum sizes on every resize. Each pane sits in a cell; a pane
// with a client edge, or a splitter of its own, is placed 1 pixel larger on each side, so its
// edge stands under the bars. (Scroll bars shared by the panes are never asked for here.)
#include <QPixmap>
#include <QSplitter>

#include <vector>

#include "controls/splitter_layout.h"
#include "platform/core/colorref.h"

class CSkinSplitterWnd : public QSplitter {
    Q_OBJECT

public:
    explicit CSkinSplitterWnd(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Takes effect at the next painting.
    void SetDrawMode(int mode);
    int GetDrawMode() const { return mode_; }
    // The tiles of the bitmap modes; the skin keeps them.
    void SetBarBitmaps(const QPixmap& verticalBar, const QPixmap& horizontalBar);

    // Adds a pane at the end; answers its index.
    int AddPane(QWidget* pane, bool clientEdge = false);
    QWidget* GetPane(int index) const;
    void SetPaneInfo(int index, int ideal, int minimum);
    RowColInfo GetPaneInfo(int index) const;

    // Lays the panes out again over the inside length; a pane whose place is unchanged is not moved.
    void RecalcLayout();
    // Draws one split bar, `bar` in this splitter's coordinates.
    void DrawSplitBar(QPainter& painter, const QRect& bar) const;

protected:
    QSplitterHandle* createHandle() override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int mode_ = SPLITTER_DRAW_3D;
    platform::ColorRef colour_;
    QPixmap verticalBar_;
    QPixmap horizontalBar_;
    QPixmap grip_;  // none is ever given
    std::vector<RowColInfo> panes_;
};
