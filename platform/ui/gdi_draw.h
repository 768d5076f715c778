#pragma once
// The platform's plain drawing calls on a painter, pixel for pixel: frames, 3-D rectangles,
// lines that stop before their end point, the dotted focus rectangle.
#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QRect>

#include <initializer_list>

namespace platform {

// A 1-pixel frame just inside the rectangle.
void FrameRect(QPainter& painter, const QRect& rect, const QColor& colour);
// Top and left edges in one colour, right and bottom in the other; the bottom-right colour
// owns the two corners it meets.
void Draw3dRect(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight);
// Segments from point to point, each without its last pixel.
void Polyline(QPainter& painter, std::initializer_list<QPoint> points, const QColor& colour);
void Polyline(QPainter& painter, const QPoint* points, int count, const QColor& colour);
// Every other pixel of the rectangle's edge inverted.
void DrawFocusRect(QPainter& painter, const QRect& rect);

}  // namespace platform
