#pragma once
// Solid lines in a stored colour; the painter's pen is left as it was.
#include <QPainter>

#include "platform/core/colorref.h"

namespace platform {

// One pixel high from x1 up to, not including, x2 (either way round), as a pen moved
// from (x1, y) to (x2, y) draws it.
void DrawHLine(QPainter& painter, ColorRef color, int x1, int x2, int y);

// A solid line of the given width from (x1, y1) to (x2, y2).
void DrawLine(QPainter& painter, ColorRef color, int width, int x1, int y1, int x2, int y2);

}  // namespace platform
