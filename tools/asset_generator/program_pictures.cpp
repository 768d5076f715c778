/*
 * Draws the fixed pictures of the program from shapes and colours in the code, with no input
 * files. Two kinds of result come out: bitmaps with a key colour, made through KeyedPicture, and
 * 32-bit images with real transparency, painted directly. DigitStrip is shared, with ClockDigits
 * as one fixed use of it, and IconPicture chooses among the icon functions by resource id.
 */
#include "tools/asset_generator/program_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "tools/asset_generator/draw_kit.h"

namespace assets {
namespace {

const QColor kPlate(22, 58, 44);  // what the rose lies on

// A glyph outlined in a darker colour, so it reads on any table.
void OutlinedPath(QPainter& painter, const QPainterPath& path, const QColor& ink, const QColor& outline) {
    // The outline goes down first and the ink covers its inner half. The 2.2 pen reaches 1.1
    // pixels outside the path and the ink 0.25, so about 0.85 pixels of outline stay visible.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(outline, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
    FillBold(painter, path, ink, 0.5);
}

QImage Silhouette(const QColor& background) {
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    // The background's alpha acts as a switch: if it is not 0, the sky gradient below covers the
    // fill completely; if it is 0, the figure stands on transparency.
    image.fill(background.alpha() ? background : QColor(Qt::transparent));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (background.alpha()) {
        QLinearGradient sky(0, 0, 0, 32);
        sky.setColorAt(0, QColor(190, 214, 236));
        sky.setColorAt(1, QColor(140, 176, 210));
        painter.fillRect(image.rect(), sky);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(96, 104, 120));
    painter.drawEllipse(QPointF(16, 12), 6.5, 7);
    // The shape runs to y 35 on a 32-pixel image, so its lower corners are cut off and it reads as
    // shoulders.
    painter.drawRoundedRect(QRectF(5, 21, 22, 14), 7, 7);
    return image;
}

QImage IconCanvas() {
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage SuitIcon(Suit suit) {
    QImage image = IconCanvas();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath sign = SuitPath(suit, QRectF(3, 2, 26, 28));
    painter.setPen(QPen(QColor(255, 255, 255), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(SuitColor(suit));
    // The white pen also covers the sign's edge on the inside. The second pass without a pen
    // restores that part, leaving a rim 1.25 pixels wide outside.
    painter.drawPath(sign);
    painter.setPen(Qt::NoPen);
    painter.drawPath(sign);
    return image;
}

QImage ProgramIcon() {
    QImage image = IconCanvas();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 110, 60));
    painter.drawEllipse(QRectF(0.5, 0.5, 31, 31));
    const struct {
        double angle;
        Suit suit;
    } cards[] = {{-14, kSpades}, {12, kHearts}};
    // Later cards cover earlier ones, so the heart lies on top of the spade.
    for (const auto& card : cards) {
        painter.save();
        // Each card is drawn around the origin, so it turns about its own centre at (16, 17).
        // Without the save and restore, the second rotation would add to the first.
        painter.translate(16, 17);
        painter.rotate(card.angle);
        painter.setPen(QPen(QColor(150, 150, 150), 1));
        painter.setBrush(QColor(255, 255, 255));
        painter.drawRoundedRect(QRectF(-8, -11, 16, 22), 2, 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(SuitColor(card.suit));
        painter.drawPath(SuitPath(card.suit, QRectF(-5, -5, 10, 11)));
        painter.restore();
    }
    return image;
}

QImage FaceButtonIcon() {
    QImage image = IconCanvas();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient sun(QPointF(12, 10), 18);
    sun.setColorAt(0, QColor(255, 240, 120));
    sun.setColorAt(1, QColor(240, 180, 20));
    painter.setPen(QPen(QColor(170, 110, 10), 1.2));
    painter.setBrush(sun);
    painter.drawEllipse(QRectF(2, 2, 28, 28));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 40, 10));
    painter.drawEllipse(QPointF(11, 13), 2.2, 3);
    painter.drawEllipse(QPointF(21, 13), 2.2, 3);
    painter.setPen(QPen(QColor(60, 40, 10), 2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. From 200
    // over 140 degrees the arc passes 270, the bottom, and makes a smile.
    painter.drawArc(QRectF(9, 12, 14, 11), 200 * 16, 140 * 16);
    return image;
}

}  // namespace

QImage DigitStrip(int cellWidth, int height, int cells, const QColor& ink, const QColor& key,
                  const QColor& matte) {
    return KeyedPicture(cellWidth * cells, height, key, matte, [&](QPainter& painter) {
        // Derived from the matte, so that the blended edges of a digit fade into what the strip
        // lies on.
        const QColor outline = matte.darker(160);
        for (int d = 0; d < cells; ++d) {
            // The 1.5-pixel margin keeps the outline, 1.1 pixels beyond the path, inside its own
            // cell. A cell of 13 x 23 leaves 10 x 20 for the digit.
            const QRectF cell(d * cellWidth + 1.5, 1.5, cellWidth - 3.0, height - 3.0);
            // Cells 0 to 9 hold their own number and the eleventh holds the dash, so a strip of
            // ten cells has no dash.
            if (d == 10) {
                QPainterPath dash;
                dash.addRect(QRectF(cell.left() + 1, cell.center().y() - 1.5, cell.width() - 2, 3));
                OutlinedPath(painter, dash, ink, outline);
            } else {
                OutlinedPath(painter, FittedText(QString::number(d), kPlainFace, cell), ink, outline);
            }
        }
    });
}

QImage ClockDigits() {
    // Eleven cells of 13 pixels make a strip 143 wide and 23 high, with the dash in the last cell.
    return DigitStrip(13, 23, 11, QColor(255, 222, 40), QColor(0, 255, 0), QColor(30, 60, 40));
}

// The background is opaque, so dropping the alpha channel loses nothing.
QImage PortraitPicture() { return Silhouette(QColor(255, 255, 255)).convertToFormat(QImage::Format_RGB32); }

QImage Rose() {
    // White is the key, so clear pixels come out white and soft edges are blended with kPlate.
    return KeyedPicture(28, 28, QColor(255, 255, 255), kPlate, [](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(40, 140, 50));
        painter.drawEllipse(QRectF(4, 17, 10, 6));
        painter.drawEllipse(QRectF(14, 19, 10, 6));
        painter.setPen(QPen(QColor(40, 120, 40), 2));
        // The stem starts at y 14, under the bloom, which reaches down to y 19 and is painted
        // later; no gap can show between them.
        painter.drawLine(QPointF(14, 14), QPointF(14, 27));
        painter.setPen(QPen(QColor(120, 0, 20), 0.8));
        const QColor petals[] = {QColor(170, 10, 30), QColor(205, 20, 40), QColor(232, 50, 70)};
        const double radii[] = {9, 6.5, 3.8};
        // Goes from the largest ring to the smallest, since each one covers the middle of the one
        // before.
        for (int ring = 0; ring < 3; ++ring) {
            painter.setBrush(petals[ring]);
            painter.drawEllipse(QPointF(14, 10), radii[ring] + 1, radii[ring]);
        }
        painter.setPen(QPen(QColor(140, 0, 25), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(10, 7, 8, 6), 0, 270 * 16);
    });
}

QImage BottomTag() {
    return KeyedPicture(10, 10, QColor(0, 0, 0), QColor(255, 255, 255), [](QPainter& painter) {
        painter.setPen(QPen(QColor(170, 80, 0), 1));
        painter.setBrush(QColor(255, 150, 20));
        painter.drawEllipse(QRectF(0.5, 0.5, 9, 9));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 235, 170));
        painter.drawEllipse(QRectF(3, 3, 4, 4));
    });
}

QImage ReadySign() {
    QImage image(81, 34, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    RoundedPanel(painter, QRectF(0, 0, 81, 34), 9, QColor(255, 196, 60), QColor(226, 120, 10),
                 QColor(150, 70, 0));
    const QPainterPath text = FittedText(QStringLiteral("准备"), kBrushFace, QRectF(14, 5, 53, 24));
    painter.setRenderHint(QPainter::Antialiasing);
    // The dark copy, one pixel right and down, must come first so that the light text lies over it
    // as if casting a shadow.
    FillBold(painter, text.translated(1, 1), QColor(120, 50, 0), 1.0);
    FillBold(painter, text, QColor(255, 255, 240), 1.0);
    return image;
}

QImage IconPicture(int id) {
    switch (id) {
    case 128: return ProgramIcon();
    case 151: return Silhouette(QColor(Qt::transparent));
    case 152: return FaceButtonIcon();
    case 276: return SuitIcon(kDiamonds);
    case 277: return SuitIcon(kClubs);
    case 278: return SuitIcon(kHearts);
    case 279: return SuitIcon(kSpades);
    }
    // An unknown id gives a null image, which the caller has to treat as a failure.
    return {};
}

}  // namespace assets
