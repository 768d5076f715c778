/*
 * Works on icon pixels as plain numbers: one function clears the pixels of a mask colour in a
 * copy, the other blends each pixel over the menu colour and marks those that differ from both the
 * face and the highlight colour.
 */
#include "controls/menu_image.h"

namespace {

uint32_t ArgbOf(platform::ColorRef c) {
    return 0xFF000000u | static_cast<uint32_t>(platform::RedOf(c)) << 16 |
           static_cast<uint32_t>(platform::GreenOf(c)) << 8 | static_cast<uint32_t>(platform::BlueOf(c));
}

// One channel of the pixel laid over an opaque background.
uint32_t Over(uint32_t pixel, uint32_t background, int shift) {
    const uint32_t alpha = pixel >> 24;
    const uint32_t fg = (pixel >> shift) & 0xFF, bg = (background >> shift) & 0xFF;
    // The 127 rounds the division to the nearest value: 200 over 100 at alpha 128 is 38427 / 255,
    // which gives 150. Alpha 255 yields the pixel and alpha 0 the background exactly.
    return (fg * alpha + bg * (255 - alpha) + 127) / 255;
}

}  // namespace

MenuIcon MaskedBitmap(const MenuIcon& bitmap, platform::ColorRef maskColour) {
    MenuIcon masked = bitmap;
    // Alpha is left out of the comparison, so a pixel of the mask colour is cleared whatever its
    // alpha.
    const uint32_t mask = ArgbOf(maskColour) & 0x00FFFFFFu;
    for (uint32_t& pixel : masked.argb)
        if ((pixel & 0x00FFFFFFu) == mask) pixel = 0;
    return masked;
}

std::vector<bool> EmbossedPixels(const MenuIcon& icon, platform::ColorRef menu, platform::ColorRef face,
                                 platform::ColorRef highlight) {
    const uint32_t background = ArgbOf(menu);
    const uint32_t faceRgb = ArgbOf(face) & 0x00FFFFFFu, highlightRgb = ArgbOf(highlight) & 0x00FFFFFFu;
    std::vector<bool> drawn(icon.argb.size());
    for (size_t i = 0; i < icon.argb.size(); ++i) {
        const uint32_t p = icon.argb[i];
        const uint32_t rgb = Over(p, background, 16) << 16 | Over(p, background, 8) << 8 | Over(p, background, 0);
        drawn[i] = rgb != faceRgb && rgb != highlightRgb;
    }
    return drawn;
}
