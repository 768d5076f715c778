#pragma once
// The one bridge between stored colours (ColorRef, 0x00BBGGRR) and Qt's colours.
#include <QColor>

#include "platform/core/colorref.h"

namespace platform {

inline QColor ToQColor(ColorRef c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

inline ColorRef FromQColor(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }

}  // namespace platform
