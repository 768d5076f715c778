#pragma once
// The program's own pictures besides the cards: the clock digits, the fallback portrait,
// the rose, the bottom-card tag, the icons and the ready sign.
#include <QImage>
#include <QString>

namespace assets {

// Digits 0-9 and a dash, `cell` pixels apart, in `ink` on the key colour.
QImage DigitStrip(int cellWidth, int height, int cells, const QColor& ink, const QColor& key,
                  const QColor& matte);

QImage ClockDigits();      // 160
QImage PortraitPicture();  // 162
QImage Rose();             // 273
QImage BottomTag();        // 281
QImage ReadySign();        // 287, with transparency

// The icon of that resource id, 32 x 32 with transparency.
QImage IconPicture(int id);

}  // namespace assets
