/*
 * Checks that a tile repeats on a grid fixed at the painter's logical origin, whatever rectangle
 * is filled, and that a pixmap without area gives way to a plain colour. The coded tile puts its
 * column into red and its row into green, so a canvas pixel tells which tile pixel it came from.
 * Each test paints in an inner block and reads the canvas after the painter has ended.
 */
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "platform/ui/tile_bitmap.h"
#include "support/ui_harness.h"

namespace {

// A 3 x 2 tile whose every pixel has its own colour, so any pixel tells its tile offset.
QPixmap CodedTile() {
    QImage tile(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) tile.setPixel(x, y, qRgb(10 + x, 20 + y, 0));
    return QPixmap::fromImage(tile);
}

TEST(TileBitmapTest, TilesLieOnAGridFromThePainterOrigin) {
    QImage canvas(12, 8, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        platform::TileBitmap(painter, QRect(1, 1, 7, 5), CodedTile(), 0);
    }
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 12; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const bool inside = x >= 1 && x < 8 && y >= 1 && y < 6;
            // The corner (1,1) must show tile pixel (1,1), colour (11,21,0). A grid starting at
            // the rectangle's corner would put (10,20,0) there. Outside, the black canvas must be
            // untouched.
            const QRgb want = inside ? qRgb(10 + x % 3, 20 + y % 2, 0) : qRgb(0, 0, 0);
            EXPECT_EQ(canvas.pixel(x, y), want);
        }
    }
}

TEST(TileBitmapTest, NegativeCoordinatesKeepTheGrid) {
    QImage canvas(6, 4, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        painter.translate(5, 3);  // device (0,0) is logical (-5,-3)
        platform::TileBitmap(painter, QRect(-5, -3, 6, 4), CodedTile(), 0);
    }
    // Logical x = -5 lies at column 1 of the tile (-5 mod 3), y = -3 at row 1.
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(11, 21, 0));
    // Device (2,1) is logical (-3,-2), a multiple of the tile size both ways, so a new tile starts
    // here. C++ gives -5 % 3 as -2, so a plain remainder would not find the grid left of zero.
    EXPECT_EQ(canvas.pixel(2, 1), qRgb(10, 20, 0));
}

TEST(TileBitmapTest, NoTileFillsWithTheColour) {
    QImage canvas(4, 4, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        platform::TileBitmap(painter, QRect(0, 0, 2, 2), QPixmap(), platform::Rgb(0, 0, 255));
    }
    EXPECT_EQ(canvas.pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(2, 2), qRgb(0, 0, 0));
}

TEST(TileBitmapTest, ATileWithoutWidthOrHeightFillsWithTheColour) {
    // One missing dimension is enough to leave nothing to repeat, so each is tried alone.
    for (const QSize size : {QSize(5, 0), QSize(0, 5)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        QImage canvas(4, 4, QImage::Format_RGB32);
        canvas.fill(Qt::black);
        {
            QPainter painter(&canvas);
            platform::TileBitmap(painter, QRect(1, 1, 2, 2), QPixmap(size), platform::Rgb(0, 255, 0));
        }
        EXPECT_EQ(canvas.pixel(1, 2), qRgb(0, 255, 0));
        EXPECT_EQ(canvas.pixel(3, 3), qRgb(0, 0, 0));
    }
}

}  // namespace
