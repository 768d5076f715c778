#pragma once
// The controls' rectangles (right and bottom one past the last pixel) as Qt's and back.
#include <QRect>

#include "controls/rect.h"

namespace controls {

inline QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

inline Rect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

}  // namespace controls
