#pragma once
// Drawing helpers of the asset generator: suit signs, text fitted into boxes, the exact
// rounded corners of cards, and turning a drawing with transparency into a bitmap whose
// outside is a key colour.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <functional>

namespace assets {

// The two faces the pictures are drawn in, by the names the program uses for them: the
// plain one for indexes, digits and button labels, the brush one for titles and signs.
inline const QString kPlainFace = QStringLiteral("宋体");
inline const QString kBrushFace = QStringLiteral("楷体_GB2312");

enum Suit { kDiamonds, kClubs, kHearts, kSpades };

bool IsRed(Suit suit);
QColor SuitColor(Suit suit);  // deep red or near-black, as printed on cards

// The suit's sign filling the box.
QPainterPath SuitPath(Suit suit, const QRectF& box);

// The text's outline in a face, scaled to fill the box (keeping its proportions unless
// `stretch`), centred in it.
QPainterPath FittedText(const QString& text, const QString& face, const QRectF& box, bool stretch = false);

// Fills a path with a colour and, for weight, strokes its outline `bold` pixels wide.
void FillBold(QPainter& painter, const QPainterPath& path, const QColor& color, qreal bold);

// Centred text drawn in a face at a pixel height.
void DrawCenteredText(QPainter& painter, const QRectF& box, const QString& text, const QString& face,
                      int pixelHeight, const QColor& color, int weight = 400);

// Whether a pixel lies outside a w x h card with corners of radius r (exact, by the pixel's
// centre), so every bitmap and mask of that size agree.
bool OutsideRoundedCorner(int x, int y, int w, int h, int r);

// A transparent w x h picture drawn by `draw`, turned into a bitmap: clear pixels become
// `key`, partly clear ones are blended over `matte` (what the picture lies on).
QImage KeyedPicture(int w, int h, const QColor& key, const QColor& matte,
                    const std::function<void(QPainter&)>& draw);

// A vertical gradient fill of a rounded rectangle with a one-pixel border.
void RoundedPanel(QPainter& painter, const QRectF& rect, qreal radius, const QColor& top,
                  const QColor& bottom, const QColor& border);

}  // namespace assets
