// The portrait lists as pictures: the mask colour, both sizes, the icon.
#include <gtest/gtest.h>

#include "framework/portrait_image_lists.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"

namespace {

// Draws a 32x32 bitmap, teal with a red square covering pixels 8 to 23 each way, loads it as a
// portrait, adds the program icon, and checks the indices, the sizes and which pixels came out
// transparent.
TEST(PortraitImageListsTest, MaskColourBecomesTransparentAndEveryImageIsInBothLists) {
    testing_support::TempDir dir;
    QImage portrait(32, 32, QImage::Format_RGB32);
    portrait.fill(qRgb(0, 128, 128));
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x) portrait.setPixel(x, y, qRgb(200, 50, 50));
    ASSERT_TRUE(portrait.save(QString::fromStdString(dir.File("3_0.bmp"))));

    PortraitImageLists lists;
    EXPECT_EQ(lists.AddFile(dir.File("3_0.bmp")), 0);
    // 4_0.bmp was never written. The failed add must not use up an index, so the icon below still
    // gets 1.
    EXPECT_EQ(lists.AddFile(dir.File("4_0.bmp")), -1);
    EXPECT_EQ(lists.AddIcon(), 1);
    EXPECT_EQ(lists.Count(), 2);
    // Pixel (0, 0) lies in the teal border, (16, 16) in the red square.
    EXPECT_EQ(qAlpha(lists.Large(0).pixel(0, 0)), 0);
    EXPECT_EQ(lists.Large(0).pixel(16, 16), qRgb(200, 50, 50));
    EXPECT_EQ(lists.Small(0).size(), QSize(16, 16));
    EXPECT_EQ(lists.Small(1).size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(lists.Large(1).pixel(16, 16)), 255);  // the icon's own picture
    testing_support::SaveScreenshot(lists.Large(1).scaled(128, 128), "portrait_program_icon");
}

}  // namespace
