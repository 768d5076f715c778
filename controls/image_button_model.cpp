/*
 * Holds the button's colour table and the arithmetic for shifting colours, greying pixels and
 * placing an image beside a caption. It paints nothing and knows no widget: callers pass in values
 * and get back values or result codes. A call that answers an error leaves the table or offset as
 * it was.
 */
#include "controls/image_button_model.h"

#include <algorithm>

using platform::ColorRef;

void ImageButtonColors::SetDefaults(ColorRef face, ColorRef text) {
    // Even slots take the face colour and odd ones the text colour, so the index constants must
    // keep alternating between background and text.
    for (int i = 0; i < IMGBTN_MAX_COLORS; ++i) colours_[static_cast<size_t>(i)] = i % 2 == 0 ? face : text;
}

int ImageButtonColors::Set(int index, ColorRef colour) {
    if (index < 0 || index >= IMGBTN_MAX_COLORS) return IMGBTN_ERR_INDEX;
    colours_[static_cast<size_t>(index)] = colour;
    return IMGBTN_OK;
}

int ImageButtonColors::Offset(int index, int offset) {
    if (index < 0 || index >= IMGBTN_MAX_COLORS) return IMGBTN_ERR_INDEX;
    if (offset < -255 || offset > 255) return IMGBTN_ERR_PARAM;
    colours_[static_cast<size_t>(index)] = OffsetColorValue(colours_[static_cast<size_t>(index)], offset);
    return IMGBTN_OK;
}

ColorRef OffsetColorValue(ColorRef colour, int offset) {
    const int r = platform::RedOf(colour), g = platform::GreenOf(colour), b = platform::BlueOf(colour);
    // The channel with the least room limits the shift for all three, which keeps their
    // differences. For (200, 100, 50), +80 becomes +55 and gives (255, 155, 105); -80 becomes -50
    // and gives (150, 50, 0).
    const int amount = offset > 0 ? std::min({offset, 255 - r, 255 - g, 255 - b})
                                  : std::max({offset, -r, -g, -b});
    return platform::Rgb(r + amount, g + amount, b + amount);
}

int PressedOffsetOf(int style, controls::Point& offset) {
    switch (style) {
        case IMGBTN_PRESS_DIAGONAL: offset = {1, 1}; return IMGBTN_OK;
        case IMGBTN_PRESS_DOWN: offset = {0, 2}; return IMGBTN_OK;
        default: return IMGBTN_ERR_PRESSED_STYLE;
    }
}

uint32_t GrayIconPixel(uint32_t argb) {
    const uint32_t alpha = argb & 0xFF000000u;
    const uint32_t rgb = argb & 0x00FFFFFFu;
    if (rgb == 0) return argb;
    const double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    // The usual luma weights, with the fraction cut off: pure red gives 76.245, so 76 in each
    // channel.
    const auto grey = static_cast<uint32_t>(0.299 * r + 0.587 * g + 0.114 * b);
    return alpha | grey << 16 | grey << 8 | grey;
}

ImagePlacement PlaceImage(const controls::Rect& item, const controls::Rect& client, controls::Size image,
                          int alignment, bool hasCaption, controls::Point margin) {
    // Both start as the whole item, so an unknown alignment puts the image at its top left and
    // leaves the caption all of it.
    ImagePlacement place{item, item};
    controls::Rect& img = place.image;
    // A 16 pixel image in a 100 pixel item starts 42 pixels in; one larger than the item sticks
    // out on both sides.
    const int centredX = item.left + (item.Width() - image.cx) / 2;
    const int centredY = item.top + (item.Height() - image.cy) / 2;
    switch (alignment) {
        case IMGBTN_ALIGN_HORIZ:
            if (hasCaption) {
                img.left = item.left + margin.x;
                img.top = centredY;
                // With the item at 0, a margin of 3 and a 16 pixel image, the caption starts at
                // 19.
                place.caption.left += margin.x + image.cx;
            } else {
                img.left = centredX;
                img.top = centredY;
            }
            break;
        case IMGBTN_ALIGN_VERT:
            img.left = centredX;
            if (hasCaption) {
                img.top = item.top + margin.y;
                place.caption.top += image.cy;
            } else {
                img.top = centredY;
            }
            break;
        case IMGBTN_ALIGN_HORIZ_RIGHT:
            if (hasCaption) {
                img.left = client.right - image.cx - margin.x;
                img.top = centredY;
                place.caption.left = margin.x;
                place.caption.right = item.right - margin.x - item.left - image.cx;
            } else {
                img.left = centredX;
            }
            break;
        default: break;
    }
    // The cases set only the left and top, so the image keeps its own size under every alignment.
    img.right = img.left + image.cx;
    img.bottom = img.top + image.cy;
    return place;
}
