/*
 * Draws part of a picture with some pixels left out. Both ways of choosing them, by key colour or
 * by mask, pass a test to MaskedArea, which builds an ARGB picture with those pixels clear;
 * drawing that picture leaves the destination as it was there.
 */
#include "platform/ui/transparent_blit.h"

#include <functional>

#include "platform/ui/color.h"

namespace platform {
namespace {

// The source area as a picture that is clear where `transparent` says so.
QImage MaskedArea(const QImage& src, int srcX, int srcY, int w, int h,
                  const std::function<bool(int sx, int sy, QRgb pixel)>& transparent) {
    // A negative size becomes an empty picture, and the loops do not run.
    QImage area(std::max(w, 0), std::max(h, 0), QImage::Format_ARGB32);
    area.fill(Qt::transparent);
    const QImage rgb = src.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < area.height(); ++row) {
        for (int column = 0; column < area.width(); ++column) {
            const int sx = srcX + column, sy = srcY + row;
            // Positions outside the source stay clear, so an area reaching over its edge draws
            // only the part that exists.
            if (!rgb.valid(sx, sy)) continue;
            const QRgb pixel = rgb.pixel(sx, sy);
            if (!transparent(sx, sy, pixel)) area.setPixel(column, row, pixel | 0xFF000000u);
        }
    }
    return area;
}

// Compares the colour bits alone: an image pixel 0xFF000000 matches a black key whatever the alpha
// bytes hold.
bool IsKey(QRgb pixel, ColorRef key) { return (pixel & 0xFFFFFF) == (ToQColor(key).rgb() & 0xFFFFFF); }

// A one-bit mask's index 1; in a picture of more bits, any colour but black.
bool IsSetBit(const QImage& mask, int x, int y) {
    // A place outside the mask counts as not set, so a mask smaller than the source leaves the
    // rest opaque.
    if (!mask.valid(x, y)) return false;
    // A one-bit mask is read by index, so its colour table does not matter.
    return mask.depth() == 1 ? mask.pixelIndex(x, y) == 1 : (mask.pixel(x, y) & 0xFFFFFF) != 0;
}

}  // namespace

void TransparentBlt(QPainter& dest, int x, int y, int w, int h, const QImage& src, int srcX, int srcY, ColorRef key) {
    dest.drawImage(x, y, MaskedArea(src, srcX, srcY, w, h, [key](int, int, QRgb p) { return IsKey(p, key); }));
}

void TransparentBltBitmap(QPainter& dest, int x, int y, int w, int h, QImage& bitmap, ColorRef key) {
    // Drawn first, while the key-coloured pixels can still be recognised; blackening them earlier
    // would make them opaque under any other key.
    TransparentBlt(dest, x, y, w, h, bitmap, 0, 0, key);
    // setPixel takes a colour only in a format without a palette. The caller's picture stays in
    // RGB32 afterwards.
    bitmap = bitmap.convertToFormat(QImage::Format_RGB32);
    // Only the drawn area is changed: with w = 10, key-coloured pixels from column 10 on keep
    // their colour.
    for (int row = 0; row < std::min(h, bitmap.height()); ++row)
        for (int column = 0; column < std::min(w, bitmap.width()); ++column)
            if (IsKey(bitmap.pixel(column, row), key)) bitmap.setPixel(column, row, qRgb(0, 0, 0));
}

void TransparentBltWithMask(QPainter& dest, int x, int y, int w, int h, const QImage& src, const QImage& mask,
                            int srcX, int srcY) {
    dest.drawImage(x, y, MaskedArea(src, srcX, srcY, w, h, [&mask](int sx, int sy, QRgb) {
                       return IsSetBit(mask, sx, sy);
                   }));
}

}  // namespace platform
