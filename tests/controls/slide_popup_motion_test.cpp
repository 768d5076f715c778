/*
 * Tests the popup's movement as pure arithmetic, with no window or timer. Start puts a popup of no
 * height on the baseline, and each Slide call is one tick whose result tells the caller to move,
 * to begin the stay or to destroy the window. StartHide reverses the direction. Marks that fire
 * only once are kept in a SlidePopupShared, which must be the same object for popups that are to
 * share them.
 */
#include "controls/slide_popup_motion.h"

#include <gtest/gtest.h>

namespace {

const controls::Rect kWorkArea{0, 0, 1024, 738};  // a task bar of 30 pixels below

// Ticks until the popup is fully up; the visible heights on the way.
int RiseToTop(SlidePopupMotion& motion, SlidePopupShared& shared) {
    // The bound keeps a motion that never arrives from hanging the test, and -1 then fails the
    // comparison. The count includes the final tick, which reports the top without moving.
    for (int tick = 1; tick < 1000; ++tick)
        if (motion.Slide(shared).kind == SlidePopupMotion::Step::FullyShown) return tick;
    return -1;
}

TEST(SlidePopupMotionTest, StandsAtTheRightOfTheWorkAreaEachOpenPopupTenPixelsFurtherLeft) {
    SlidePopupMotion first(kWorkArea, 0);
    first.Start();
    // The left edge is 1024 - 250 = 774. With a width of 240 that leaves 10 pixels free at the
    // right.
    EXPECT_EQ(first.WindowRect(), (controls::Rect{774, 738, 1014, 738}));  // no height yet, on the baseline

    SlidePopupMotion second(kWorkArea, 1);
    second.Start();
    EXPECT_EQ(second.WindowRect().left, 764);
    EXPECT_EQ(second.WindowRect().right, 1004);

    SlidePopupMotion owned(kWorkArea, 0);
    owned.SetLeft(500);
    owned.SetSize(200, 105);  // the left edge stays
    owned.RaiseBottom(40);
    owned.SetStayTime(30);
    owned.Start();
    // The raised baseline is 738 - 40 = 698, and the right edge follows the new width: 500 + 200.
    EXPECT_EQ(owned.WindowRect(), (controls::Rect{500, 698, 700, 698}));
    // The stay is set in seconds and read in milliseconds.
    EXPECT_EQ(owned.StayMs(), 30000);
}

TEST(SlidePopupMotionTest, RisesFivePixelsATickAndStopsOneStepShortOfItsHeight) {
    struct Case {
        int height;
        int visible;
        int ticks;
    };
    // A height of 80 takes 15 moves to reach 75, and the 16th tick reports the top.
    for (const Case& c : {Case{120, 115, 24}, Case{105, 100, 21}, Case{80, 75, 16}}) {
        SCOPED_TRACE(c.height);
        SlidePopupShared shared;
        SlidePopupMotion motion(kWorkArea, 0);
        motion.SetSize(240, c.height);
        motion.Start();
        EXPECT_EQ(motion.Slide(shared).kind, SlidePopupMotion::Step::Move);
        EXPECT_EQ(motion.WindowRect(), (controls::Rect{774, 733, 1014, 738}));
        // The 1 stands for the Slide call already made above.
        EXPECT_EQ(RiseToTop(motion, shared) + 1, c.ticks);
        EXPECT_EQ(motion.VisibleHeight(), c.visible);
        EXPECT_EQ(motion.WindowRect().bottom, 738);
    }
}

TEST(SlidePopupMotionTest, SinksAfterTheStayAndTheTickThatReachesTheBaselineDestroysIt) {
    SlidePopupShared shared;
    SlidePopupMotion motion(kWorkArea, 0);
    motion.Start();
    RiseToTop(motion, shared);
    motion.StartHide();
    EXPECT_FALSE(motion.Showing());
    int ticks = 0;
    SlidePopupMotion::Step step;
    do {
        step = motion.Slide(shared);
        ++ticks;
        // The height is checked on moves only, because the tick that destroys the popup has no new
        // height to show. From 115 there are 22 moves, down to 5, and then the end.
        if (step.kind == SlidePopupMotion::Step::Move) {
            EXPECT_EQ(motion.VisibleHeight(), 115 - 5 * ticks);
        }
    } while (step.kind == SlidePopupMotion::Step::Move);
    EXPECT_EQ(step.kind, SlidePopupMotion::Step::Destroy);
    EXPECT_EQ(ticks, 23);  // 115 pixels, 5 a tick
}

TEST(SlidePopupMotionTest, StartHideWhileRisingTurnsBackAtOnce) {
    SlidePopupShared shared;
    SlidePopupMotion motion(kWorkArea, 0);
    motion.Start();
    // Five ticks give 25 pixels. Sinking starts from there, so four moves remain before the popup
    // is destroyed.
    for (int i = 0; i < 5; ++i) motion.Slide(shared);
    ASSERT_EQ(motion.VisibleHeight(), 25);
    motion.StartHide();
    std::vector<int> heights;
    SlidePopupMotion::Step step;
    while ((step = motion.Slide(shared)).kind == SlidePopupMotion::Step::Move) heights.push_back(motion.VisibleHeight());
    EXPECT_EQ(heights, (std::vector<int>{20, 15, 10, 5}));
    EXPECT_EQ(step.kind, SlidePopupMotion::Step::Destroy);  // never fully shown
}

TEST(SlidePopupMotionTest, OncePerProcessHooksFireForTheFirstPopupThatPassesTheirMark) {
    SlidePopupShared shared;
    struct Seen {
        // -1 means that the hook did not fire, as no visible height is negative.
        int halfShownAt = -1, thirdHiddenAt = -1, halfHiddenAt = -1, fullyShown = 0;
    };
    // Plays one popup from start to end and notes the height at which each hook fires. It captures
    // shared by reference, so the second run meets the marks that the first left.
    const auto run = [&](SlidePopupMotion& motion) {
        Seen seen;
        motion.Start();
        for (;;) {
            const SlidePopupMotion::Step step = motion.Slide(shared);
            if (step.halfShown) seen.halfShownAt = motion.VisibleHeight();
            if (step.thirdHidden) seen.thirdHiddenAt = motion.VisibleHeight();
            if (step.halfHidden) seen.halfHiddenAt = motion.VisibleHeight();
            // Takes the place of the stay timer: hiding begins as soon as the top is reported, and
            // the loop can go on to Destroy.
            if (step.kind == SlidePopupMotion::Step::FullyShown) ++seen.fullyShown, motion.StartHide();
            if (step.kind == SlidePopupMotion::Step::Destroy) return seen;
        }
    };
    SlidePopupMotion first(kWorkArea, 0);
    const Seen one = run(first);
    EXPECT_EQ(one.halfShownAt, 60);    // at least 120 / 2
    // Sinking from 115 in steps of 5, 80 is the first height that is not above two thirds of 120.
    EXPECT_EQ(one.thirdHiddenAt, 80);  // at most 2 x 120 / 3
    EXPECT_EQ(one.halfHiddenAt, 60);
    EXPECT_EQ(one.fullyShown, 1);

    // A new motion with the old shared state: the once-only hooks stay silent, while FullyShown
    // still comes.
    SlidePopupMotion second(kWorkArea, 0);
    const Seen two = run(second);
    EXPECT_EQ(two.halfShownAt, -1);
    EXPECT_EQ(two.thirdHiddenAt, -1);
    EXPECT_EQ(two.halfHiddenAt, -1);
    EXPECT_EQ(two.fullyShown, 1);  // every time
}

}  // namespace
