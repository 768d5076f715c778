/*
 * Checks the arithmetic behind the image button without creating a widget: the colour table, the
 * shift of a pressed image, the greying of icon pixels and the placing of image and caption. The
 * functions take and return plain values, so the tests mostly run tables of input and expected
 * result. Refused input must return its error code and leave the old values as they were.
 */
#include "controls/image_button_model.h"

#include <gtest/gtest.h>

namespace {

using platform::Rgb;

TEST(ImageButtonColorsTest, OffsetCutsTheAmountSoNoChannelLeavesItsRange) {
    struct Case {
        platform::ColorRef colour;
        int offset;
        platform::ColorRef want;
    };
    // One amount is used for all channels, so the channel nearest its limit decides. For (200,
    // 100, 50) and 100, red has only 55 left and every channel rises by 55. For -80, blue can lose
    // only 50, so each loses 50.
    for (const Case& c : {Case{Rgb(255, 255, 255), -255, Rgb(0, 0, 0)}, Case{Rgb(200, 100, 50), 100, Rgb(255, 155, 105)},
                          Case{Rgb(200, 100, 50), -80, Rgb(150, 50, 0)}, Case{Rgb(1, 2, 3), 0, Rgb(1, 2, 3)}}) {
        SCOPED_TRACE(c.offset);
        ImageButtonColors colours;
        colours.Set(IMGBTN_COLOR_BK_ACTIVE, c.colour);
        EXPECT_EQ(colours.Offset(IMGBTN_COLOR_BK_ACTIVE, c.offset), IMGBTN_OK);
        EXPECT_EQ(colours[IMGBTN_COLOR_BK_ACTIVE], c.want);
    }
}

TEST(ImageButtonColorsTest, BadIndexesAndOffsetsChangeNothing) {
    ImageButtonColors colours;
    // Even indexes are backgrounds and odd ones foregrounds; the loop at the end relies on that.
    colours.SetDefaults(Rgb(240, 240, 240), Rgb(0, 0, 0));
    EXPECT_EQ(colours[IMGBTN_COLOR_BK_FOCUS], Rgb(240, 240, 240));
    EXPECT_EQ(colours[IMGBTN_COLOR_FG_FOCUS], Rgb(0, 0, 0));
    EXPECT_EQ(colours.Offset(6, 10), IMGBTN_ERR_INDEX);
    // Offsets beyond 255 in either direction are refused outright, not cut.
    EXPECT_EQ(colours.Offset(IMGBTN_COLOR_BK_NORMAL, 300), IMGBTN_ERR_PARAM);
    EXPECT_EQ(colours.Offset(IMGBTN_COLOR_BK_NORMAL, -256), IMGBTN_ERR_PARAM);
    EXPECT_EQ(colours.Set(6, 0), IMGBTN_ERR_INDEX);
    for (int i = 0; i < IMGBTN_MAX_COLORS; ++i)
        EXPECT_EQ(colours[i], i % 2 == 0 ? Rgb(240, 240, 240) : Rgb(0, 0, 0)) << i;
}

TEST(ImageButtonModelTest, PressedStylesMoveDiagonallyOrDown) {
    controls::Point offset{1, 1};
    EXPECT_EQ(PressedOffsetOf(IMGBTN_PRESS_DOWN, offset), IMGBTN_OK);
    EXPECT_EQ(offset, (controls::Point{0, 2}));
    // An unknown style reports an error and does not write to the offset.
    EXPECT_EQ(PressedOffsetOf(2, offset), IMGBTN_ERR_PRESSED_STYLE);
    EXPECT_EQ(offset, (controls::Point{0, 2}));  // kept
    EXPECT_EQ(PressedOffsetOf(IMGBTN_PRESS_DIAGONAL, offset), IMGBTN_OK);
    EXPECT_EQ(offset, (controls::Point{1, 1}));
}

TEST(ImageButtonModelTest, GreyIconKeepsBlackAndAlpha) {
    EXPECT_EQ(GrayIconPixel(0xFFFF0000u), 0xFF4C4C4Cu);  // trunc(0.299 x 255) = 76
    EXPECT_EQ(GrayIconPixel(0xFF00FF00u), 0xFF959595u);  // trunc(0.587 x 255) = 149
    EXPECT_EQ(GrayIconPixel(0x800000FFu), 0x801D1D1Du);  // 29, half transparent stays so
    EXPECT_EQ(GrayIconPixel(0xFFFFFFFFu), 0xFFFFFFFFu);
    // The sum is 59.8 + 58.7 + 5.7, and it is cut only after adding.
    EXPECT_EQ(GrayIconPixel(0xFFC86432u), 0xFF7C7C7Cu);  // (200, 100, 50): trunc(124.2)
    EXPECT_EQ(GrayIconPixel(0xFF000000u), 0xFF000000u);
    EXPECT_EQ(GrayIconPixel(0x00000000u), 0x00000000u);
}

TEST(ImageButtonModelTest, ImagePlacementByAlignment) {
    const controls::Rect item{0, 0, 100, 40};
    const controls::Size icon{16, 16};
    const controls::Point margin{3, 3};
    struct Case {
        int alignment;
        bool caption;
        controls::Rect image;
        controls::Rect captionRect;
    };
    // Centring gives (100 - 16) / 2 = 42 and (40 - 16) / 2 = 12. With a caption the image moves to
    // the margin of 3; the caption then starts at the image's edge 19 when side by side, but at
    // the bare icon height 16 when below. On the right the image starts at 100 - 3 - 16 = 81 and
    // the caption fills 3 to 81; without a caption it is centred across but stays at the top. An
    // unknown alignment puts the image in the corner and leaves the caption its whole rectangle.
    const Case cases[] = {
        {IMGBTN_ALIGN_HORIZ, false, {42, 12, 58, 28}, item},
        {IMGBTN_ALIGN_HORIZ, true, {3, 12, 19, 28}, {19, 0, 100, 40}},
        {IMGBTN_ALIGN_VERT, true, {42, 3, 58, 19}, {0, 16, 100, 40}},
        {IMGBTN_ALIGN_VERT, false, {42, 12, 58, 28}, item},
        {IMGBTN_ALIGN_HORIZ_RIGHT, true, {81, 12, 97, 28}, {3, 0, 81, 40}},
        {IMGBTN_ALIGN_HORIZ_RIGHT, false, {42, 0, 58, 16}, item},
        {7, true, {0, 0, 16, 16}, item},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alignment << (c.caption ? " with caption" : ""));
        const ImagePlacement place = PlaceImage(item, item, icon, c.alignment, c.caption, margin);
        EXPECT_EQ(place.image, c.image);
        EXPECT_EQ(place.caption, c.captionRect);
    }
}

}  // namespace
