/*
 * Checks that templates measured in dialog units become Qt widgets with the right place, id, text
 * and style. Unit conversion is tested on its own with explicit base units. The builder tests then
 * share the kDialog table and differ in what receives it: a fresh dialog, a pane whose owner makes
 * one control itself, and a pane that is already on screen.
 */
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <array>

#include <gtest/gtest.h>

#include "platform/ui/dialog_builder.h"
#include "platform/ui/dialog_template.h"

namespace {

using platform::ControlKind;
using platform::DialogControl;
using platform::DialogRect;
using platform::DialogTemplate;

// Both edges are converted, x by base/4 and y by base/8, and the size is the difference between
// the rounded edges, so controls that touch in units also touch in pixels. With base 6, x 47 gives
// 70.5 and rounds to 71, while the right edge 94 gives 141. The width is therefore 70, although 47
// units converted alone would give 71.
TEST(DialogUnitsTest, ConvertEdgesWithTheRoundingOfMapDialogRect) {
    const struct {
        DialogRect units;
        platform::DialogBaseUnits base;
        DialogRect pixels;
    } cases[] = {
        {{0, 0, 4, 8}, {6, 12}, {0, 0, 6, 12}},     // one base unit each way
        {{1, 1, 1, 1}, {6, 12}, {2, 2, 1, 1}},      // 1.5 rounds up, and so does 3.0 - 1.5
        {{47, 20, 47, 20}, {6, 12}, {71, 30, 70, 30}},
        {{10, 10, 10, 10}, {7, 13}, {18, 16, 17, 17}},  // another font's units
        {{-3, -1, 3, 1}, {6, 12}, {-5, -2, 5, 2}},  // halves round away from zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.units.x << "," << c.units.y << " " << c.units.width << "x"
                                        << c.units.height);
        EXPECT_EQ(platform::DialogToPixels(c.units, c.base), c.pixels);
    }
}

// Id 4 is left out on purpose, so that a failed lookup can be tested, and the group box has id -1,
// so it is looked for by type.
constexpr std::array kControls{
    DialogControl{1, ControlKind::PushButton, {10, 60, 40, 14}, platform::kControlDefault, "确定"},
    DialogControl{2, ControlKind::PushButton, {60, 60, 40, 14}, platform::kControlHidden, "取消"},
    DialogControl{3, ControlKind::CheckBox, {10, 10, 80, 10}, platform::kControlDisabled, "打牌时保持安静"},
    DialogControl{-1, ControlKind::GroupBox, {4, 4, 120, 50}, 0, "打牌设置"},
    DialogControl{5, ControlKind::Static, {10, 24, 60, 20}, platform::kControlCentered, "请求\r\n看牌"},
    DialogControl{6, ControlKind::Picture, {80, 24, 22, 22}, 0, ""},
    DialogControl{7, ControlKind::Edit, {10, 40, 60, 12}, platform::kControlReadOnly, "x"},
    DialogControl{8, ControlKind::Edit, {10, 40, 60, 24}, platform::kControlMultiLine, ""},
    DialogControl{9, ControlKind::ListView, {0, 0, 50, 50}, 0, ""},
};
constexpr DialogTemplate kDialog{900, "设置", 130, 80, platform::kDialogCaption, kControls};

TEST(DialogBuilderTest, MakesEachKindWithItsIdPlaceTextAndStyle) {
    QDialog dialog;
    platform::BuildDialog(dialog, kDialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("设置"));
    // With a base of 6 by 12, both directions scale by 1.5: 130 by 80 units become 195 by 120
    // pixels.
    EXPECT_EQ(dialog.size(), QSize(195, 120));
    EXPECT_EQ(platform::DialogTemplateOf(dialog), 900);

    auto* ok = platform::FindControl<QPushButton>(dialog, 1);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("确定"));
    EXPECT_TRUE(ok->isDefault());
    // The edges 10 and 50 become 15 and 75, and 60 and 74 become 90 and 111, which leaves 60 by
    // 21.
    EXPECT_EQ(ok->geometry(), QRect(15, 90, 60, 21));
    EXPECT_EQ(platform::ControlId(*ok), 1);
    EXPECT_EQ(platform::DialogTemplateOf(*ok), 900);
    EXPECT_EQ(ok->font().family(), QStringLiteral("WenQuanYi Micro Hei"));

    // isVisible is true only once the parents are shown too, so the dialog has to be shown before
    // these checks.
    dialog.show();
    EXPECT_TRUE(ok->isVisible());
    EXPECT_FALSE(platform::FindControl<QPushButton>(dialog, 2)->isVisible());
    EXPECT_FALSE(platform::FindControl<QCheckBox>(dialog, 3)->isEnabled());
    // The template's CR LF reaches the label as a single line feed.
    EXPECT_EQ(platform::FindControl<QLabel>(dialog, 5)->text(), QStringLiteral("请求\n看牌"));
    EXPECT_TRUE(platform::FindControl<QLabel>(dialog, 5)->alignment() & Qt::AlignHCenter);
    EXPECT_NE(platform::FindControl<QLabel>(dialog, 6), nullptr);
    EXPECT_TRUE(platform::FindControl<QLineEdit>(dialog, 7)->isReadOnly());
    EXPECT_NE(platform::FindControl<QPlainTextEdit>(dialog, 8), nullptr);
    EXPECT_NE(platform::FindControl<QTreeWidget>(dialog, 9), nullptr);
    EXPECT_EQ(dialog.findChildren<QGroupBox*>().size(), 1);
    EXPECT_EQ(platform::FindControl(dialog, 4), nullptr);
}

TEST(DialogBuilderTest, TheOwnerMakesTheControlsItHasClassesFor) {
    QWidget pane;
    QWidget* made = nullptr;
    platform::BuildDialog(pane, kDialog, [&](const DialogControl& control, QWidget* parent) -> QWidget* {
        // Returning null hands the control back to the builder, which makes its usual widget for
        // that kind.
        if (control.id != 9) return nullptr;
        made = new QLabel(QStringLiteral("own list"), parent);
        return made;
    });
    EXPECT_EQ(platform::FindControl(pane, 9), made);
    // The callback sets neither id nor geometry, so both come from the builder: 50 units times 1.5
    // is 75 pixels.
    EXPECT_EQ(made->geometry(), QRect(0, 0, 75, 75));
    EXPECT_NE(platform::FindControl<QPushButton>(pane, 1), nullptr);
}

TEST(DialogBuilderTest, ControlsAddedToAShownWindowShowAtOnce) {
    QWidget pane;
    // Qt leaves a child hidden when it is added to a visible parent, so the builder has to show
    // the controls itself and still skip those marked hidden.
    pane.show();
    platform::BuildDialog(pane, kDialog);
    EXPECT_TRUE(platform::FindControl(pane, 1)->isVisible());
    EXPECT_FALSE(platform::FindControl(pane, 2)->isVisible());
}

}  // namespace
