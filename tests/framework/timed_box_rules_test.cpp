// The countdown boxes' rules: icon and Cancel by type, the countdown's ticks, the extra
// height a message needs and how the controls move.
#include <gtest/gtest.h>

#include "framework/timed_box_rules.h"

namespace {

TEST(TimedBoxRulesTest, TheTypePicksIconAndWhetherCancelStays) {
    struct Case {
        int type;
        BoxIcon icon;
        bool cancel;
    };
    // The type is matched as a whole, not bit by bit: 65 gives the information icon with Cancel,
    // but 64 alone gives no icon and still keeps Cancel.
    for (const Case& c : {Case{0, BoxIcon::Information, false}, Case{16, BoxIcon::Error, false},
                          Case{33, BoxIcon::Question, true}, Case{48, BoxIcon::Warning, false},
                          Case{65, BoxIcon::Information, true}, Case{1, BoxIcon::None, true},
                          Case{64, BoxIcon::None, true}}) {
        SCOPED_TRACE(c.type);
        const BoxTypeLook look = LookOfBoxType(c.type);
        EXPECT_EQ(look.icon, c.icon);
        EXPECT_EQ(look.cancelEnabled, c.cancel);
    }
}

TEST(TimedBoxRulesTest, TheCountdownActsOnItsLastSecondAndACountBelowOneAtOnce) {
    struct Case {
        int seconds;
        bool cancel;
        CountdownTick::Action action;
        int shown;
    };
    // 10 becomes 9 and 2 becomes 1. From 1 downwards a button is pressed instead and the count is
    // left as it was, so -5 stays -5. Cancel is pressed if the box has it, otherwise OK.
    for (const Case& c : {Case{10, true, CountdownTick::Show, 9}, Case{2, false, CountdownTick::Show, 1},
                          Case{1, true, CountdownTick::PressCancel, 1}, Case{1, false, CountdownTick::PressOk, 1},
                          Case{0, true, CountdownTick::PressCancel, 0}, Case{-5, false, CountdownTick::PressOk, -5}}) {
        SCOPED_TRACE(testing::Message() << c.seconds << (c.cancel ? " with Cancel" : " without Cancel"));
        const CountdownTick tick = TickCountdown(c.seconds, c.cancel);
        EXPECT_EQ(tick.action, c.action);
        EXPECT_EQ(tick.seconds, c.shown);
    }
}

TEST(TimedBoxRulesTest, ExtraSizesMoveTheButtonsAndOkAloneIsCentred) {
    // The message needs 90 and has 54, so 36 are missing; a message that fits never shrinks the
    // box.
    EXPECT_EQ(ExtraHeightFor(90, 54), 36);
    EXPECT_EQ(ExtraHeightFor(30, 54), 0);

    // Template 143 in pixels.
    const BoxLayout original{{270, 120}, {60, 15, 255, 69}, {225, 93, 255, 108}, {60, 87, 132, 111}, {144, 87, 216, 111}};
    BoxLayout layout = original;
    // The message keeps its top left corner and stretches: bottom 69 + 36 = 105, right 255 + 20 =
    // 275. The countdown and the buttons keep their size and only move.
    GrowBoxHeight(layout, 36);
    GrowBoxWidth(layout, 20);
    EXPECT_EQ(layout.client, (controls::Size{290, 156}));
    EXPECT_EQ(layout.message, (controls::Rect{60, 15, 275, 105}));
    EXPECT_EQ(layout.countdown, original.countdown.Offset(20, 36));
    EXPECT_EQ(layout.ok, original.ok.Offset(20, 36));
    EXPECT_EQ(layout.cancel, original.cancel.Offset(20, 36));

    layout = original;
    CentreOkButton(layout);
    // OK is 72 wide in a client of 270, so left is (270 - 72) / 2 = 99 and right 171; its height
    // and top stay.
    EXPECT_EQ(layout.ok, (controls::Rect{99, 87, 171, 111}));
}

}  // namespace
