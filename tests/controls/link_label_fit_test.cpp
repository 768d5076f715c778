/*
 * Checks the rectangle arithmetic that shrinks a label to its text: the aligned edge stays put,
 * and centring halves the spare room, so the top moves to 50 + (30 - 12) / 2 = 59.
 */
#include "controls/link_label_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(FitToTextTest, TheLabelKeepsTheEdgeItsAlignmentNames) {
    const controls::Rect old{100, 50, 200, 80};
    const controls::Size text{40, 12};
    struct Case {
        LinkLabelAlign align;
        bool centreVertically;
        controls::Rect fit;
    };
    for (const Case& c : {Case{LinkLabelAlign::Right, false, {160, 50, 200, 62}},
                          Case{LinkLabelAlign::Left, false, {100, 50, 140, 62}},
                          Case{LinkLabelAlign::Center, true, {130, 59, 170, 71}}}) {
        SCOPED_TRACE(static_cast<int>(c.align));
        EXPECT_EQ(FitToText(old, text, c.align, c.centreVertically), c.fit);
    }
}

}  // namespace
