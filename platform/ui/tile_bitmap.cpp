/*
 * Fills a rectangle with a tile so that neighbouring rectangles painted separately join without a
 * seam.
 */
#include "platform/ui/tile_bitmap.h"

#include "platform/ui/color.h"

namespace platform {
namespace {

// C++ remainders take the dividend's sign: -3 by 10 gives -3, which becomes 7. The divisor must be
// positive.
int FloorMod(int value, int divisor) {
    const int r = value % divisor;
    return r < 0 ? r + divisor : r;
}

}  // namespace

void TileBitmap(QPainter& painter, const QRect& rect, const QPixmap& tile, ColorRef fill) {
    if (rect.isEmpty()) return;
    if (tile.isNull()) {
        painter.fillRect(rect, ToQColor(fill));
        return;
    }
    // The point inside the tile that lands on the rectangle's top-left corner: left 25 with a tile
    // 10 wide starts at column 5.
    const QPoint offset(FloorMod(rect.left(), tile.width()), FloorMod(rect.top(), tile.height()));
    painter.drawTiledPixmap(rect, tile, offset);
}

}  // namespace platform
