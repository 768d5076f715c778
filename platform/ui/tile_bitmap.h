#pragma once
// Tiling a picture over a rectangle on a grid anchored at the painter's origin.
#include <QPainter>
#include <QPixmap>
#include <QRect>

#include "platform/core/colorref.h"

namespace platform {

// Fills `rect` with copies of `tile` laid on a grid that starts at the painter's origin, each
// clipped to the rectangle; a null tile fills the rectangle with `fill` instead.
void TileBitmap(QPainter& painter, const QRect& rect, const QPixmap& tile, ColorRef fill);

}  // namespace platform
