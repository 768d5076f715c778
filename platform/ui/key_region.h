#pragma once
// The shape of a picture: the region of its pixels that differ from a key colour.
#include <QImage>
#include <QRegion>

#include "platform/core/colorref.h"

namespace platform {

// Pixels are compared by red, green and blue only.
QRegion RegionOutsideKey(const QImage& image, ColorRef key);

}  // namespace platform
