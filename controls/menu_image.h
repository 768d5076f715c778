#pragma once
// Item icons of the owner-draw menu as plain pixels (0xAARRGGBB, not premultiplied), so the
// menu model holds and copies them without a window system.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/colorref.h"

struct MenuIcon {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;  // width x height, row by row

    bool IsNull() const { return width <= 0 || height <= 0 || argb.size() != size_t(width) * size_t(height); }
};

// An image list: icons of one size.
struct MenuImageList {
    int iconWidth = 16;
    int iconHeight = 16;
    std::vector<MenuIcon> images;

    bool HasImage(int index) const { return index >= 0 && index < static_cast<int>(images.size()); }
};

// A bitmap added to an image list loses the pixels of its mask colour (they become clear).
MenuIcon MaskedBitmap(const MenuIcon& bitmap, platform::ColorRef maskColour);

// The pixels of a disabled image that are drawn embossed: the image laid over the menu colour,
// every pixel that is neither the face colour nor the highlight colour.
std::vector<bool> EmbossedPixels(const MenuIcon& icon, platform::ColorRef menu, platform::ColorRef face,
                                 platform::ColorRef highlight);
