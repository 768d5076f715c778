/*
 * Supplies the shapes and painting steps the picture code combines. Suit outlines are built in a
 * unit square and mapped onto a target box, text becomes an outline scaled to its box, and both
 * end up on a painter through FillBold. KeyedPicture wraps a whole drawing: it runs a callback on
 * a transparent image, flattens that over a matte, then decides pixel by pixel where the key goes.
 * The helpers that paint save and restore the painter, so a caller's pen, brush and hints survive
 * them.
 */
#include "tools/asset_generator/draw_kit.h"

#include <QFont>
#include <QLinearGradient>
#include <QTransform>

#include "platform/ui/font_faces.h"

namespace assets {
namespace {

QPainterPath Circle(qreal cx, qreal cy, qreal r) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), r, r);
    return path;
}

QPainterPath Polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// The two lobes span x 0.02 to 0.98 and start at y 0.04; the polygon carries them down to the tip
// at y 1.0. Uniting the parts gives one outline, so a stroke does not show the joints inside.
QPainterPath Heart() {
    return Circle(0.28, 0.3, 0.26).united(Circle(0.72, 0.3, 0.26)).united(
        Polygon({{0.035, 0.4}, {0.5, 1.0}, {0.965, 0.4}, {0.5, 0.3}}));
}

// The sign in the unit square.
QPainterPath UnitSuit(Suit suit) {
    switch (suit) {
    case kDiamonds:
        return Polygon({{0.5, 0.0}, {0.88, 0.5}, {0.5, 1.0}, {0.12, 0.5}});
    case kHearts:
        return Heart();
    case kSpades: {
        // Maps y to 0.82 - 0.82y, which turns the heart over: its tip at 1.0 goes to 0 and its
        // lobes end near 0.79, leaving room below for the stem.
        const QPainterPath top = QTransform(1, 0, 0, -0.82, 0, 0.82).map(Heart());
        return top.united(Polygon({{0.5, 0.55}, {0.3, 1.0}, {0.7, 1.0}}));
    }
    case kClubs:
        return Circle(0.5, 0.26, 0.235)
            .united(Circle(0.25, 0.56, 0.235))
            .united(Circle(0.75, 0.56, 0.235))
            .united(Polygon({{0.5, 0.4}, {0.32, 1.0}, {0.68, 1.0}}));
    }
    return {};
}

}  // namespace

bool IsRed(Suit suit) { return suit == kDiamonds || suit == kHearts; }

QColor SuitColor(Suit suit) { return IsRed(suit) ? QColor(200, 16, 32) : QColor(24, 24, 32); }

QPainterPath SuitPath(Suit suit, const QRectF& box) {
    // A unit point (u, v) lands at left + u x width, top + v x height, so a box that is not square
    // stretches the sign.
    return QTransform(box.width(), 0, 0, box.height(), box.left(), box.top()).map(UnitSuit(suit));
}

QPainterPath FittedText(const QString& text, const QString& face, const QRectF& box, bool stretch) {
    QPainterPath path;
    // The size of 100 affects just the detail of the outline, since the path is rescaled below.
    path.addText(0, 0, platform::MakeFont(face, 100), text);
    const QRectF bounds = path.boundingRect();
    // Blank text has no extent, and the divisions below would be by zero.
    if (bounds.isEmpty()) return path;
    qreal sx = box.width() / bounds.width();
    qreal sy = box.height() / bounds.height();
    if (!stretch) sx = sy = std::min(sx, sy);
    QTransform fit;
    // Each call takes effect before the ones above it, so points are first moved to put the text's
    // centre at the origin, then scaled, then moved to the box's centre.
    fit.translate(box.center().x(), box.center().y());
    fit.scale(sx, sy);
    fit.translate(-bounds.center().x(), -bounds.center().y());
    return fit.map(path);
}

void FillBold(QPainter& painter, const QPainterPath& path, const QColor& color, qreal bold) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke is centred on the outline, so the shape grows by half of `bold` on each side.
    painter.setPen(bold > 0 ? QPen(color, bold, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(Qt::NoPen));
    painter.setBrush(color);
    painter.drawPath(path);
    painter.restore();
}

void DrawCenteredText(QPainter& painter, const QRectF& box, const QString& text, const QString& face,
                      int pixelHeight, const QColor& color, int weight) {
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(platform::MakeFont(face, pixelHeight, weight));
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

bool OutsideRoundedCorner(int x, int y, int w, int h, int r) {
    const double px = x + 0.5, py = y + 0.5;
    // Takes the nearest point of the rectangle inset by r; beside a straight edge one difference
    // is 0 and the pixel is inside. With r = 4, pixel (0, 0) gives 3.5² + 3.5² = 24.5 > 16,
    // outside, and pixel (1, 1) gives 12.5, inside.
    const double cx = px < r ? r : (px > w - r ? w - r : px);
    const double cy = py < r ? r : (py > h - r ? h - r : py);
    const double dx = px - cx, dy = py - cy;
    return dx * dx + dy * dy > static_cast<double>(r) * r;
}

QImage KeyedPicture(int w, int h, const QColor& key, const QColor& matte,
                    const std::function<void(QPainter&)>& draw) {
    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before its image is read; the same holds for the second
        // one.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
    }
    QImage out(w, h, QImage::Format_RGB32);
    out.fill(matte);
    {
        QPainter painter(&out);
        painter.drawImage(0, 0, picture);
    }
    // A drawn pixel that happens to have the key colour is moved off it by one step, so
    // the key marks exactly the clear pixels.
    const QRgb keyRgb = key.rgb();
    // Flipping the lowest bit of each channel turns magenta (255, 0, 255) into (254, 1, 254).
    const QRgb nudged = qRgb(qRed(keyRgb) ^ 1, qGreen(keyRgb) ^ 1, qBlue(keyRgb) ^ 1);
    // The flattened image has lost its alpha, so clearness is read from the picture itself. A
    // pixel with alpha 1 counts as drawn and keeps its blend with the matte.
    const QImage alpha = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (qAlpha(alpha.pixel(x, y)) == 0)
                out.setPixel(x, y, keyRgb);
            else if (out.pixel(x, y) == keyRgb)
                out.setPixel(x, y, nudged);
    return out;
}

void RoundedPanel(QPainter& painter, const QRectF& rect, qreal radius, const QColor& top,
                  const QColor& bottom, const QColor& border) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, 1));
    painter.setBrush(gradient);
    // The half-pixel inset puts the one-pixel border on whole pixels inside the rectangle.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

}  // namespace assets
