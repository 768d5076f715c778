/*
 * Measures a text as a single line, advance width by font height, so an empty text is 0 wide but
 * still a line high.
 */
#include "platform/ui/text_extent.h"

#include <QFontMetrics>

namespace platform {

QSize GetTextExtentWithFont(const QPainter& painter, const QFont& font, const QString& text) {
    const QFontMetrics metrics = painter.device() ? QFontMetrics(font, painter.device()) : QFontMetrics(font);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

}  // namespace platform
