/*
 * Checks colour lookup by system index and the GDI-style line and rectangle helpers against exact
 * values. The colour test works on the shared SystemColors::Current(), laying an override over a
 * palette and undoing both before it ends. The drawing tests paint on a small white image and
 * compare it, turned into rows of characters, with a drawn pattern. Each painter lives in an inner
 * block, so it has ended before the image is read.
 */
#include "platform/ui/system_colors.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "platform/ui/gdi_draw.h"

namespace {

using platform::SystemColors;

TEST(SystemColorsTest, EachIndexReadsItsPaletteRoleAndOverridesWin) {
    EXPECT_EQ(platform::PaletteSourceOf(platform::COLOR_3DFACE)->role, QPalette::Button);
    EXPECT_EQ(platform::PaletteSourceOf(platform::COLOR_MENU)->role, QPalette::Window);
    EXPECT_EQ(platform::PaletteSourceOf(platform::COLOR_GRAYTEXT)->group, QPalette::Disabled);
    EXPECT_FALSE(platform::PaletteSourceOf(25));  // no colour has that index

    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(200, 100, 0));
    SystemColors& colours = SystemColors::Current();
    colours.SetPalette(palette);
    EXPECT_EQ(platform::GetSysColor(platform::COLOR_BTNFACE), platform::Rgb(1, 2, 3));
    EXPECT_EQ(platform::GetSysColor(platform::COLOR_HIGHLIGHT), platform::Rgb(200, 100, 0));
    EXPECT_EQ(platform::GetSysColor(25), 0u);
    colours.Override(platform::COLOR_BTNFACE, 0x123456);
    // The override was set as COLOR_BTNFACE and is read as COLOR_3DFACE: both name one index.
    EXPECT_EQ(platform::GetSysColor(platform::COLOR_3DFACE), 0x123456u);
    colours.ClearOverrides();
    // The shared object outlives this test, so later tests would otherwise see these colours.
    colours.UseApplicationPalette();
    EXPECT_NE(platform::GetSysColor(platform::COLOR_BTNFACE), platform::Rgb(1, 2, 3));
}

// The canvas as rows of characters: '.' background, '#' the drawn colour.
std::vector<std::string> Rows(const QImage& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // A colour other than the three expected ones becomes '?', so a blended edge fails the
            // comparison.
            row += p == qRgb(255, 255, 255) ? '.' : p == qRgb(0, 0, 0) ? '#' : p == qRgb(255, 0, 0) ? 'r' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(GdiDrawTest, LinesStopBeforeTheirEndAndThe3dRectGivesCornersToTheBottomRight) {
    QImage canvas(6, 5, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        // The first segment starts at (0,4) and paints it. The last one ends at (5,0), which stays
        // white, hence "#####." in the top row.
        platform::Polyline(painter, {{0, 4}, {0, 0}, {5, 0}}, Qt::black);  // up, then right
        platform::Polyline(painter, {{2, 2}, {2, 2}}, Qt::red);              // no length: nothing
    }
    EXPECT_EQ(Rows(canvas), (std::vector<std::string>{"#####.", "#.....", "#.....", "#.....", "#....."}));

    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        platform::Draw3dRect(painter, QRect(0, 0, 6, 5), Qt::red, Qt::black);
    }
    EXPECT_EQ(Rows(canvas), (std::vector<std::string>{"rrrrr#", "r....#", "r....#", "r....#", "######"}));
}

TEST(GdiDrawTest, TheFocusRectangleInvertsEveryOtherEdgePixel) {
    QImage canvas(5, 4, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        // Inverting white gives black. The pixels hit are the edge pixels whose x + y is even,
        // such as (0,0), (4,2) and (1,3).
        platform::DrawFocusRect(painter, canvas.rect());
    }
    EXPECT_EQ(Rows(canvas), (std::vector<std::string>{"#.#.#", ".....", "#...#", ".#.#."}));
}

}  // namespace
