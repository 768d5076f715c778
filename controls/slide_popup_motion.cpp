/*
 * Computes a popup's rectangle tick by tick, with no window or timer of its own. The bottom edge
 * stays on the baseline and only the top edge moves, so the visible height grows and shrinks.
 */
#include "controls/slide_popup_motion.h"

SlidePopupShared& SlidePopupShared::Process() {
    static SlidePopupShared shared;
    return shared;
}

SlidePopupMotion::SlidePopupMotion(const controls::Rect& workArea, int openPopups)
    : workArea_(workArea),
      baseline_(workArea.bottom),
      left_(workArea.right - 10 * openPopups - (POPUP_WIDTH + 10)) {}

void SlidePopupMotion::Start() {
    window_ = {left_, baseline_, left_ + width_, baseline_};
    showing_ = true;
}

SlidePopupMotion::Step SlidePopupMotion::Slide(SlidePopupShared& shared) {
    Step step;
    if (showing_) {
        const int top = window_.top - POPUP_SLIDE_STEP;
        // Fully up: the window keeps the place of the tick before, so a 120-pixel popup
        // shows 115 pixels.
        if (top <= window_.bottom - height_) {
            step.kind = Step::FullyShown;
            return step;
        }
        window_.top = top;
        if (shared.halfShownPending && VisibleHeight() >= height_ / 2) {
            shared.halfShownPending = false;
            step.halfShown = true;
        }
        return step;
    }
    window_.top += POPUP_SLIDE_STEP;
    if (window_.top >= window_.bottom) {
        step.kind = Step::Destroy;
        return step;
    }
    if (shared.thirdHiddenPending && VisibleHeight() <= 2 * height_ / 3) {
        shared.thirdHiddenPending = false;
        step.thirdHidden = true;
    }
    // Both marks can pass in one tick: if hiding starts with 40 of 120 pixels visible, 35 is below
    // both 80 and 60.
    if (shared.halfHiddenPending && VisibleHeight() <= height_ / 2) {
        shared.halfHiddenPending = false;
        step.halfHidden = true;
    }
    return step;
}
