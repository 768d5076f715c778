/*
 * Decides, without any window, how a countdown box looks, what a tick does and where the controls
 * go. The layout functions change one BoxLayout in place and build on each other's result, so the
 * order of calls matters.
 */
#include "framework/timed_box_rules.h"

#include <initializer_list>

BoxTypeLook LookOfBoxType(int type) {
    switch (type) {
    case 0: return {BoxIcon::Information, false};   // MB_OK
    case 16: return {BoxIcon::Error, false};        // MB_ICONHAND
    case 33: return {BoxIcon::Question, true};      // MB_ICONQUESTION | MB_OKCANCEL
    case 48: return {BoxIcon::Warning, false};      // MB_ICONEXCLAMATION
    case 65: return {BoxIcon::Information, true};   // MB_ICONASTERISK | MB_OKCANCEL
    default: return {BoxIcon::None, true};
    }
}

CountdownTick TickCountdown(int seconds, bool cancelEnabled) {
    // From 3, the ticks show 2, then 1, and the third presses the button.
    if (seconds > 1) return {CountdownTick::Show, seconds - 1};
    return {cancelEnabled ? CountdownTick::PressCancel : CountdownTick::PressOk, seconds};
}

int ExtraHeightFor(int textHeight, int staticHeight) {
    return textHeight > staticHeight ? textHeight - staticHeight : 0;
}

void GrowBoxHeight(BoxLayout& layout, int extra) {
    layout.client.cy += extra;
    layout.message.bottom += extra;
    // The controls shift by as much as the message's bottom edge moved, so their distance from it
    // stays the same.
    for (controls::Rect* moved : {&layout.countdown, &layout.ok, &layout.cancel}) *moved = moved->Offset(0, extra);
}

void GrowBoxWidth(BoxLayout& layout, int extra) {
    layout.client.cx += extra;
    layout.message.right += extra;
    for (controls::Rect* moved : {&layout.countdown, &layout.ok, &layout.cancel}) *moved = moved->Offset(extra, 0);
}

void CentreOkButton(BoxLayout& layout) {
    // In a client 300 wide, an OK 80 wide gets left 110. Widen the box before this: growing by 40
    // afterwards would move OK to 150, while the centre is then at 130.
    const int left = (layout.client.cx - layout.ok.Width()) / 2;
    layout.ok = layout.ok.Offset(left - layout.ok.left, 0);
}
