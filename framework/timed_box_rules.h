#pragma once
// The rules of the countdown boxes: which icon and whether Cancel by the box's type,
// what a tick of the countdown does, and how extra height, extra width and OK-only move
// the controls of template 143.
#include "controls/rect.h"

enum class BoxIcon { None, Information, Error, Question, Warning };

struct BoxTypeLook {
    BoxIcon icon;
    bool cancelEnabled;
};

// 0, 16, 33, 48 and 65 as the message-box styles they are; any other type has no icon
// and keeps Cancel.
BoxTypeLook LookOfBoxType(int type);

struct CountdownTick {
    enum Action { Show, PressOk, PressCancel } action;
    int seconds;  // what the box shows after the tick (unchanged when it acts)
};

// The countdown goes down by one each tick and acts on its last second: Cancel when
// enabled, else OK. A count below 1 acts at the first tick.
CountdownTick TickCountdown(int seconds, bool cancelEnabled);

// The extra height a message needs: what it takes at the static's width beyond the
// static's height, never negative.
int ExtraHeightFor(int textHeight, int staticHeight);

// The controls of template 143 that grow or move, in client pixels.
struct BoxLayout {
    controls::Size client;
    controls::Rect message;
    controls::Rect countdown;
    controls::Rect ok;
    controls::Rect cancel;
};

// The box and the message grow by the extra height; the buttons and the countdown move
// down by it. Likewise for the width, moving them right.
void GrowBoxHeight(BoxLayout& layout, int extra);
void GrowBoxWidth(BoxLayout& layout, int extra);
// OK alone, centred across the box, keeping its top.
void CentreOkButton(BoxLayout& layout);
