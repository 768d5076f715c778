/*
 * Checks the gradient painter by letting it fill a small in-memory canvas and reading the pixels
 * back. A test sets colours, direction and display on the painter first and then calls Draw, or
 * asks for the bands themselves through SplitStops and BuildBands. The canvas counts the fills it
 * receives, so a test can tell how many bands were drawn as well as which colour each pixel got.
 */
#include "controls/gradient_painter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::ColorRef;
using platform::Rgb;

// A W x H canvas of stored colours that the painter fills.
class Canvas : public GradientFillTarget {
public:
    // The default background differs from the colours drawn here, so a pixel that still has it was
    // not painted.
    Canvas(int width, int height, ColorRef background = 0xFEFEFE)
        : width_(width), height_(height), pixels_(size_t(width) * size_t(height), background) {}

    void FillRect(const controls::Rect& r, ColorRef colour) override {
        ++fills;
        // Right and bottom are exclusive, and the part of a rectangle outside the canvas is
        // dropped. The fill is counted before this clipping, so even a rectangle wholly outside
        // adds one.
        for (int y = std::max(0, r.top); y < std::min(height_, r.bottom); ++y)
            for (int x = std::max(0, r.left); x < std::min(width_, r.right); ++x) pixels_[size_t(y * width_ + x)] = colour;
    }
    ColorRef At(int x, int y) const { return pixels_[size_t(y * width_ + x)]; }
    int fills = 0;

private:
    int width_, height_;
    std::vector<ColorRef> pixels_;
};

TEST(GradientPainterTest, PopupBackgroundIsTheTopColourAboveAndAGradientBelow) {
    const ColorRef top = Rgb(0x20, 0x40, 0x60);
    const ColorRef bottom = Rgb(255, 255, 255);
    CGradientPainter painter;
    painter.SetDirection(CGradientPainter::TopToBottom);
    // Three colours share the 120 rows as two halves of 60, and the first half is flat because
    // both its ends are the same colour.
    painter.SetColors({top, top, bottom});
    Canvas canvas(1, 120);
    painter.Draw(canvas, {0, 0, 1, 120});

    for (int y = 0; y < 60; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(canvas.At(0, y), top);
    }
    // 223 is the largest difference, more than the 60 rows: one step per row, each the top
    // colour plus trunc(u x difference / 60) per channel.
    struct Row {
        int y;
        ColorRef colour;
    };
    // Row 90 is u = 30: 30 x 223 / 60 = 111.5, 30 x 191 / 60 = 95.5 and 30 x 159 / 60 = 79.5, each
    // cut to a whole number. Row 119 is u = 59, so the end colour itself is not reached.
    for (const Row& row : {Row{60, top}, Row{61, Rgb(0x20 + 3, 0x40 + 3, 0x60 + 2)},
                           Row{90, Rgb(0x20 + 111, 0x40 + 95, 0x60 + 79)}, Row{119, Rgb(251, 251, 252)}}) {
        SCOPED_TRACE(row.y);
        EXPECT_EQ(canvas.At(0, row.y), row.colour);
    }
    // Starts at 61 because row 60 is step 0 and still equals the flat half above it.
    for (int y = 61; y < 120; ++y) EXPECT_NE(canvas.At(0, y), canvas.At(0, y - 1)) << y;
    EXPECT_EQ(canvas.fills, 1 + 60);  // the flat half is one band
}

TEST(GradientPainterTest, BandsAreAsManyAsTheLargestChannelDifference) {
    CGradientPainter painter;
    // Red differs by 10 and green by 4, so 60 pixels make 10 bands of 6. Green rises by 4 / 10 per
    // band and is cut, giving 0, 0, 0, 1, 1, 2, 2, 2, 3, 3.
    painter.SetColors({Rgb(100, 0, 0), Rgb(110, 4, 0)});
    GradientBands bands;
    painter.SplitStops(bands, 60, 0, -1, CGradientPainter::kUnlimitedSteps);
    ASSERT_EQ(bands.size(), 10u);
    for (size_t u = 0; u < bands.size(); ++u) {
        SCOPED_TRACE(u);
        EXPECT_EQ(bands[u].width, 6);
        EXPECT_EQ(bands[u].colour, Rgb(100 + int(u), int(float(u) * 0.4f), 0));
    }

    // Equal colours: one band of the whole length; one colour likewise.
    painter.SetColors({0x808000, 0x808000});
    bands.clear();
    painter.SplitStops(bands, 120, 0, -1, CGradientPainter::kUnlimitedSteps);
    EXPECT_EQ(bands, (GradientBands{{0x808000, 120}}));
    painter.SetColors({0x123456});
    bands.clear();
    // The single band is 40 wide, which is 50 less the 10 it starts from.
    painter.BuildBands(bands, 7, 50, 10, 50, CGradientPainter::kUnlimitedSteps);
    EXPECT_EQ(bands, (GradientBands{{0x123456, 40}}));
}

TEST(GradientPainterTest, PhaseShiftsThePictureAndWrapsRound) {
    CGradientPainter painter;
    painter.SetColors({Rgb(0, 0, 0), Rgb(200, 0, 0)});  // 100 steps of 1 pixel over 100 pixels
    // A fresh canvas for each phase keeps the pictures apart. The range 0 to -1 stands for the
    // whole length.
    const auto draw = [&](int phase) {
        Canvas canvas(100, 1);
        painter.Draw(canvas, {0, 0, 100, 1}, 0, -1, phase);
        return canvas;
    };
    const Canvas plain = draw(0);
    const Canvas whole = draw(100);
    const Canvas quarter = draw(25);
    const Canvas negative = draw(-75);
    for (int x = 0; x < 100; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(whole.At(x, 0), plain.At(x, 0));
        // With phase 25, pixel 0 shows what pixel 75 shows without a phase, and pixel 25 shows the
        // old pixel 0. Phase -75 is one full length of 100 away from 25 and so gives the same
        // picture.
        EXPECT_EQ(quarter.At(x, 0), plain.At((x + 75) % 100, 0));  // starts with the last quarter
        EXPECT_EQ(negative.At(x, 0), quarter.At(x, 0));
    }
}

TEST(GradientPainterTest, APartFromToMatchesTheWholePictureThere) {
    CGradientPainter painter;
    painter.SetColors({Rgb(0, 0, 0), Rgb(0, 90, 0), Rgb(0, 90, 250)});
    // Directions 0 and 1 run across, 2 and 3 run down; 1 and 3 count from the far edge.
    for (int direction : {0, 1, 2, 3}) {
        SCOPED_TRACE(direction);
        painter.SetDirection(direction);
        const bool vertical = direction >= 2;
        const controls::Rect rect = vertical ? controls::Rect{0, 0, 3, 90} : controls::Rect{0, 0, 90, 3};
        Canvas whole(rect.right, rect.bottom), part(rect.right, rect.bottom);
        painter.Draw(whole, rect);
        painter.Draw(part, rect, 30, 50);
        const controls::Rect band = painter.GetBandRect(rect, 30, 50);
        for (int i = 0; i < 90; ++i) {
            const int x = vertical ? 1 : i, y = vertical ? i : 1;
            const bool inside = x >= band.left && x < band.right && y >= band.top && y < band.bottom;
            // Outside the band the background must survive, so a partial draw may not touch its
            // neighbours. Inside, the colours follow the whole length of 90 and do not start
            // afresh at 30.
            EXPECT_EQ(part.At(x, y), inside ? whole.At(x, y) : 0xFEFEFEu) << i;
        }
        // From the far edge, 30 to 50 of 90 becomes 90 - 50 = 40 up to 90 - 30 = 60.
        const int from = direction == 1 || direction == 3 ? 40 : 30;
        EXPECT_EQ(vertical ? band.top : band.left, from);  // right-to-left counts from the far edge
    }
}

TEST(GradientPainterTest, DisplaysBelowEightBitsGetTheFirstColourOnly) {
    CGradientPainter painter;
    painter.SetColors({Rgb(10, 20, 30), Rgb(250, 250, 250)});
    // 4 bits on one plane make 4, below the limit of 8, so the whole rectangle is one fill.
    painter.SetDisplay({4, 1, false});
    Canvas canvas(50, 2);
    painter.Draw(canvas, {0, 0, 50, 2});
    EXPECT_EQ(canvas.fills, 1);
    EXPECT_EQ(canvas.At(0, 0), Rgb(10, 20, 30));
    EXPECT_EQ(canvas.At(49, 1), Rgb(10, 20, 30));

    painter.SetDisplay({4, 2, false});  // 4 bits on two planes make 8
    Canvas deep(50, 2);
    painter.Draw(deep, {0, 0, 50, 2});
    EXPECT_NE(deep.At(49, 1), Rgb(10, 20, 30));
}

TEST(GradientPainterTest, BandPaletteHoldsTheStepsOver236Pixels) {
    CGradientPainter painter;
    painter.SetColors({Rgb(0, 0, 0), Rgb(255, 255, 255)});
    EXPECT_TRUE(painter.CreateBandPalette().empty());  // no palette in use
    painter.SetUsePalette(true);
    // The reference is read only before the next SetColors, which drops this palette.
    const std::vector<ColorRef>& palette = painter.CreateBandPalette();
    ASSERT_EQ(palette.size(), 236u);
    EXPECT_EQ(palette.front(), Rgb(0, 0, 0));
    EXPECT_EQ(palette.back(), Rgb(253, 253, 253));  // trunc(235 x 255 / 236)
    painter.SetColors({Rgb(0, 0, 0), Rgb(9, 0, 0)});
    // The largest difference is 9, so there are 9 steps although 236 would fit.
    EXPECT_EQ(painter.CreateBandPalette().size(), 9u);  // new colours drop the old palette

    // A palette display draws at most 236 steps.
    painter.SetColors({Rgb(0, 0, 0), Rgb(255, 255, 255)});
    painter.SetDisplay({8, 1, true});
    Canvas canvas(472, 1);
    // The colours differ by 255, but the limit of 236 applies: 472 pixels make 236 bands of 2.
    painter.Draw(canvas, {0, 0, 472, 1});
    EXPECT_EQ(canvas.fills, 236);
}

}  // namespace
