#include "platform/ui/draw_lines.h"

#include <algorithm>

#include "platform/ui/color.h"

namespace platform {

void DrawHLine(QPainter& painter, ColorRef color, int x1, int x2, int y) {
    if (x1 == x2) return;
    // The end point is not drawn: from the left end when going right, behind x2 when going left.
    const int left = x1 < x2 ? x1 : x2 + 1;
    painter.fillRect(QRect(left, y, std::abs(x2 - x1), 1), ToQColor(color));
}

void DrawLine(QPainter& painter, ColorRef color, int width, int x1, int y1, int x2, int y2) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ToQColor(color), std::max(width, 1), Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(x1, y1, x2, y2);
    painter.restore();
}

}  // namespace platform
