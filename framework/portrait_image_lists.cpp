/*
 * Turns each portrait file or the drawn icon into a large and a small picture. Both sizes are
 * appended together, so one index serves both lists, and a picture that fails to load takes no
 * index and gives -1.
 */
#include "framework/portrait_image_lists.h"

#include <QPainter>
#include <QPainterPath>
#include <QString>

#include "platform/ui/color.h"

namespace {

constexpr int kLarge = 32;
constexpr int kSmall = 16;

QImage WithMaskTransparent(const QImage& picture) {
    // Four bytes per pixel let the loop below read each line as QRgb values.
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb mask = platform::ToQColor(kPortraitMaskColor).rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The mask has full alpha, so each pixel's alpha is set to 255 for the comparison only.
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] | 0xFF000000u) == mask) line[x] = 0;
    }
    return image;
}

}  // namespace

int PortraitImageLists::AddFile(const std::string& path) {
    QImage picture;
    if (!picture.load(QString::fromStdString(path))) return -1;
    // The mask goes before the smooth scaling, which would blend its colour into the edges and
    // leave pixels that no longer match.
    return Add(WithMaskTransparent(picture));
}

int PortraitImageLists::AddIcon() { return Add(ProgramIcon()); }

int PortraitImageLists::Add(const QImage& picture) {
    if (picture.isNull()) return -1;
    large_.append(picture.scaled(kLarge, kLarge, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    small_.append(picture.scaled(kSmall, kSmall, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return Count() - 1;
}

QImage ProgramIcon() {
    QImage icon(kLarge, kLarge, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    // A card player's head and shoulders on a green felt disc.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 110, 60));
    painter.drawEllipse(QRectF(1, 1, 30, 30));
    painter.setBrush(QColor(245, 222, 190));
    painter.drawEllipse(QRectF(11, 6, 10, 10));
    QPainterPath shoulders;
    shoulders.moveTo(6, 28);
    shoulders.cubicTo(7, 18, 25, 18, 26, 28);
    shoulders.closeSubpath();
    painter.setBrush(QColor(200, 40, 40));
    painter.drawPath(shoulders);
    return icon;
}
