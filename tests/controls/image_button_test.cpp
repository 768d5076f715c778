/*
 * Runs the image button as a live widget, reading its look from grabbed pixels and its behaviour
 * from signals and counting callbacks. Most tests build a small dialog whose other buttons give
 * the focus and the mouse somewhere else to be, then send events and compare. Opened addresses,
 * sounds and menu commands end in recorders or lambdas, so a test sees them without any outside
 * effect. Pixel positions follow from the fixed button and icon sizes and change with them.
 */
#include "controls/image_button.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "controls/owner_draw_menu.h"
#include "controls/owner_draw_menu_view.h"
#include "support/ui_harness.h"
#include "support/url_recorder.h"
#include "tests/controls/menu_template_bytes.h"
#include "tests/controls/ui_pixels.h"

namespace {

using platform::Rgb;
using testing_support::PixelAt;
using testing_support::SaveScreenshot;
using testing_support::Sys;

// A 16 x 16 suit-like icon: a red diamond on clear.
QPixmap DiamondIcon() {
    // The format needs alpha so that the button's background shows round the diamond. The painter
    // does not smooth edges by default, so each drawn pixel is exactly (220, 0, 0) and can be
    // compared for equality.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 0, 0));
    painter.drawPolygon(QPolygon({QPoint(8, 1), QPoint(14, 8), QPoint(8, 15), QPoint(2, 8)}));
    return QPixmap::fromImage(image);
}

// A dialog with three tab stops, the image button in the middle.
struct ButtonDialog {
    QDialog dialog;
    // The buttons are created in tab order: Qt chains the children of a window as they are made,
    // and the focus tests expect the last button to follow the image button. The dialog owns all
    // three.
    QPushButton* first = new QPushButton("first", &dialog);
    CImageButton* button = new CImageButton(&dialog);
    QPushButton* last = new QPushButton("last", &dialog);

    ButtonDialog() {
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(button), static_cast<QWidget*>(last)})
            layout->addWidget(w);
        // The fixed size puts the far corner at (39, 29) and the centred icon at (12, 7), so the
        // button's pixel (20, 15) is the icon's (8, 8).
        button->setFixedSize(40, 30);
        button->SetIcon(DiamondIcon());
        dialog.show();
        // Only an active window gives its widgets the keyboard focus, which the tests check with
        // hasFocus().
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(dialog.isActiveWindow());
    }
};

TEST(ImageButtonTest, FlatButtonOnlyChangesItsBackgroundUnderTheMouse) {
    ButtonDialog d;
    d.button->SetColor(IMGBTN_COLOR_BK_NORMAL, Rgb(255, 255, 255));
    d.button->SetColor(IMGBTN_COLOR_BK_ACTIVE, Rgb(255, 255, 255));
    d.button->OffsetColor(IMGBTN_COLOR_BK_ACTIVE, -255);  // as the face picker makes it black
    int hoverSounds = 0;
    d.button->SetHoverSound([&] { ++hoverSounds; });
    // The focus stays off the button, so that the two pictures differ by the mouse alone.
    d.first->setFocus();

    const QImage normal = SaveScreenshot(*d.button, "image_button_flat_normal");
    // Two moves, so the count of one sound below shows that it plays on entry and not on each
    // move.
    QTest::mouseMove(d.button, QPoint(5, 5));
    QTest::mouseMove(d.button, QPoint(6, 5));
    ASSERT_TRUE(d.button->IsHovered());
    const QImage hovered = SaveScreenshot(*d.button, "image_button_flat_hover");
    EXPECT_EQ(hoverSounds, 1);

    for (QPoint p : {QPoint(0, 0), QPoint(39, 29), QPoint(1, 28)}) {  // no edge anywhere
        EXPECT_EQ(PixelAt(normal, p.x(), p.y()), Rgb(255, 255, 255));
        EXPECT_EQ(PixelAt(hovered, p.x(), p.y()), Rgb(0, 0, 0));
    }
    // The icon, centred, in both states.
    EXPECT_EQ(PixelAt(normal, 20, 15), Rgb(220, 0, 0));
    EXPECT_EQ(PixelAt(hovered, 20, 15), Rgb(220, 0, 0));

    QTest::mouseMove(d.first);
    EXPECT_FALSE(d.button->IsHovered());
}

TEST(ImageButtonTest, ClassicDefaultButtonHasTheBlackFrameAndTheFocusRectangleOnlyWithFocus) {
    ButtonDialog d;
    // The button is flat unless told otherwise, and a flat one draws no edge.
    d.button->SetFlat(false);
    d.button->setDefault(true);
    d.first->setFocus();
    const QImage unfocused = SaveScreenshot(*d.button, "image_button_classic_default");
    // The black frame takes the outermost pixel on each side and pushes the 3-D edge in by one,
    // from (0, 0) to (1, 1) and from (39, 29) to (38, 28).
    EXPECT_EQ(PixelAt(unfocused, 0, 0), Rgb(0, 0, 0));
    EXPECT_EQ(PixelAt(unfocused, 39, 29), Rgb(0, 0, 0));
    EXPECT_EQ(PixelAt(unfocused, 1, 1), Sys(platform::COLOR_BTNHIGHLIGHT));  // the 3-D edge inside
    EXPECT_EQ(PixelAt(unfocused, 38, 28), Sys(platform::COLOR_3DDKSHADOW));
    // Where the focus rectangle goes (frame 1 + 3 pixels in): the face colour only.
    EXPECT_EQ(PixelAt(unfocused, 4, 10), Sys(platform::COLOR_BTNFACE));
    EXPECT_EQ(PixelAt(unfocused, 4, 11), Sys(platform::COLOR_BTNFACE));

    d.button->setFocus();
    const QImage focused = SaveScreenshot(*d.button, "image_button_classic_focus");
    const bool dotted = PixelAt(focused, 4, 10) != PixelAt(focused, 4, 11);
    EXPECT_TRUE(dotted);  // every other pixel inverted
    // Which of the two neighbours is inverted is left open; it is enough that one of them is not
    // the face colour.
    EXPECT_NE(PixelAt(focused, 4, 10) == Sys(platform::COLOR_BTNFACE) ? PixelAt(focused, 4, 11) : PixelAt(focused, 4, 10),
              Sys(platform::COLOR_BTNFACE));

    // Takes the focus so that the image button is neither default nor focused. Declared after the
    // dialog, it is destroyed first and is gone from the dialog before that deletes its children.
    QPushButton plain("plain", &d.dialog);
    plain.show();
    plain.setFocus();
    d.button->setDefault(false);
    const QImage neither = d.button->grab().toImage();
    EXPECT_EQ(PixelAt(neither, 0, 0), Sys(platform::COLOR_BTNHIGHLIGHT));  // no black frame
}

TEST(ImageButtonTest, PressedClassicButtonsSinkAndMoveTheirImage) {
    QWidget row;
    row.resize(4 * 84 + 4, 40);
    const char* captions[] = {"黑桃", "红心", "梅花", "方块"};
    std::vector<CImageButton*> buttons;
    for (int i = 0; i < 4; ++i) {
        auto* button = new CImageButton(&row);
        button->setText(QString::fromUtf8(captions[i]));
        button->SetIcon(DiamondIcon());
        // Only the fourth button is flat; the first three show the classic look raised, pressed
        // and disabled.
        button->SetFlat(i == 3);
        button->setGeometry(4 + 84 * i, 4, 80, 32);
        buttons.push_back(button);
    }
    // Set by code and not by the mouse, so the button stays pressed for all the grabs below.
    buttons[1]->setDown(true);
    buttons[2]->setEnabled(false);
    row.show();
    testing_support::SaveScreenshot(row, "image_button_states");

    const QImage up = buttons[0]->grab().toImage();
    const QImage down = buttons[1]->grab().toImage();
    EXPECT_EQ(PixelAt(up, 0, 0), Sys(platform::COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(PixelAt(down, 0, 0), Sys(platform::COLOR_BTNSHADOW));  // framed, no 3-D edge
    // The icon stands at the left margin, centred (its row 8 at y 16), and moves by (1, 1).
    const QImage icon = DiamondIcon().toImage();
    // Finds the first drawn column of the icon's row 8, so the test need not assume how the
    // polygon was rasterised. With the left margin of 3, red starts at 3 + tip; one pixel to the
    // left it must not be red.
    int tip = 0;
    while (qAlpha(icon.pixel(tip, 8)) == 0) ++tip;
    EXPECT_EQ(PixelAt(up, 3 + tip, 16), Rgb(220, 0, 0));
    EXPECT_NE(PixelAt(up, 2 + tip, 16), Rgb(220, 0, 0));
    EXPECT_NE(PixelAt(down, 3 + tip, 17), Rgb(220, 0, 0));
    EXPECT_EQ(PixelAt(down, 4 + tip, 17), Rgb(220, 0, 0));
    EXPECT_EQ(buttons[1]->SetPressedStyle(2), IMGBTN_ERR_PRESSED_STYLE);
    EXPECT_EQ(PixelAt(buttons[1]->grab().toImage(), 4 + tip, 17), Rgb(220, 0, 0));  // the offset is kept
    EXPECT_EQ(buttons[1]->SetPressedStyle(IMGBTN_PRESS_DOWN), IMGBTN_OK);
    // Moving straight down brings the tip back to column 3 + tip and its row from 16 to 18.
    EXPECT_EQ(PixelAt(buttons[1]->grab().toImage(), 3 + tip, 18), Rgb(220, 0, 0));  // (0, 2)
}

TEST(ImageButtonTest, ADoubleClickCountsAsTwoClicks) {
    ButtonDialog d;
    QSignalSpy clicks(d.button, &QAbstractButton::clicked);
    int sounds = 0;
    d.button->SetClickSound([&] { ++sounds; });
    QTest::mouseClick(d.button, Qt::LeftButton);
    QTest::mouseDClick(d.button, Qt::LeftButton);  // the platform's second press of a double click
    // The double click counts as a press, and this release completes the second click.
    QTest::mouseRelease(d.button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(sounds, 2);
    EXPECT_TRUE(d.button->hasFocus());  // a click takes the focus
}

TEST(ImageButtonTest, DisablingMovesTheFocusToTheNextTabStopEvenWithoutIt) {
    ButtonDialog d;
    d.first->setFocus();
    ASSERT_TRUE(d.first->hasFocus());
    // The focus was on the first button, yet it goes to the tab stop after the disabled one.
    d.button->setEnabled(false);
    EXPECT_TRUE(d.last->hasFocus());

    // A disabled widget cannot take the focus, so the button is enabled again before the second
    // case.
    d.button->setEnabled(true);
    d.button->setFocus();
    d.button->setEnabled(false);
    EXPECT_TRUE(d.last->hasFocus());
    SaveScreenshot(*d.button, "image_button_disabled");
}

TEST(ImageButtonTest, GreyOutIconShowsUntilTheMouseComesAndIdsComeFromTheOwner) {
    ButtonDialog d;
    // An empty pixmap is the lookup's way of saying that it has no such icon.
    d.button->SetIconLookup([](unsigned id) { return id == 279 ? DiamondIcon() : QPixmap(); });
    EXPECT_EQ(d.button->SetIconById(279, IMGBTN_ICON_GRAY), IMGBTN_OK);
    d.first->setFocus();
    const QImage out = SaveScreenshot(*d.button, "image_button_grey_out_icon");
    // 0.299 x 220 = 65.78, which the conversion to int cuts to 65.
    const int grey = 0.299 * 220;  // trunc
    EXPECT_EQ(PixelAt(out, 20, 15), Rgb(grey, grey, grey));
    QTest::mouseMove(d.button, QPoint(5, 5));
    QTest::mouseMove(d.button, QPoint(6, 6));
    EXPECT_EQ(PixelAt(d.button->grab().toImage(), 20, 15), Rgb(220, 0, 0));

    EXPECT_EQ(d.button->SetIconById(500, 0), IMGBTN_ERR_ICON);  // the owner has no icon 500
    // A failed lookup leaves no icon behind, so the centre shows the background. It is the active
    // one because the mouse is still over the button.
    EXPECT_EQ(PixelAt(d.button->grab().toImage(), 20, 15), d.button->GetColor(IMGBTN_COLOR_BK_ACTIVE));
}

TEST(ImageButtonTest, OnlyWebAddressesOpen) {
    // Takes over every scheme tried below, so that an address let through by mistake would be
    // recorded and show up in the comparison.
    testing_support::UrlRecorder recorder({"http", "https", "file", "ftp", "javascript", "mailto"});
    ButtonDialog d;
    for (const char* url : {"https://example.test/a?b=1", "HTTP://example.test/", "file:///etc/passwd", "ftp://host/x",
                            "javascript:alert(1)", "mailto:a@example.test", "example.test"}) {
        d.button->SetUrl(url);
        QTest::mouseClick(d.button, Qt::LeftButton);
    }
    // Only the two web addresses arrive, in click order. The scheme typed in capitals comes out in
    // lower case because QUrl normalises it.
    EXPECT_EQ(recorder.opened, (QStringList{"https://example.test/a?b=1", "http://example.test/"}));

    // The text is 20 + 300 = 320 characters long. The temporary string is gone after this
    // statement, so the click can only use what the button has copied.
    d.button->SetUrl(("http://example.test/" + std::string(300, 'x')).c_str());
    QTest::mouseClick(d.button, Qt::LeftButton);
    EXPECT_EQ(recorder.opened.back().size(), 259);  // at most 259 bytes are kept
}

TEST(ImageButtonTest, TooltipsShowOutsideTextAsTyped) {
    ButtonDialog d;
    d.button->SetTooltipText(nullptr);
    EXPECT_TRUE(d.button->toolTip().isEmpty());
    const QString remark = QString::fromUtf8("<b>大笑</b> & <img src=x>");
    d.button->SetTooltipText(remark.toUtf8().constData(), true);
    // The tooltip is read back the way Qt would show it. The text comes out as typed only if its
    // markup characters were escaped.
    QTextDocument shown;
    shown.setHtml(d.button->toolTip());  // Qt reads tooltips as rich text
    EXPECT_EQ(shown.toPlainText(), remark);
    // An inactive tooltip also clears the one set before.
    d.button->SetTooltipText("later", false);  // not active: no tooltip
    EXPECT_TRUE(d.button->toolTip().isEmpty());
}

TEST(ImageButtonTest, TheDropDownMenuCommandGoesToTheMenuOwner) {
    ButtonDialog d;
    auto menu = std::make_unique<COwnerDrawMenu>(MenuFontTextWidth());
    ASSERT_TRUE(menu->LoadMenu(testing_support::PlayerListMenuBytes()));
    std::vector<unsigned> commands;
    int opened = 0;
    // The first callback receives the chosen command, the second runs with the menu as it opens.
    // The menu itself moves into the button, so the local pointer is empty afterwards.
    d.button->SetMenu(std::move(menu), [&](unsigned command) { commands.push_back(command); },
                      [&](COwnerDrawMenu& dropDown) { opened += dropDown.GetMenuItemCount(); });
    // Once the menu is up: down twice past the separator to "详细信息", then Enter.
    QTimer::singleShot(0, [] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) QTest::keyClick(popup, key);
    });
    // The click does not return until the popup has closed, which is why the keys were queued on a
    // timer beforehand.
    QTest::mouseClick(d.button, Qt::LeftButton);
    // Adding up the item count also shows that the callback ran once: a second run would give 22.
    EXPECT_EQ(opened, 11);
    EXPECT_TRUE(commands.empty());  // posted, not yet delivered
    // Delivers the posted command, which reaches the owner only after the menu and the click are
    // finished.
    QCoreApplication::processEvents();
    EXPECT_EQ(commands, (std::vector<unsigned>{1901}));
    EXPECT_FALSE(d.button->isDown());
}

}  // namespace

