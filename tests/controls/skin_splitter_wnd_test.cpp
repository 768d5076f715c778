#include "controls/skin_splitter_wnd.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSplitterHandle>
#include <QTest>

#include <gtest/gtest.h>

#include "support/ui_harness.h"
#include "tests/controls/ui_pixels.h"

namespace {

using testing_support::PixelAt;
using testing_support::Sys;

// Every pixel of the tile has its own colour, so a pixel names its place in the tile.
QPixmap CodedTile(int width, int height, int blue) {
    QImage tile(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) tile.setPixel(x, y, qRgb(x * 7, y * 30, blue));
    return QPixmap::fromImage(tile);
}

// Counts the moves and resizes a widget gets.
class GeometryCounter : public QObject {
public:
    int events = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) ++events;
        return false;
    }
};

QLabel* Pane(const char* text) {
    auto* pane = new QLabel(QString::fromUtf8(text));
    pane->setAlignment(Qt::AlignCenter);
    pane->setAutoFillBackground(true);
    QPalette colours = pane->palette();
    colours.setColor(QPalette::Window, Qt::white);
    pane->setPalette(colours);
    return pane;
}

// The frame's layout: a left pane and a right column split in three rows.
struct FrameSplitters {
    CSkinSplitterWnd outer{Qt::Horizontal};
    CSkinSplitterWnd* right = new CSkinSplitterWnd(Qt::Vertical);
    QLabel* left = Pane("牌桌");

    static constexpr platform::ColorRef kDesk = platform::Rgb(0x40, 0x50, 0x60);  // under the splitter

    FrameSplitters() {
        QPalette desk = outer.palette();
        desk.setColor(QPalette::Window, platform::ToQColor(kDesk));
        outer.setPalette(desk);
        outer.setAutoFillBackground(true);
        outer.AddPane(left);
        outer.AddPane(right);
        outer.SetPaneInfo(0, 200, 50);
        for (const char* text : {"操作", "玩家", "聊天"}) right->AddPane(Pane(text), true);
        right->SetPaneInfo(0, 40, 10);
        right->SetPaneInfo(1, 100, 10);
        for (CSkinSplitterWnd* s : {&outer, right}) {
            s->SetDrawMode(SPLITTER_DRAW_BITMAP);
            s->SetBarBitmaps(CodedTile(32, 8, 200), CodedTile(8, 5, 100));
        }
        outer.resize(360, 240);
        outer.show();
    }
};

TEST(SkinSplitterWndTest, BarsAreTiledFromTheSplittersOriginAndNoBorderIsDrawn) {
    FrameSplitters frame;
    const QImage shot = testing_support::SaveScreenshot(frame.outer, "splitter_tiled_bars");
    // The vertical bar: after the border (1) and the left pane (200) at x = 201..205.
    ASSERT_EQ(frame.outer.handle(1)->geometry(), QRect(201, 1, 5, 238));
    for (int y = 1; y < 239; y += 13) {
        for (int x = 201; x < 206; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_EQ(shot.pixel(x, y), qRgb((x % 32) * 7, (y % 8) * 30, 200));  // column 201 mod 32 = 9 first
        }
    }
    // The right column's horizontal bars continue one pattern on the inner splitter's grid.
    const QRect inner = frame.right->geometry();
    const QImage column = frame.right->grab().toImage();
    const QRect bar = frame.right->handle(1)->geometry();
    EXPECT_EQ(bar.height(), 5);
    for (int x = bar.left(); x <= bar.right(); x += 7)
        EXPECT_EQ(column.pixel(x, bar.top()), qRgb((x % 8) * 7, (bar.top() % 5) * 30, 100)) << x;
    // The nested splitter stands 1 pixel larger on each side than its cell.
    EXPECT_EQ(inner, frame.right->parentWidget()->rect().adjusted(-1, -1, 1, 1));
    // Mode 2 draws no border: what lies under the splitter shows there.
    EXPECT_EQ(PixelAt(shot, 0, 0), FrameSplitters::kDesk);
    EXPECT_EQ(PixelAt(shot, 359, 100), FrameSplitters::kDesk);
}

TEST(SkinSplitterWndTest, Mode0DrawsTheShadowAndHighlightBorder) {
    FrameSplitters frame;
    frame.outer.SetDrawMode(SPLITTER_DRAW_3D);
    const QImage shot = testing_support::SaveScreenshot(frame.outer, "splitter_mode0_border");
    EXPECT_EQ(PixelAt(shot, 0, 0), Sys(platform::COLOR_BTNSHADOW));
    EXPECT_EQ(PixelAt(shot, 100, 0), Sys(platform::COLOR_BTNSHADOW));
    EXPECT_EQ(PixelAt(shot, 359, 239), Sys(platform::COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(PixelAt(shot, 359, 100), Sys(platform::COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(PixelAt(shot, 203, 100), Sys(platform::COLOR_BTNFACE));  // the plain bar

    frame.outer.SetDrawMode(7);  // an unknown mode draws nothing at all
    const QImage none = frame.outer.grab().toImage();
    EXPECT_EQ(PixelAt(none, 0, 0), FrameSplitters::kDesk);
    EXPECT_EQ(PixelAt(none, 203, 100), FrameSplitters::kDesk);
}

TEST(SkinSplitterWndTest, PanesFollowTheirIdealSizesAndAnUnchangedLayoutMovesNothing) {
    FrameSplitters frame;
    EXPECT_EQ(frame.outer.sizes(), (QList<int>{200, 153}));  // 358 inside less the bar
    EXPECT_EQ(frame.right->sizes(), (QList<int>{40, 100, 88}));
    GeometryCounter counter;
    for (QWidget* w : {static_cast<QWidget*>(frame.left), frame.outer.GetPane(1), frame.right->GetPane(2)})
        w->installEventFilter(&counter);
    frame.outer.RecalcLayout();
    frame.right->RecalcLayout();
    frame.outer.resize(360, 240);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.events, 0);

    // Too narrow for the right column's minimum: it goes and the left pane takes its room (the
    // 2 pixels more that the layout gives run under the bar, which the splitter keeps).
    frame.outer.SetPaneInfo(1, 0, 200);
    frame.outer.resize(300, 240);
    EXPECT_EQ(frame.outer.GetPaneInfo(0).current, 200 + (298 - 200 - 5) + 2);
    EXPECT_EQ(frame.outer.sizes(), (QList<int>{293, 0}));
}

TEST(SkinSplitterWndTest, ADraggedBarMakesTheNewSizesIdeal) {
    FrameSplitters frame;
    QSplitterHandle* bar = frame.outer.handle(1);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 50));
    QTest::mouseMove(bar, QPoint(-38, 50));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(-38, 50));
    ASSERT_EQ(frame.outer.sizes()[0], 160);
    EXPECT_EQ(frame.outer.GetPaneInfo(0).ideal, 160);
    frame.outer.resize(500, 240);
    EXPECT_EQ(frame.outer.sizes()[0], 160);  // the left pane keeps its new size
}

}  // namespace
