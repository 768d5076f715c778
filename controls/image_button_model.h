#pragma once
// The image button's colours, pressed style, image placement and grey icon, apart from
// any window.
#include <array>
#include <cstddef>
#include <cstdint>

#include "controls/rect.h"
#include "platform/core/colorref.h"

enum : int {
    IMGBTN_OK = 0,
    IMGBTN_ERR_ICON = 1,
    IMGBTN_ERR_INDEX = 3,
    IMGBTN_ERR_PARAM = 5,
    IMGBTN_ERR_PRESSED_STYLE = 6,
};

enum : int {
    IMGBTN_COLOR_BK_ACTIVE = 0,
    IMGBTN_COLOR_FG_ACTIVE = 1,
    IMGBTN_COLOR_BK_NORMAL = 2,
    IMGBTN_COLOR_FG_NORMAL = 3,
    IMGBTN_COLOR_BK_FOCUS = 4,
    IMGBTN_COLOR_FG_FOCUS = 5,
    IMGBTN_MAX_COLORS = 6,
};

enum : int {
    IMGBTN_PRESS_DIAGONAL = 0,
    IMGBTN_PRESS_DOWN = 1,
};

// Image alignments: left of the caption, above it, right of it.
enum : int {
    IMGBTN_ALIGN_HORIZ = 0,
    IMGBTN_ALIGN_VERT = 1,
    IMGBTN_ALIGN_HORIZ_RIGHT = 2,
};

// The six state colours: backgrounds and texts for hovered or pressed, normal, focused.
class ImageButtonColors {
public:
    void SetDefaults(platform::ColorRef face, platform::ColorRef text);
    int Set(int index, platform::ColorRef colour);
    // Adds the offset to red, green and blue alike, cut so that no part leaves 0..255.
    int Offset(int index, int offset);
    platform::ColorRef operator[](int index) const { return colours_[static_cast<size_t>(index)]; }

private:
    std::array<platform::ColorRef, IMGBTN_MAX_COLORS> colours_{};
};

platform::ColorRef OffsetColorValue(platform::ColorRef colour, int offset);

// How far icon and caption move while pressed: (1, 1) diagonal, (0, 2) down.
int PressedOffsetOf(int style, controls::Point& offset);

// A pixel of the grey out-icon (0xAARRGGBB): the grey level trunc(0.299 R + 0.587 G + 0.114 B)
// in place of its colour, black staying black, its alpha kept.
uint32_t GrayIconPixel(uint32_t argb);

struct ImagePlacement {
    controls::Rect image;
    controls::Rect caption;
};

// Where the image and the caption go in the item rectangle for an alignment; `client` is
// the button's client area (the right-aligned image stands at its right margin).
ImagePlacement PlaceImage(const controls::Rect& item, const controls::Rect& client, controls::Size image,
                          int alignment, bool hasCaption, controls::Point margin);
