/*
 * Pins the colour layout, with red in the low byte and blue in the third, and the mapping from
 * requested face names to font families. The font checks depend on the families installed on the
 * machine that runs them.
 */
#include <QFontInfo>

#include <gtest/gtest.h>

#include "platform/ui/color.h"
#include "platform/ui/font_faces.h"

namespace {

TEST(ColorRefTest, RedSitsInTheLowByteBothWays) {
    static_assert(platform::Rgb(255, 0, 0) == 0x0000FF);
    static_assert(platform::Rgb(0, 0, 255) == 0xFF0000);
    EXPECT_EQ(platform::ToQColor(0x00FFFF00), QColor(0, 255, 255));  // cyan
    // 8421504 is 0x808080, so each channel is 128.
    EXPECT_EQ(platform::ToQColor(8421504), QColor(128, 128, 128));
    EXPECT_EQ(platform::FromQColor(QColor(1, 2, 3)), 0x030201u);
    EXPECT_EQ(platform::ToQColor(0xFF123456), QColor(0x56, 0x34, 0x12));  // the top byte is not colour
}

TEST(FontFacesTest, ChineseFaceNamesResolveToInstalledFamilies) {
    struct Case {
        const char* face;
        const char* family;
    };
    for (const Case& c : {Case{"宋体", "WenQuanYi Micro Hei"}, Case{"楷体_GB2312", "AR PL UKai CN"},
                          Case{"Tahoma", "Tahoma"}}) {
        SCOPED_TRACE(c.face);
        EXPECT_EQ(platform::ResolveFaceName(QString::fromUtf8(c.face)), QString::fromUtf8(c.family));
    }
    // The aliased faces are really there: a missing font would show boxes in place of Chinese.
    for (const char* face : {"宋体", "楷体_GB2312"}) {
        SCOPED_TRACE(face);
        const QFont font = platform::MakeFont(QString::fromUtf8(face), 12);
        // exactMatch is false when Qt had to substitute another font, which the name comparison
        // above cannot detect.
        EXPECT_TRUE(QFontInfo(font).exactMatch()) << QFontInfo(font).family().toStdString();
    }
}

TEST(FontFacesTest, MakeFontTakesPixelHeightAndWeight) {
    const QFont font = platform::MakeFont(QStringLiteral("宋体"), 16, 700, true, true);
    EXPECT_EQ(font.pixelSize(), 16);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    // A height of 0 is raised to 1, because QFont does not accept a pixel size of zero or less.
    EXPECT_EQ(platform::MakeFont(QStringLiteral("宋体"), 0).pixelSize(), 1);
}

}  // namespace
