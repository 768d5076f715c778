/*
 * Paints playing cards pixel by pixel and with QPainter: faces, backs and the corner mask. A face
 * or back starts as a blank with rounded corners in the key colour and a grey edge, and the
 * figures are then painted inside that edge. CardFace turns an index into suit and rank and picks
 * the painter for pips, ace, court or joker. The figures stand at fixed pixel positions, so they
 * fit only the standard face size, whereas backs and masks follow the size they are given.
 */
#include "tools/asset_generator/cards.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/asset_generator/draw_kit.h"

namespace assets {
namespace {

const QColor kEdge(150, 150, 150);
const QColor kPaper(255, 255, 255);

// A card's blank: key outside the corners, a grey edge, the given fill inside.
QImage Blank(int w, int h, const QColor& fill) {
    QImage image(w, h, QImage::Format_RGB32);
    const int r = kCardCornerRadius;
    // Neighbours beyond the image count as outside too, which gives the straight sides their edge:
    // at x = 0 the left neighbour is -1, so the pixel turns grey. The bounds come first, so the
    // corner test sees only pixels of the image.
    auto outside = [&](int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= h || OutsideRoundedCorner(x, y, w, h, r);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool edge = outside(x - 1, y) || outside(x + 1, y) || outside(x, y - 1) || outside(x, y + 1);
            image.setPixel(x, y, outside(x, y) ? kCardKey.rgb() : (edge ? kEdge : fill).rgb());
        }
    }
    return image;
}

// Where the pips of a number card stand: columns 0 left, 1 middle, 2 right; rows from 0
// (top) to 1 (bottom). Pips below the middle are printed upside down.
struct Pip {
    int column;
    double row;
};

// Builds the middle column onto the side columns where a rank needs it. The added pips stand
// halfway between side rows: 0.25 for the 7, between 0 and 0.5, and 1/6 for the 10, between 0 and
// 1/3. Ranks outside 2 to 10 give no pips.
std::vector<Pip> PipsOf(int rank) {
    const std::vector<Pip> sides4{{0, 0}, {2, 0}, {0, 1}, {2, 1}};
    const std::vector<Pip> sides6{{0, 0}, {2, 0}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
    const std::vector<Pip> sides8{{0, 0}, {2, 0}, {0, 1.0 / 3}, {2, 1.0 / 3},
                                  {0, 2.0 / 3}, {2, 2.0 / 3}, {0, 1}, {2, 1}};
    auto with = [](std::vector<Pip> base, std::initializer_list<Pip> more) {
        base.insert(base.end(), more);
        return base;
    };
    switch (rank) {
    case 2: return {{1, 0}, {1, 1}};
    case 3: return {{1, 0}, {1, 0.5}, {1, 1}};
    case 4: return sides4;
    case 5: return with(sides4, {{1, 0.5}});
    case 6: return sides6;
    case 7: return with(sides6, {{1, 0.25}});
    case 8: return with(sides6, {{1, 0.25}, {1, 0.75}});
    case 9: return with(sides8, {{1, 0.5}});
    case 10: return with(sides8, {{1, 1.0 / 6}, {1, 5.0 / 6}});
    }
    return {};
}

void DrawPips(QPainter& painter, Suit suit, int rank) {
    constexpr double kColumns[] = {29, 43, 57};
    constexpr double kTop = 16, kBottom = 80;
    constexpr double kPipW = 11, kPipH = 12;
    for (const Pip& pip : PipsOf(rank)) {
        // Rows span 64 pixels from 16 to 80, so row 0.5 falls at 48 and row 0.25 at 32.
        const QPointF centre(kColumns[pip.column], kTop + pip.row * (kBottom - kTop));
        // The pip is built around the origin so that the half turn leaves it in place; moved to
        // its centre first, it would be swung to the opposite side of the origin. A pip at exactly
        // 0.5 stays upright.
        QPainterPath path = SuitPath(suit, QRectF(-kPipW / 2, -kPipH / 2, kPipW, kPipH));
        if (pip.row > 0.5) path = QTransform().rotate(180).map(path);
        FillBold(painter, path.translated(centre), SuitColor(suit), 0);
    }
}

void DrawCourt(QPainter& painter, Suit suit, const QString& letter) {
    // The half-pixel position puts the one-pixel outline on whole pixels, so antialiasing does not
    // smear it over two.
    const QRectF frame(18.5, 8.5, 46, 80);
    const QColor tint = IsRed(suit) ? QColor(252, 236, 228) : QColor(232, 238, 250);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(SuitColor(suit), 1));
    painter.setBrush(tint);
    painter.drawRect(frame);
    painter.setPen(QPen(QColor(212, 170, 60), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame.adjusted(2, 2, -2, -2));
    painter.restore();
    FillBold(painter, FittedText(letter, kPlainFace, QRectF(27, 16, 29, 32)), SuitColor(suit), 1.0);
    FillBold(painter, SuitPath(suit, QRectF(29, 54, 25, 27)), SuitColor(suit), 0);
}

// Only the ace of spades gets the gold ring, painted first so that the sign lies over it.
void DrawAce(QPainter& painter, Suit suit) {
    const QRectF sign(22, 27, 38, 42);
    if (suit == kSpades) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(212, 170, 60), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(sign.center(), 24, 24);
        painter.restore();
    }
    FillBold(painter, SuitPath(suit, sign), SuitColor(suit), 0);
}

// The index in the card's left strip: the rank over the suit.
void DrawIndex(QPainter& painter, Suit suit, int rank) {
    // The two empty entries let the rank serve as the index directly, 11 giving J and 14 the ace.
    // The rank must stay within 0 to 14.
    static const std::array<const char*, 15> kRankText{"", "", "2", "3", "4", "5", "6", "7",
                                                       "8", "9", "10", "J", "Q", "K", "A"};
    const QString text = QString::fromLatin1(kRankText[rank]);
    const QRectF box(2, 3, 11, 14);
    // Only "10" has more than one character, so it alone sets the last argument of FittedText.
    FillBold(painter, FittedText(text, kPlainFace, box, text.size() > 1), SuitColor(suit), 0.9);
    FillBold(painter, SuitPath(suit, QRectF(2.5, 19, 10, 11)), SuitColor(suit), 0);
}

void DrawJoker(QPainter& painter, bool big) {
    const QColor ink = big ? QColor(200, 16, 32) : QColor(24, 24, 32);
    const QString size = big ? QStringLiteral("大") : QStringLiteral("小");
    FillBold(painter, FittedText(size, kPlainFace, QRectF(2, 3, 10, 12)), ink, 0.8);
    FillBold(painter, FittedText(QStringLiteral("王"), kPlainFace, QRectF(2, 17, 10, 12)), ink, 0.8);
    // A five-pointed star over the name.
    QPolygonF star;
    // Ten points, 36 degrees apart, alternate between radius 17 and 7. The start at -90 degrees
    // points up because y grows downwards: point 0 is (42, 15).
    for (int i = 0; i < 10; ++i) {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double radius = i % 2 ? 7.0 : 17.0;
        star << QPointF(42 + radius * std::cos(angle), 32 + radius * std::sin(angle));
    }
    QPainterPath starPath;
    starPath.addPolygon(star);
    starPath.closeSubpath();
    FillBold(painter, starPath, big ? QColor(230, 170, 30) : QColor(120, 120, 130), 0);
    FillBold(painter, FittedText(size + QStringLiteral("王"), kBrushFace, QRectF(20, 56, 44, 24)), ink, 0.5);
}

}  // namespace

// Indexes 0 to 51 run through the suits, thirteen cards each from 2 to ace; 52 is the small joker
// and 53 the big one. Index 25 gives suit 1 and rank 25 % 13 + 2 = 14, its ace, and 26 begins suit
// 2. The order of the Suit values therefore fixes the order of the faces.
QImage CardFace(int faceIndex) {
    QImage face = Blank(kCardWidth, kCardHeight, kPaper);
    QPainter painter(&face);
    // Keeps the figures off the two outermost pixels on each side, where the grey edge runs.
    painter.setClipRect(2, 2, kCardWidth - 4, kCardHeight - 4);
    if (faceIndex >= 52) {
        DrawJoker(painter, faceIndex == 53);
        return face;
    }
    const auto suit = static_cast<Suit>(faceIndex / 13);
    const int rank = faceIndex % 13 + 2;  // 2 .. 14 (ace)
    DrawIndex(painter, suit, rank);
    // The ace is tested before the courts, which leaves 11 to 13 for the last branch: rank 12
    // picks letter 1, the Q.
    if (rank <= 10)
        DrawPips(painter, suit, rank);
    else if (rank == 14)
        DrawAce(painter, suit);
    else
        DrawCourt(painter, suit, QString(QChar(u"JQK"[rank - 11])));
    painter.end();
    return face;
}

// White marks the corners to leave out and black the card. The corner test and radius are those of
// the blank, so a mask fits a card of the same size exactly.
QImage CardMask(int width, int height) {
    QImage mask(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask.setPixel(x, y, OutsideRoundedCorner(x, y, width, height, kCardCornerRadius) ? qRgb(255, 255, 255)
                                                                                             : qRgb(0, 0, 0));
    return mask;
}

QImage CardBack(int width, int height, const QColor& base, const QColor& pattern) {
    QImage back = Blank(width, height, kPaper);
    QPainter painter(&back);
    const QRect field(3, 3, width - 6, height - 6);
    painter.fillRect(field, base);
    painter.setClipRect(field);
    painter.setPen(QPen(pattern, 1));
    // Each step draws one line down to the right and one down to the left. Both lean by the full
    // height, so the starts reach that far beyond either side to fill the lower corners too; the
    // clip cuts off the rest.
    for (int d = -height; d < width + height; d += 5) {
        painter.drawLine(field.left() + d, field.top(), field.left() + d + height, field.top() + height);
        painter.drawLine(field.left() + d, field.top(), field.left() + d - height, field.top() + height);
    }
    painter.setClipping(false);
    painter.setPen(QPen(pattern.lighter(150), 1));
    // A one-pixel outline reaches one pixel past the rectangle at the right and bottom, so 3 there
    // leaves the same two-pixel margin as 2 at the left and top.
    painter.drawRect(field.adjusted(2, 2, -3, -3));
    // A diamond emblem in the middle.
    const QPointF c(width / 2.0, height / 2.0);
    // A fifth of the shorter side is the distance from centre to tip: 100 x 150 gives 20, a
    // diamond 40 across.
    const double s = std::min(width, height) / 5.0;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(base.darker(130));
    painter.drawPolygon(QPolygonF({c + QPointF(0, -s), c + QPointF(s, 0), c + QPointF(0, s), c + QPointF(-s, 0)}));
    painter.end();
    return back;
}

}  // namespace assets
