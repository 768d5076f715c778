/*
 * Picks the top and left edge of the fitted label first, then derives bottom and right from the
 * text size.
 */
#include "controls/link_label_fit.h"

controls::Rect FitToText(const controls::Rect& old, controls::Size text, LinkLabelAlign align, bool centreVertically) {
    controls::Rect fit;
    fit.top = centreVertically ? old.top + (old.Height() - text.cy) / 2 : old.top;
    fit.bottom = fit.top + text.cy;
    switch (align) {
        // An old span of 10 to 110 with a text 40 wide gives left 10 + 60 / 2 = 40 and right 80.
        case LinkLabelAlign::Center: fit.left = old.left + (old.Width() - text.cx) / 2; break;
        case LinkLabelAlign::Right: fit.left = old.right - text.cx; break;
        case LinkLabelAlign::Left: fit.left = old.left; break;
    }
    fit.right = fit.left + text.cx;
    return fit;
}
