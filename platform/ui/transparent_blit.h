#pragma once
// Copies of a picture's area that leave the destination unchanged where the picture is
// transparent: where its colour equals a key, or where a mask's bit is set.
#include <QImage>
#include <QPainter>

#include "platform/core/colorref.h"

namespace platform {

// The w x h area of src at (srcX, srcY) to (x, y), skipping pixels of the key colour.
void TransparentBlt(QPainter& dest, int x, int y, int w, int h, const QImage& src, int srcX, int srcY, ColorRef key);

// The same from the picture's top-left corner. It works on the picture itself, as the
// drawing calls it stands in for did: afterwards its key-coloured pixels are black
// (the callers pass black as the key).
void TransparentBltBitmap(QPainter& dest, int x, int y, int w, int h, QImage& bitmap, ColorRef key);

// With a ready mask taken at the same place as the source: a set bit is transparent
// (index 1 of a one-bit picture; in a picture of more bits, any colour but black).
void TransparentBltWithMask(QPainter& dest, int x, int y, int w, int h, const QImage& src, const QImage& mask,
                            int srcX, int srcY);

}  // namespace platform
