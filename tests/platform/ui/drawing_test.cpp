// Lines, the three transparent copies, text extents and the screen scale, by pixels.
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "platform/ui/draw_lines.h"
#include "platform/ui/font_faces.h"
#include "platform/ui/screen_scale.h"
#include "platform/ui/text_extent.h"
#include "platform/ui/transparent_blit.h"
#include "support/ui_harness.h"

namespace {

using platform::Rgb;

// RGB32 pixels read back fully opaque, so they compare equal to qRgb values without any masking.
QImage Canvas(int w, int h, QRgb fill = qRgb(255, 255, 255)) {
    QImage canvas(w, h, QImage::Format_RGB32);
    canvas.fill(fill);
    return canvas;
}

// A 4 x 2 source: row 0 red, key, green, key; row 1 blue, blue, key, black.
QImage Source(QRgb key) {
    QImage src(4, 2, QImage::Format_RGB32);
    const QRgb pixels[2][4] = {{qRgb(255, 0, 0), key, qRgb(0, 255, 0), key},
                               {qRgb(0, 0, 255), qRgb(0, 0, 255), key, qRgb(0, 0, 0)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) src.setPixel(x, y, pixels[y][x]);
    return src;
}

TEST(DrawingTest, HorizontalLinesLeaveOutTheirEndPoint) {
    QImage canvas = Canvas(10, 3);
    {
        // The inner block ends the painter before the pixels are read, so all drawing has reached
        // the image by then.
        QPainter painter(&canvas);
        painter.setPen(Qt::green);
        platform::DrawHLine(painter, Rgb(255, 0, 0), 2, 6, 0);
        // The start pixel is painted and the end pixel is not, whichever way the line runs. From 6
        // to 2 that covers 3 to 6, not 2 to 5.
        platform::DrawHLine(painter, Rgb(0, 0, 255), 6, 2, 1);  // going left
        platform::DrawHLine(painter, Rgb(0, 0, 255), 4, 4, 2);  // nothing
        // The line functions take their own colour and must put back the pen the caller had set.
        EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
    }
    for (int x = 0; x < 10; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(canvas.pixel(x, 0), x >= 2 && x < 6 ? qRgb(255, 0, 0) : qRgb(255, 255, 255));
        EXPECT_EQ(canvas.pixel(x, 1), x > 2 && x <= 6 ? qRgb(0, 0, 255) : qRgb(255, 255, 255));
        EXPECT_EQ(canvas.pixel(x, 2), qRgb(255, 255, 255));
    }
}

TEST(DrawingTest, WideLinesCoverTheirWidth) {
    QImage canvas = Canvas(10, 10);
    {
        QPainter painter(&canvas);
        platform::DrawLine(painter, Rgb(0, 0, 0), 3, 1, 5, 8, 5);
    }
    // A width of 3 centred on y 5 covers rows 4 to 6. Row 8 lies below the line, and column 9 lies
    // past its end at 8.
    EXPECT_EQ(canvas.pixel(4, 4), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(4, 5), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(4, 6), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(4, 8), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(9, 5), qRgb(255, 255, 255));
}

TEST(DrawingTest, KeyColouredPixelsLeaveTheDestination) {
    const QRgb key = qRgb(255, 0, 255);
    QImage canvas = Canvas(6, 4, qRgb(200, 200, 200));
    {
        QPainter painter(&canvas);
        // Three columns of the source from (1, 0) to (2, 1).
        platform::TransparentBlt(painter, 2, 1, 3, 2, Source(key), 1, 0, Rgb(255, 0, 255));
    }
    const QRgb bg = qRgb(200, 200, 200);
    const QRgb expected[4][6] = {{bg, bg, bg, bg, bg, bg},
                                 {bg, bg, bg, qRgb(0, 255, 0), bg, bg},
                                 {bg, bg, qRgb(0, 0, 255), bg, qRgb(0, 0, 0), bg},
                                 {bg, bg, bg, bg, bg, bg}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_EQ(canvas.pixel(x, y), expected[y][x]);
        }
    // The picture is enlarged ten times so that single pixels can be seen in the saved file.
    testing_support::SaveScreenshot(canvas.scaled(60, 40), "transparent_blt_key");
}

TEST(DrawingTest, TheBitmapCopyBlackensTheKeyInTheBitmapItself) {
    QImage bitmap = Source(qRgb(255, 0, 255));
    QImage canvas = Canvas(4, 2, qRgb(9, 9, 9));
    {
        QPainter painter(&canvas);
        // This variant changes the bitmap it is given, turning key pixels black and leaving the
        // others as they were. A caller that needs the key colour again must keep its own copy.
        platform::TransparentBltBitmap(painter, 0, 0, 4, 2, bitmap, Rgb(255, 0, 255));
    }
    EXPECT_EQ(canvas.pixel(1, 0), qRgb(9, 9, 9));
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(bitmap.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(bitmap.pixel(0, 1), qRgb(0, 0, 255));
}

TEST(DrawingTest, ASetMaskBitIsTransparent) {
    QImage mask(4, 2, QImage::Format_Mono);
    mask.fill(0);
    // In a Mono image, setPixel takes a colour index, so 1 sets the bit. A set bit keeps the
    // destination and a clear one copies the source.
    mask.setPixel(0, 0, 1);
    mask.setPixel(3, 1, 1);
    QImage canvas = Canvas(4, 2, qRgb(9, 9, 9));
    {
        QPainter painter(&canvas);
        platform::TransparentBltWithMask(painter, 0, 0, 4, 2, Source(qRgb(1, 2, 3)), mask, 0, 0);
    }
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(9, 9, 9));
    EXPECT_EQ(canvas.pixel(1, 0), qRgb(1, 2, 3));  // the key colour means nothing here
    EXPECT_EQ(canvas.pixel(3, 1), qRgb(9, 9, 9));
    EXPECT_EQ(canvas.pixel(0, 1), qRgb(0, 0, 255));

    QImage colourMask(4, 2, QImage::Format_RGB32);  // a colour mask: white is set
    colourMask.fill(Qt::black);
    colourMask.setPixel(2, 0, qRgb(255, 255, 255));
    // The canvas starts afresh, so pixels copied with the first mask cannot satisfy the checks on
    // the second.
    canvas = Canvas(4, 2, qRgb(9, 9, 9));
    {
        QPainter painter(&canvas);
        platform::TransparentBltWithMask(painter, 0, 0, 4, 2, Source(qRgb(1, 2, 3)), colourMask, 0, 0);
    }
    EXPECT_EQ(canvas.pixel(2, 0), qRgb(9, 9, 9));
    // The first mask blocked (0, 0) and this one leaves it clear, so the source's red arrives.
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(255, 0, 0));
}

TEST(DrawingTest, ScalesUseTheScreenResolutionReadOnce) {
    int reads = 0;
    // The scale is value times resolution over 96, cut toward zero. At 120 by 144, ScaleX(160) is
    // 160 * 120 / 96 = 200, ScaleY(10) is 10 * 144 / 96 = 15, and ScaleX(1) is 1.25, cut to 1.
    platform::SetScreenDpiSource([&] {
        ++reads;
        return platform::ScreenDpi{120, 144};
    });
    EXPECT_EQ(platform::ScaleX(160), 200);
    EXPECT_EQ(platform::ScaleY(10), 15);
    EXPECT_EQ(platform::ScaleX(-7), -8);  // toward zero: -8.75
    EXPECT_EQ(platform::ScaleX(1), 1);
    // The four calls above share one reading, so the source's answer is kept until another source
    // is set.
    EXPECT_EQ(reads, 1);
    // The lambda holds a reference to the local reads, so it must be replaced before the test
    // returns.
    platform::SetScreenDpiSource({});
    // The real resolution differs between machines, so only the sign can be checked.
    EXPECT_GT(platform::ScaleX(96), 0);
}

TEST(DrawingTest, TextExtentMeasuresInTheGivenFontAndKeepsThePaintersFont) {
    QImage canvas = Canvas(10, 10);
    QPainter painter(&canvas);
    const QFont before = painter.font();
    const QFont big = platform::MakeFont(QStringLiteral("宋体"), 24);
    const QSize wide = platform::GetTextExtentWithFont(painter, big, QStringLiteral("测试文字"));
    const QSize narrow = platform::GetTextExtentWithFont(painter, platform::MakeFont(QStringLiteral("宋体"), 12),
                                                         QStringLiteral("测试文字"));
    EXPECT_GT(wide.width(), narrow.width());
    EXPECT_GE(wide.height(), 24);
    // Measuring has to switch to the given font, and the painter must come back with the one it
    // had.
    EXPECT_EQ(painter.font(), before);
}

}  // namespace
