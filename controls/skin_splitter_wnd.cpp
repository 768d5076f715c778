/*
 * Lays out panes along one direction and paints the bars between them and the border around them.
 * AddPane wraps each pane in a cell and adds a matching entry to panes_, which holds its ideal,
 * minimum and current size. A resize runs RecalcLayout, which computes the current sizes from
 * those entries and hands them to QSplitter; dragging a bar goes the other way and writes the
 * sizes back as ideals. The handles paint nothing themselves but call DrawSplitBar, so the draw
 * mode and tiles are kept in one place.
 */
#include "controls/skin_splitter_wnd.h"

#include <QPainter>
#include <QResizeEvent>
#include <QSplitterHandle>

#include "platform/ui/color.h"
#include "platform/ui/gdi_draw.h"
#include "platform/ui/system_colors.h"
#include "platform/ui/tile_bitmap.h"

using platform::SysQColor;

namespace {

// Holds one pane with no minimum size of its own, so the splitter keeps the sizes it is given.
class SplitterCell : public QWidget {
public:
    SplitterCell(QWidget* pane, bool grown) : pane_(pane), grown_(grown) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        pane->setParent(this);
    }
    QWidget* Pane() const { return pane_; }

protected:
    void resizeEvent(QResizeEvent*) override {
        // A grown pane in a cell of 100 by 50 is placed at -1, -1 with 102 by 52, so its outermost
        // pixel on each side is clipped by the cell.
        const QRect place = grown_ ? rect().adjusted(-1, -1, 1, 1) : rect();
        if (pane_->geometry() != place) pane_->setGeometry(place);
    }

private:
    QWidget* pane_;
    bool grown_;
};

class SkinSplitterHandle : public QSplitterHandle {
public:
    SkinSplitterHandle(Qt::Orientation orientation, CSkinSplitterWnd* parent) : QSplitterHandle(orientation, parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.translate(-pos());  // tiles lie on the splitter's grid, so neighbouring bars continue one pattern
        // The cast holds because createHandle makes these handles and passes its own
        // CSkinSplitterWnd as the parent.
        static_cast<const CSkinSplitterWnd*>(splitter())->DrawSplitBar(painter, geometry());
    }
};

}  // namespace

CSkinSplitterWnd::CSkinSplitterWnd(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent), colour_(platform::GetSysColor(platform::COLOR_BTNSHADOW)) {
    setHandleWidth(kSplitterBarSize);
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(kSplitterBorderSize, kSplitterBorderSize, kSplitterBorderSize, kSplitterBorderSize);
    setChildrenCollapsible(true);
    connect(this, &QSplitter::splitterMoved, this, [this] {
        // A dragged bar makes the new sizes the ideal ones.
        const QList<int> current = sizes();
        // Only the ideals change; the minimums stay as SetPaneInfo gave them.
        for (size_t i = 0; i < panes_.size() && i < size_t(current.size()); ++i) panes_[i].ideal = current[qsizetype(i)];
    });
}

void CSkinSplitterWnd::SetDrawMode(int mode) {
    mode_ = mode;
    update();
    for (int i = 0; i < count(); ++i) handle(i)->update();
}

void CSkinSplitterWnd::SetBarBitmaps(const QPixmap& verticalBar, const QPixmap& horizontalBar) {
    // The pixmaps are only stored; bars show them at their next painting.
    verticalBar_ = verticalBar;
    horizontalBar_ = horizontalBar;
}

int CSkinSplitterWnd::AddPane(QWidget* pane, bool clientEdge) {
    // A nested splitter is grown without being asked, so its own border does not show beside the
    // bars.
    const bool grown = clientEdge || qobject_cast<CSkinSplitterWnd*>(pane);
    addWidget(new SplitterCell(pane, grown));
    // panes_ must gain one entry for each widget added, since one index serves both. The entry
    // holds default sizes until SetPaneInfo fills it.
    panes_.push_back({});
    return count() - 1;
}

QWidget* CSkinSplitterWnd::GetPane(int index) const {
    // SplitterCell has no Q_OBJECT, so qobject_cast cannot name it. An index outside the splitter
    // gives a null widget and so a null pane.
    const auto* cell = dynamic_cast<const SplitterCell*>(widget(index));
    return cell ? cell->Pane() : nullptr;
}

// Only records the sizes; RecalcLayout or the next resize applies them.
void CSkinSplitterWnd::SetPaneInfo(int index, int ideal, int minimum) {
    if (index < 0 || index >= int(panes_.size())) return;
    panes_[size_t(index)].ideal = ideal;
    panes_[size_t(index)].minimum = minimum;
}

RowColInfo CSkinSplitterWnd::GetPaneInfo(int index) const {
    return index >= 0 && index < int(panes_.size()) ? panes_[size_t(index)] : RowColInfo{};
}

void CSkinSplitterWnd::RecalcLayout() {
    if (panes_.empty()) return;
    const QRect inside = contentsRect();
    // The length excludes the border, as the contents margins are already taken off.
    LayoutRowCol(panes_, orientation() == Qt::Horizontal ? inside.width() : inside.height(), kSplitterGap);
    QList<int> layout;
    for (const RowColInfo& pane : panes_) layout.push_back(pane.current);
    // setSizes does not emit splitterMoved, so a computed layout is not copied into the ideals the
    // way a drag is.
    if (layout != sizes()) setSizes(layout);
    // Starts at 1 because QSplitter keeps handle 0 hidden.
    for (int i = 1; i < count(); ++i) handle(i)->update();
}

void CSkinSplitterWnd::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);  // the layout is ours, not the splitter's stretching
    RecalcLayout();
}

void CSkinSplitterWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    switch (mode_) {
        case SPLITTER_DRAW_3D:
            platform::Draw3dRect(painter, rect(), SysQColor(platform::COLOR_BTNSHADOW),
                                 SysQColor(platform::COLOR_BTNHIGHLIGHT));
            break;
        case SPLITTER_DRAW_COLORBAR:
            platform::Draw3dRect(painter, rect(), SysQColor(platform::COLOR_GRAYTEXT),
                                 SysQColor(platform::COLOR_BTNHIGHLIGHT));
            break;
        case SPLITTER_DRAW_FLAT: platform::FrameRect(painter, rect(), platform::ToQColor(colour_)); break;
        default: break;  // the bitmap modes draw no border
    }
}

void CSkinSplitterWnd::DrawSplitBar(QPainter& painter, const QRect& bar) const {
    // The range test needs the five modes numbered in a row, with SPLITTER_DRAW_3D lowest and
    // SPLITTER_DRAW_FLAT highest.
    if (mode_ < SPLITTER_DRAW_3D || mode_ > SPLITTER_DRAW_FLAT) return;  // an unknown mode draws nothing
    // The plain bar: button face with a raised edge.
    painter.fillRect(bar, SysQColor(platform::COLOR_BTNFACE));
    platform::Draw3dRect(painter, bar, SysQColor(platform::COLOR_BTNHIGHLIGHT), SysQColor(platform::COLOR_BTNSHADOW));
    switch (mode_) {
        case SPLITTER_DRAW_COLORBAR:
        // The fill covers the raised edge too, leaving one even colour.
        case SPLITTER_DRAW_FLAT: painter.fillRect(bar, platform::ToQColor(colour_)); break;
        case SPLITTER_DRAW_BITMAP:
        case SPLITTER_DRAW_BITMAP_GRIP: {
            // The bar's shape picks the tile: 400 by 5 takes the horizontal one, 5 by 300 the
            // vertical one. With a null tile the plain bar drawn above remains.
            const QPixmap& tile = bar.width() > bar.height() ? horizontalBar_ : verticalBar_;
            if (!tile.isNull()) platform::TileBitmap(painter, bar, tile, 0);
            if (mode_ == SPLITTER_DRAW_BITMAP_GRIP && !grip_.isNull()) painter.drawPixmap(bar.topLeft(), grip_);
            break;
        }
        default: break;
    }
}

QSplitterHandle* CSkinSplitterWnd::createHandle() { return new SkinSplitterHandle(orientation(), this); }
