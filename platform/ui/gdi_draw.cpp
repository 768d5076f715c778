/*
 * Draws one-pixel frames, polylines and focus dots on a painter. Rectangle edges and axis-parallel
 * segments are filled as whole pixels instead of stroked, which keeps them exact; only slanted
 * segments go through the pen that Polyline sets up.
 */
#include "platform/ui/gdi_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

// Takes its colour from the painter's current pen, so the caller sets the pen first.
void Line(QPainter& painter, QPoint from, QPoint to) {
    const int dx = to.x() - from.x(), dy = to.y() - from.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0) return;
    if (dx == 0 || dy == 0) {  // exact: a run of whole pixels
        // One pixel back from the end, against the direction: (2,5) to (6,5) ends at (5,5), and
        // (6,5) to (2,5) ends at (3,5).
        const QPoint last(to.x() - (dx > 0) + (dx < 0), to.y() - (dy > 0) + (dy < 0));
        const QPoint topLeft(std::min(from.x(), last.x()), std::min(from.y(), last.y()));
        const QPoint bottomRight(std::max(from.x(), last.x()), std::max(from.y(), last.y()));
        painter.fillRect(QRect(topLeft, bottomRight), painter.pen().color());
        return;
    }
    // One step short along the longer axis, rounded on the other: dx 4 and dy 2 give 4 steps and a
    // last offset of (3,2).
    const QPoint last(from.x() + static_cast<int>(std::lround(dx * (steps - 1) / double(steps))),
                      from.y() + static_cast<int>(std::lround(dy * (steps - 1) / double(steps))));
    painter.drawLine(from, last);
}

}  // namespace

void FrameRect(QPainter& painter, const QRect& rect, const QColor& colour) {
    if (rect.isEmpty()) return;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), colour);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), colour);
}

void Draw3dRect(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight) {
    if (rect.isEmpty()) return;
    // Top and left stop one pixel short, leaving the shared corners to the second colour: a 4 x 3
    // rectangle gets 3 pixels on top and 2 at the left.
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width() - 1, 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height() - 1), topLeft);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
}

void Polyline(QPainter& painter, const QPoint* points, int count, const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour, 0));
    for (int i = 1; i < count; ++i) Line(painter, points[i - 1], points[i]);
    painter.restore();
}

void Polyline(QPainter& painter, std::initializer_list<QPoint> points, const QColor& colour) {
    Polyline(painter, points.begin(), static_cast<int>(points.size()), colour);
}

void DrawFocusRect(QPainter& painter, const QRect& rect) {
    if (rect.isEmpty()) return;
    painter.save();
    // XOR with white inverts the colour, so drawing the same rectangle again on opaque pixels
    // takes it away.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const auto dot = [&](int x, int y) {
        if ((x + y) % 2 == 0) painter.fillRect(QRect(x, y, 1, 1), Qt::white);
    };
    for (int x = rect.left(); x <= rect.right(); ++x) dot(x, rect.top()), dot(x, rect.bottom());
    // The rows above already hold the corners; a second XOR there would undo them.
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) dot(rect.left(), y), dot(rect.right(), y);
    painter.restore();
}

}  // namespace platform
