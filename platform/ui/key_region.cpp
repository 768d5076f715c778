/*
 * Collects each row's runs of pixels that differ from the key and hands them to a region in one
 * call. A null image has no rows and gives an empty region.
 */
#include "platform/ui/key_region.h"

#include <vector>

namespace platform {

QRegion RegionOutsideKey(const QImage& image, ColorRef key) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    // The mask drops the top byte here and in each comparison, leaving alpha out.
    const QRgb keyRgb = qRgb(RedOf(key), GreenOf(key), BlueOf(key)) & RGB_MASK;
    // One band per row, its runs left to right: the sorted, non-overlapping form setRects takes.
    std::vector<QRect> runs;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width();) {
            if ((line[x] & RGB_MASK) == keyRgb) {
                ++x;
                continue;
            }
            // A row of key, A, A, key, B yields two runs: x 1 width 2, and x 4 width 1.
            const int start = x;
            while (x < pixels.width() && (line[x] & RGB_MASK) != keyRgb) ++x;
            runs.emplace_back(start, y, x - start, 1);
        }
    }
    QRegion region;
    region.setRects(runs.data(), static_cast<int>(runs.size()));
    return region;
}

}  // namespace platform
