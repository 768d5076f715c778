// The busy bar's segment colours.
#include <gtest/gtest.h>

#include "framework/wait_bar_colors.h"

namespace {

using platform::Rgb;

TEST(WaitBarColorsTest, APeakAtSegmentThreeFadingToTheBackground) {
    const WaitBarColors colors(Rgb(0, 0, 255), Rgb(255, 255, 255));
    // Steps (0 - 255) / 3 = -85 for red and green, 0 for blue.
    const platform::ColorRef expected[] = {Rgb(255, 255, 255), Rgb(170, 170, 255), Rgb(85, 85, 255),
                                           Rgb(0, 0, 255),     Rgb(85, 85, 255),   Rgb(170, 170, 255)};
    for (int i = 0; i < WaitBarColors::kSegments; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(colors.Segments()[i], expected[i]);
    }
    // A step that does not divide stops at the background instead of passing it.
    const WaitBarColors uneven(Rgb(100, 0, 0), Rgb(0, 0, 0));  // step 33
    EXPECT_EQ(uneven.Segments()[0], Rgb(1, 0, 0));
    const WaitBarColors darker(Rgb(10, 10, 10), Rgb(200, 200, 200));  // step -63
    EXPECT_EQ(darker.Segments()[0], Rgb(199, 199, 199));
    EXPECT_EQ(darker.Segments()[5], Rgb(136, 136, 136));

    WaitBarColors turning = colors;
    turning.Rotate();
    EXPECT_EQ(turning.Segments()[0], expected[5]);
    EXPECT_EQ(turning.Segments()[4], expected[3]);
}

}  // namespace
