/*
 * Shows a menu on screen through OwnerDrawMenuView and checks pixels, item sizes and the command a
 * user's keys choose. The fixture loads the player list's resource, takes its single pop-up and
 * prepares its items; a view built on that pop-up then provides the QMenu that the tests open,
 * photograph and measure. Expected colours come from the system colour table, which the tests may
 * override, so the overrides must be undone before another test runs. Tracking tests queue their
 * key presses first, because Track returns once the menu has closed.
 */
#include "controls/owner_draw_menu_view.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "controls/menu_item_painter.h"
#include "platform/ui/font_faces.h"
#include "support/ui_harness.h"
#include "tests/controls/menu_template_bytes.h"
#include "tests/controls/ui_pixels.h"

namespace {

using platform::Rgb;
using testing_support::PixelAt;
using testing_support::Sys;

// A 16 x 16 portrait: a face-coloured disc with dark eyes on blue.
MenuImageList Portrait() {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(QColor(40, 90, 200));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(250, 210, 160));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(2, 1, 12, 14));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRect(5, 5, 2, 2));
    painter.drawEllipse(QRect(9, 5, 2, 2));
    // Painting is finished before the pixels are read. They are then copied row by row, left to
    // right.
    painter.end();
    MenuIcon icon{16, 16, {}};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) icon.argb.push_back(image.pixel(x, y));
    MenuImageList list;
    list.iconWidth = list.iconHeight = 16;
    list.images = {icon};
    return list;
}

// Menu 130 as the player list makes it ready: the name with the portrait, the cells, the
// default item bold, calling the player disabled, the card view allowed (checked).
class PlayerMenu : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(resource.LoadMenu(testing_support::PlayerListMenuBytes()));
        // The resource's top level holds one pop-up, and that is the menu to show. The pointer is
        // borrowed from resource, which must outlive its use and is therefore a member as well.
        menu = resource.GetSubMenu(0);
        const MenuImageList portrait = Portrait();
        ASSERT_TRUE(menu->ModifyItemA(std::string_view("玩家甲"), 1900, &portrait, 0));
        menu->SetItemText(1902, "级别：三级", MF_BYCOMMAND);
        menu->SetItemText(1903, "积分：120分", MF_BYCOMMAND);
        menu->SetItemText(1904, "银子：3500两", MF_BYCOMMAND);
        menu->EnableMenuItem(1905, MF_GRAYED);
        menu->CheckMenuItem(32782, MF_CHECKED);
        menu->SetDefaultItemId(1901);
    }
    // The colour table is shared by the whole process, so an override left behind would change the
    // look that later tests expect.
    void TearDown() override { platform::SystemColors::Current().ClearOverrides(); }

    // Shown, with the portrait item (position 0) selected.
    QImage Shown(OwnerDrawMenuView& view, const std::string& screenshot) {
        QMenu& shown = view.Popup(QPoint(100, 100));
        shown.setActiveAction(shown.actions().at(0));
        // Lets the pending show and paint events run, so that the screenshot holds the menu with
        // its selection drawn.
        QCoreApplication::processEvents();
        return testing_support::SaveScreenshot(shown, screenshot);
    }

    COwnerDrawMenu resource{MenuFontTextWidth()};
    COwnerDrawMenu* menu = nullptr;
};

TEST_F(PlayerMenu, ClassicLookWhenFaceAndMenuColoursAreEqual) {
    ASSERT_EQ(CurrentMenuLook(), MenuLook::Classic);
    OwnerDrawMenuView view(*menu);
    const QImage shot = Shown(view, "menu130_classic");
    QMenu& shown = view.Menu();
    const QRect portraitItem = shown.actionGeometry(shown.actions().at(0));
    // Actions are numbered like the menu positions, separators included: 0 is the name, 2 the
    // details, 8 the checked card view and 10 the call item.
    const QRect detailsItem = shown.actionGeometry(shown.actions().at(2));
    EXPECT_EQ(portraitItem.height(), 19);  // the menu bar height: icons are 15 high
    EXPECT_EQ(detailsItem.height(), 19);
    EXPECT_EQ(shown.actionGeometry(shown.actions().at(1)).height(), 9);  // a separator

    // Selected with an image: the highlight starts right of the icon column (16 + 5).
    const int y = portraitItem.center().y();
    EXPECT_EQ(PixelAt(shot, portraitItem.left() + 21, y), Sys(platform::COLOR_HIGHLIGHT));
    EXPECT_EQ(PixelAt(shot, portraitItem.left() + 10, portraitItem.top()), Sys(platform::COLOR_BTNHIGHLIGHT));  // raised box
    EXPECT_EQ(PixelAt(shot, portraitItem.left() + 19, portraitItem.top() + 10), Sys(platform::COLOR_BTNSHADOW));
    // The portrait is drawn 2 pixels in from the item's left and top. Its pixel (7, 8) lies on the
    // disc, below and between the eyes, so the face colour must show there.
    EXPECT_EQ(PixelAt(shot, portraitItem.left() + 2 + 7, portraitItem.top() + 2 + 8), Rgb(250, 210, 160));
    // Not selected: the face colour all along.
    EXPECT_EQ(PixelAt(shot, detailsItem.right() - 2, detailsItem.center().y()), Sys(platform::COLOR_3DFACE));
    // The checked item's tick: its box is 3-D light, the tick in the menu text colour.
    const QRect checkedItem = shown.actionGeometry(shown.actions().at(8));
    EXPECT_EQ(PixelAt(shot, checkedItem.left() + 2, checkedItem.top() + 2), Sys(platform::COLOR_3DLIGHT));
    // With the tick's origin 4 pixels in, its first column covers rows 2 to 4 below that origin,
    // so row 3 is the middle of the stroke.
    EXPECT_EQ(PixelAt(shot, checkedItem.left() + 4, checkedItem.top() + 4 + 3), Sys(platform::COLOR_MENUTEXT));
}

TEST_F(PlayerMenu, FlatLookOnceTheMenuColourDiffers) {
    testing_support::SystemColourScope colours;
    // White differs from the face colour, and that difference is what selects the flat look.
    colours.Set(platform::COLOR_MENU, Rgb(255, 255, 255));
    ASSERT_EQ(CurrentMenuLook(), MenuLook::Flat);
    OwnerDrawMenuView view(*menu);
    const QImage shot = Shown(view, "menu130_flat");
    QMenu& shown = view.Menu();
    const QRect portraitItem = shown.actionGeometry(shown.actions().at(0));
    const QRect detailsItem = shown.actionGeometry(shown.actions().at(2));
    const FlatMenuColors flat = FlatMenuColorsOf(Sys(platform::COLOR_3DFACE), Rgb(255, 255, 255),
                                                 Sys(platform::COLOR_HIGHLIGHT), 0x808080);
    EXPECT_EQ(PixelAt(shot, detailsItem.left() + 3, detailsItem.center().y()), flat.gutter);
    // 40 pixels in is past the gutter, and one pixel below the item's top keeps clear of the text.
    EXPECT_EQ(PixelAt(shot, detailsItem.left() + 40, detailsItem.top() + 1), Rgb(255, 255, 255));
    EXPECT_EQ(PixelAt(shot, portraitItem.right() - 2, portraitItem.center().y()), flat.selection);
    EXPECT_EQ(PixelAt(shot, portraitItem.left(), portraitItem.top()), Sys(platform::COLOR_HIGHLIGHT));  // its frame
    // The look is chosen at each painting: back to classic without repainting anything else.
    colours.Set(platform::COLOR_MENU, Sys(platform::COLOR_3DFACE));
    // grab() paints the menu again, and the details item is not selected, so its left side shows
    // the plain face colour where the gutter was.
    EXPECT_EQ(PixelAt(shown.grab().toImage(), detailsItem.left() + 3, detailsItem.center().y()),
              Sys(platform::COLOR_3DFACE));
}

TEST_F(PlayerMenu, TheDefaultItemIsBoldAndWiderThanItsPlainText) {
    const QSize details = MeasureMenuItem(*menu, 2);
    const QSize disabledItem = MeasureMenuItem(*menu, 10);
    const int plainWidth = QFontMetrics(platform::DefaultGuiFont()).horizontalAdvance(QString::fromUtf8("详细信息"));
    // The width is taken with the plain font even though this item is drawn bold: the text, two
    // 16-pixel icon widths and one pixel.
    EXPECT_EQ(details.width(), plainWidth + 2 * 16 + 1);
    EXPECT_EQ(disabledItem.height(), 19);
    // Painted bold: more ink than the same text in the plain font.
    const auto ink = [&](int position) {
        QImage image(200, 19, QImage::Format_RGB32);
        QPainter painter(&image);
        PaintMenuItem(painter, image.rect(), *menu, position, false);
        painter.end();
        int dark = 0;
        // Counting starts at x = 25 to leave out the icon column, and grey levels below 100 count
        // as ink.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 25; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 100;
        return dark;
    };
    const int bold = ink(2);
    // Command 1901 stops being the default, so position 2 is now painted plain and the second
    // count compares the same text in the other weight.
    menu->SetDefaultItemId(0);
    EXPECT_GT(bold, ink(2));
}

TEST_F(PlayerMenu, TrackAnswersTheChosenCommandOrNothing) {
    OwnerDrawMenuView view(*menu);
    // Queued before Track is called, and run by the event loop that Track keeps going while the
    // menu is open.
    QTimer::singleShot(0, [] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        // The first Down selects the name at position 0, the next two skip the separators to
        // positions 2 and 4, and Return chooses position 4, command 1902.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) QTest::keyClick(popup, key);
    });
    EXPECT_EQ(view.Track(QPoint(50, 50), TPM_RIGHTBUTTON), 1902u);  // past two separators
    QTimer::singleShot(0, [] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, Qt::Key_Escape);
    });
    // Escape closes the menu without a choice, which Track reports as 0.
    EXPECT_EQ(view.Track(QPoint(300, 50), TPM_RIGHTALIGN), 0u);
    EXPECT_LE(view.Menu().geometry().right(), 300);  // right-aligned at the point
}

TEST(OwnerDrawMenuViewTest, TopLevelItemsStayPlain) {
    COwnerDrawMenu resource(MenuFontTextWidth());
    ASSERT_TRUE(resource.LoadMenu(testing_support::PlayerListMenuBytes()));
    OwnerDrawMenuView view(resource);
    QMenu& top = view.Popup(QPoint(10, 10));
    QCoreApplication::processEvents();
    ASSERT_EQ(top.actions().size(), 1);
    // MeasureMenuItem gives the owner-drawn size, so a different size shows that the top-level
    // entry was not laid out by it.
    EXPECT_NE(top.actionGeometry(top.actions().at(0)).size(), MeasureMenuItem(resource, 0));  // the base style's item
    EXPECT_EQ(top.actions().at(0)->menu()->actions().size(), 11);
    top.close();
}

}  // namespace
