/*
 * Turns a skin's colour scheme into its pictures. SkinImagePicture looks an image name up in the
 * Painters map and calls the function found there with the size from the table, so fixed
 * coordinates inside those functions have to fit that size. Button faces go through Strip, which
 * paints four states side by side and leaves the label to DrawLabel. Pictures with clear corners
 * pass through KeyedPicture, most with magenta as the key, while bars, cloth and dialog background
 * fill their rectangle. The skin1 pictures and the icon keep real transparency.
 */
#include "tools/asset_generator/skin_pictures.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/ui/font_faces.h"
#include "tools/asset_generator/cards.h"
#include "tools/asset_generator/draw_kit.h"
#include "tools/asset_generator/program_pictures.h"

namespace assets {
namespace {

// The key colours in use: magenta for most keyed pictures, black for GameInfo and white for
// Result. KeyedPicture shifts a drawn pixel of exactly the key colour by one step per channel, so
// a picture may still use its key as ink.
const QColor kMagenta(255, 0, 255);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

using Painter = std::function<QImage(const SkinScheme&, int w, int h)>;

QImage TableCloth(const SkinScheme& s, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        // The radius is 0.7 of the longer side. The corner of a square lies about 0.707 sides from
        // the centre, so the edge colour is reached just before it.
        QRadialGradient felt(QPointF(w / 2.0, h / 2.0), std::max(w, h) * 0.7);
        felt.setColorAt(0, s.feltCentre);
        felt.setColorAt(1, s.feltEdge);
        painter.fillRect(image.rect(), felt);
    }
    // A faint weave, the same on every run.
    std::uint32_t seed = 20240601;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The unsigned product wraps at 32 bits, which is well defined, so the fixed seed
            // gives the same sequence on any machine. One step is taken per pixel in row order;
            // changing the loops or the seed changes the bitmap.
            seed = seed * 1664525u + 1013904223u;
            // Keeps the top three bits, 0 to 7, and shifts them down by 3.
            const int d = static_cast<int>(seed >> 29) - 3;  // -3 .. 4
            const QRgb p = image.pixel(x, y);
            // All three channels move by the same amount, which changes brightness rather than
            // hue. The clamp stops a channel from wrapping: 2 with a step of -3 gives 0, not 255.
            auto shift = [d](int c) { return std::clamp(c + d, 0, 255); };
            image.setPixel(x, y, qRgb(shift(qRed(p)), shift(qGreen(p)), shift(qBlue(p))));
        }
    }
    return image;
}

// One function serves the small and large backs, because the size comes from the image's table
// entry.
QImage Back(const SkinScheme& s, int w, int h) { return CardBack(w, h, s.backBase, s.backPattern); }

void Panel(QPainter& painter, const SkinScheme& s, const QRectF& rect, qreal radius) {
    RoundedPanel(painter, rect, radius, s.panelTop, s.panelBottom, s.panelBorder);
}

void Inset(QPainter& painter, const SkinScheme& s, const QRectF& rect) {
    // The top is darkened more than the bottom, the reverse of light falling on a raised panel, so
    // the box looks sunken.
    RoundedPanel(painter, rect, 4, s.panelBottom.darker(150), s.panelBottom.darker(130), s.panelBorder.darker(140));
}

QImage GameInfo(const SkinScheme& s, int w, int h) {
    // The matte is the felt's edge colour, so the antialiased corners blend into the table without
    // a black fringe.
    return KeyedPicture(w, h, kBlack, s.feltEdge, [&](QPainter& painter) {
        Panel(painter, s, QRectF(0, 0, w, h), 10);
        const struct {
            const char* label;
            int top;
        } rows[] = {{"底分", 18}, {"叫分", 56}, {"主牌", 92}};
        for (const auto& row : rows)
            DrawCenteredText(painter, QRectF(4, row.top, 46, 20), QString::fromUtf8(row.label), kBrushFace, 17,
                             s.accent, 700);
        // The boxes sit at fixed places beside the first two labels and reach x = 126, so the
        // picture must be at least that wide.
        Inset(painter, s, QRectF(62, 16, 64, 22));
        Inset(painter, s, QRectF(54, 54, 48, 22));
        painter.setPen(QPen(s.panelBorder, 1));
        // A y of 47.5 is the middle of pixel row 47, so the one-pixel line stays sharp under
        // antialiasing.
        painter.drawLine(QPointF(8, 47.5), QPointF(w - 8, 47.5));
        painter.drawLine(QPointF(8, 84.5), QPointF(w - 8, 84.5));
    });
}

QImage Digits(const QColor& ink, const QColor& matte, int cellWidth, int w, int h) {
    // The width decides the number of cells: 143 / 13 gives 11, digits and dash, while 130 / 13
    // gives 10, digits alone. A remainder is dropped, so a width of 145 would still produce a
    // strip of 143 pixels.
    return DigitStrip(cellWidth, h, w / cellWidth, ink, kMagenta, matte);
}

QImage SuitSign(Suit suit, const SkinScheme& s, int w, int h) {
    // The matte is the panel's lower colour, unlike the banners and frames, which blend into the
    // felt.
    return KeyedPicture(w, h, kMagenta, s.panelBottom, [&](QPainter& painter) {
        const QPainterPath sign = SuitPath(suit, QRectF(3, 2, w - 6, h - 4));
        painter.setPen(QPen(QColor(250, 250, 245), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(SuitColor(suit));
        // Painted twice on purpose: first with the light pen, then without it, so the sign covers
        // the inner half of the stroke and a rim of 1.1 pixels is left outside.
        painter.drawPath(sign);
        painter.setPen(Qt::NoPen);
        painter.drawPath(sign);
    });
}

QImage Banner(const SkinScheme& s, int w, int h, const char* text) {
    // The panel fills the whole picture, so the key shows just outside its rounded corners.
    return KeyedPicture(w, h, kMagenta, s.feltEdge, [&](QPainter& painter) {
        Panel(painter, s, QRectF(0, 0, w, h), 12);
        DrawCenteredText(painter, QRectF(0, 0, w, h), QString::fromUtf8(text), kBrushFace, 21, s.ink, 700);
    });
}

QImage SuitFrame(const SkinScheme& s, int w, int h) {
    return KeyedPicture(w, h, kMagenta, s.feltEdge, [&](QPainter& painter) {
        // Takes the accent colour for the border, where Panel would use the scheme's ordinary
        // border colour.
        RoundedPanel(painter, QRectF(0, 0, w, h), 6, s.panelTop, s.panelBottom, s.accent);
    });
}

QImage PointsFrame(const SkinScheme& s, int w, int h) {
    return KeyedPicture(w, h, kMagenta, s.feltEdge, [&](QPainter& painter) {
        Panel(painter, s, QRectF(0, 0, w, h), 6);
        DrawCenteredText(painter, QRectF(2, 1, w - 4, h - 2), QStringLiteral("闲家分"), kBrushFace, 16, s.accent,
                         700);
    });
}

QImage BidPanel(const SkinScheme& s, int w, int h) {
    return KeyedPicture(w, h, kMagenta, s.feltEdge, [&](QPainter& painter) {
        RoundedPanel(painter, QRectF(0, 0, w, h), 18, s.panelTop, s.panelBottom, s.accent);
        // The second panel leaves a three-pixel frame of the first one. Its radius is smaller by
        // the same 3, from 18 to 15, which keeps the two corner curves parallel.
        RoundedPanel(painter, QRectF(3, 3, w - 6, h - 6), 15, s.panelTop, s.panelBottom, s.panelBorder);
        DrawCenteredText(painter, QRectF(0, 10, w, 34), QStringLiteral("叫 分"), kBrushFace, 26, s.accent, 700);
        // The boxes start at x = 15, 127, 239 and 351 with gaps of 12 pixels, and the last one
        // ends at 451.
        for (int k = 0; k < 4; ++k) Inset(painter, s, QRectF(112 * k + 15, 66, 100, 70));
        DrawCenteredText(painter, QRectF(8, 150, 40, 24), QStringLiteral("分值"), kBrushFace, 15, s.ink);
        Inset(painter, s, QRectF(48, 146, 58, 32));
        DrawCenteredText(painter, QRectF(360, 202, 56, 24), QStringLiteral("倒计时"), kBrushFace, 15, s.ink);
        // Ends at 415 + 36 = 451, in line with the right edge of the last box above.
        Inset(painter, s, QRectF(415, 202, 36, 24));
    });
}

QImage Result(const SkinScheme& s, int w, int h) {
    // White is the key here, so an opaque pure white pixel inside the panel is stored as (254,
    // 254, 254) and does not turn clear.
    return KeyedPicture(w, h, kWhite, s.feltEdge, [&](QPainter& painter) {
        RoundedPanel(painter, QRectF(0, 0, w, h), 16, s.panelTop, s.panelBottom, s.accent);
        RoundedPanel(painter, QRectF(4, 4, w - 8, h - 8), 13, s.panelTop, s.panelBottom, s.panelBorder);
        DrawCenteredText(painter, QRectF(0, 14, w, 34), QStringLiteral("本局结果"), kBrushFace, 24, s.accent, 700);
        painter.setPen(QPen(s.accent, 1));
        painter.drawLine(QPointF(24, 51.5), QPointF(w - 24, 51.5));
        // The lower rule has a fixed y as well, so the picture has to be taller than 338 pixels
        // for it to show.
        painter.drawLine(QPointF(24, 337.5), QPointF(w - 24, 337.5));
    });
}

// A tile: a gradient across `vertical` (top to bottom) or the other way.
QImage Bar(const QColor& edge, const QColor& middle, int w, int h, bool vertical) {
    QImage image(w, h, QImage::Format_RGB32);
    QPainter painter(&image);
    // The gradient's end point lies on one axis only: (0, h) when `vertical`, else (w, 0). The
    // tile is therefore constant along the other axis and can be repeated that way without a seam.
    QLinearGradient gradient(0, 0, vertical ? 0 : w, vertical ? h : 0);
    gradient.setColorAt(0, edge);
    // The middle colour peaks a little before the centre, and the far end is darker than the near
    // one, which gives the bar a rounded look.
    gradient.setColorAt(0.45, middle);
    gradient.setColorAt(1, edge.darker(120));
    painter.fillRect(image.rect(), gradient);
    return image;
}

QImage StatusBackground(const SkinScheme& s, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, h);
    gradient.setColorAt(0, s.statusTop);
    gradient.setColorAt(1, s.statusBottom);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(s.barDark);
    // Qt's outline of a rectangle is one pixel larger than the size given, so w - 1 and h - 1 put
    // the frame on the outermost pixels.
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.setPen(s.statusTop.lighter(110));
    // Starts one pixel further in and is two pixels smaller, so the lighter ring fits exactly
    // inside the dark one.
    painter.drawRect(1, 1, w - 3, h - 3);
    return image;
}

QImage Corner(const SkinScheme& s, int w, int h) {
    QImage image = Bar(s.barDark, s.barLight, w, h, true);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(s.accent, 2));
    // The box of the arc is centred on the picture's top-right corner (w, 0). From 180 to 270
    // degrees the arc runs from (w / 2, 0) to (w, h / 2), a quarter turn around that corner; the
    // rest of the ellipse would lie outside the image.
    painter.drawArc(QRectF(w / 2.0, -h / 2.0, w, h), 180 * 16, 90 * 16);
    return image;
}

// Maps image names to the functions that draw them. The keys must match the names in
// res::SkinImages letter for letter, including case; a name without an entry gives a null image
// and the generator stops. A new image in that table therefore needs a line here. The map is built
// on the first call and kept for later ones.
const std::map<std::string, Painter>& Painters() {
    static const std::map<std::string, Painter> painters{
        {"TableCloth", TableCloth},
        {"CardBack_Small0", Back},
        {"CardBack_Small1", Back},
        {"CardBack_Small2", Back},
        {"CardBack_Small3", Back},
        {"CardBack_Large3", Back},
        {"gameinfo", GameInfo},
        {"callnumber", [](const SkinScheme& s, int w, int h) { return Digits(QColor(255, 232, 96), s.panelBottom.darker(140), 13, w, h); }},
        {"data3", [](const SkinScheme& s, int w, int h) { return Digits(s.accent, s.panelBottom.darker(140), 13, w, h); }},
        {"data2", [](const SkinScheme& s, int w, int h) { return Digits(QColor(255, 240, 140), s.panelBottom.darker(150), 17, w, h); }},
        {"zhudiamond", [](const SkinScheme& s, int w, int h) { return SuitSign(kDiamonds, s, w, h); }},
        {"zhuclub", [](const SkinScheme& s, int w, int h) { return SuitSign(kClubs, s, w, h); }},
        {"zhuheart", [](const SkinScheme& s, int w, int h) { return SuitSign(kHearts, s, w, h); }},
        {"zhuspade", [](const SkinScheme& s, int w, int h) { return SuitSign(kSpades, s, w, h); }},
        {"tuoguanzhong", [](const SkinScheme& s, int w, int h) { return Banner(s, w, h, "托管中……"); }},
        {"waitcall", [](const SkinScheme& s, int w, int h) { return Banner(s, w, h, "庄家正在叫主，请稍候……"); }},
        {"waitbottom", [](const SkinScheme& s, int w, int h) { return Banner(s, w, h, "庄家正在埋底，请稍候……"); }},
        {"mtcallkuang", SuitFrame},
        {"xianjiafen", PointsFrame},
        {"jiaofenkuang", BidPanel},
        {"Result", Result},
        {"Operate2BK", [](const SkinScheme& s, int w, int h) { return Bar(s.barDark, s.barLight, w, h, true); }},
        {"SplitterVerBK", [](const SkinScheme& s, int w, int h) { return Bar(s.barDark, s.barLight, w, h, false); }},
        {"SplitterHorBK", [](const SkinScheme& s, int w, int h) { return Bar(s.barDark, s.barLight, w, h, true); }},
        {"DlgBarBK", [](const SkinScheme& s, int w, int h) { return Bar(s.barDark, s.barLight, w, h, true); }},
        {"DlgBarBKLeft", [](const SkinScheme& s, int w, int h) { return Bar(s.barDark.darker(120), s.barLight, w, h, false); }},
        {"DlgBarBKRight", [](const SkinScheme& s, int w, int h) { return Bar(s.barLight, s.barDark, w, h, false); }},
        {"DlgBarBKLeft2", [](const SkinScheme& s, int w, int h) { return Bar(s.barDark, s.barLight.lighter(110), w, h, false); }},
        {"OperateBK", [](const SkinScheme& s, int w, int h) { return Bar(s.barDark, s.barLight, w, h, true); }},
        {"CornerRightTop", Corner},
        {"CommDlgBK", StatusBackground},
    };
    return painters;
}

QPainterPath Triangle(const QRectF& box, bool up) {
    QPainterPath path;
    // Pointing up, the tip is the middle of the top edge and the base is the bottom edge; pointing
    // down, the base is the top edge and the tip is the middle of the bottom edge.
    const QPointF a = up ? QPointF(box.center().x(), box.top()) : QPointF(box.left(), box.top());
    const QPointF b = up ? QPointF(box.right(), box.bottom()) : QPointF(box.right(), box.top());
    const QPointF c = up ? QPointF(box.left(), box.bottom()) : QPointF(box.center().x(), box.bottom());
    path.addPolygon(QPolygonF({a, b, c}));
    path.closeSubpath();
    return path;
}

// Recognizes a label that is exactly one suit sign. The optional matters because kDiamonds has the
// value 0: callers test whether a suit is present, not its number.
std::optional<Suit> SuitOfLabel(const QString& label) {
    if (label == QStringLiteral("♦")) return kDiamonds;
    if (label == QStringLiteral("♣")) return kClubs;
    if (label == QStringLiteral("♥")) return kHearts;
    if (label == QStringLiteral("♠")) return kSpades;
    return std::nullopt;
}

// The values are also the positions in a strip from left to right, since Strip multiplies them by
// the cell width. Reordering them would rearrange the pictures.
enum Cell { kNormal, kHover, kPressed, kDisabled };

// Paints one label into one cell. Suit signs, arrows and the cross are drawn as shapes and return
// early; other labels are drawn as text, one of them with a small phone above it. New special
// labels belong before the text part.
void DrawLabel(QPainter& painter, const SkinScheme& s, const QRectF& cell, const QString& label, Cell state) {
    const QColor ink = state == kDisabled ? QColor(196, 196, 196) : s.buttonText;
    // A pressed label moves one pixel right and down, and each kind of label below is placed from
    // this shifted box.
    const QRectF box = cell.translated(state == kPressed ? 1 : 0, state == kPressed ? 1 : 0);
    if (const auto suit = SuitOfLabel(label)) {
        const QColor signColor = state == kDisabled ? QColor(150, 150, 150) : SuitColor(*suit);
        // The margins take 10 pixels off the width and 16 off the height, so the cell has to be
        // larger than that. A bold of 0 fills the sign without a stroke.
        FillBold(painter, SuitPath(*suit, box.adjusted(5, 8, -5, -8)), signColor, 0);
        return;
    }
    if (label == QStringLiteral("▲") || label == QStringLiteral("▼")) {
        FillBold(painter, Triangle(box.adjusted(5, 2, -5, -2), label == QStringLiteral("▲")), ink, 0);
        return;
    }
    if (label == QStringLiteral("×")) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
        // Shrinks the box by 6 at the sides and 4.5 above and below; the two strokes are the
        // diagonals of what is left.
        const QRectF x = box.adjusted(6, 4.5, -6, -4.5);
        painter.drawLine(x.topLeft(), x.bottomRight());
        painter.drawLine(x.topRight(), x.bottomLeft());
        painter.restore();
        return;
    }
    QRectF textBox = box;
    if (label == QStringLiteral("手机版")) {
        // A phone over the label.
        const QRectF phone(box.center().x() - 11, box.top() + 8, 22, 36);
        RoundedPanel(painter, phone, 4, QColor(70, 74, 82), QColor(40, 42, 48), QColor(20, 20, 24));
        painter.fillRect(phone.adjusted(3, 5, -3, -8), QColor(220, 236, 250));
        // The phone takes y 8 to 44 of the cell and the text 46 to 68, so this label needs a face
        // about 68 pixels high.
        textBox = QRectF(box.left(), box.top() + 46, box.width(), 22);
    }
    // Leaves 11 pixels of the height free within limits of 11 and 17. A box 25 high gives 14, one
    // of 36 would give 25 and is held to 17, and the 22-pixel line under the phone gives 11.
    const int pixels = std::clamp(static_cast<int>(textBox.height()) - 11, 11, 17);
    // The shadow in the border colour goes under the text, so it has to be drawn first. A disabled
    // label has none and looks flat.
    if (state != kDisabled)
        DrawCenteredText(painter, textBox.translated(1, 1), label, kPlainFace, pixels, s.buttonBorder, 700);
    DrawCenteredText(painter, textBox, label, kPlainFace, pixels, ink, 700);
}

QImage Strip(const SkinScheme& s, int w, int h, const QString& label) {
    // Suit buttons get a cream face in place of the scheme's button colours, so that the red and
    // near-black signs stand out in any skin.
    const bool signFace = SuitOfLabel(label).has_value();
    // The result is four cells wide, and `w` is the width of a single cell.
    return KeyedPicture(4 * w, h, kMagenta, s.feltEdge, [&](QPainter& painter) {
        for (int c = kNormal; c <= kDisabled; ++c) {
            const QRectF cell(c * w, 0, w, h);
            QColor top = signFace ? QColor(252, 248, 232) : s.buttonTop;
            QColor bottom = signFace ? QColor(222, 214, 190) : s.buttonBottom;
            if (c == kHover) {
                top = top.lighter(118);
                bottom = bottom.lighter(118);
            } else if (c == kPressed) {
                // Swapping the ends puts the lower colour on top, which makes the button look
                // pushed in; the top is then darkened a little more.
                std::swap(top, bottom);
                top = top.darker(110);
            } else if (c == kDisabled) {
                // A disabled cell is the same grey in each skin and for suit faces too.
                top = QColor(150, 154, 150);
                bottom = QColor(112, 116, 112);
            }
            // Low buttons get a smaller radius so that straight sides remain: a height of 12 gives
            // 4, and from 15 up it stays at 5.
            const qreal radius = std::min<qreal>(5, h / 3.0);
            RoundedPanel(painter, cell, radius, top, bottom, c == kHover ? s.accent : s.buttonBorder);
            if (!label.isEmpty()) DrawLabel(painter, s, cell, label, static_cast<Cell>(c));
        }
    });
}

}  // namespace

QImage SkinImagePicture(const SkinScheme& scheme, const res::SkinImage& image) {
    const auto& painters = Painters();
    const auto it = painters.find(image.name);
    // A name without a painter gives a null image, which the caller must check for.
    return it == painters.end() ? QImage() : it->second(scheme, image.width, image.height);
}

QImage ButtonFaceStrip(const SkinScheme& scheme, const res::SkinButtonFace& face) {
    return Strip(scheme, face.width, face.height, QString::fromUtf8(face.label));
}

QImage DefaultButtonFaceStrip(const SkinScheme& scheme) {
    // The empty label makes Strip skip DrawLabel, so the four cells hold plain backgrounds for
    // buttons without a face of their own.
    return Strip(scheme, res::kDefaultFaceWidth, res::kDefaultFaceHeight, QString());
}

QImage Skin1PictureImage(const res::SkinPicture& picture) {
    // Colours come from the first scheme in the list, so that list must not be empty and its order
    // matters here.
    const SkinScheme& s = SkinSchemes().front();
    QImage image(picture.width, picture.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QString file = QString::fromUtf8(picture.file);
    if (file.startsWith(QStringLiteral("waitsolo"))) {
        // "waitsolo" has eight letters, so the character at index 8 is the frame number:
        // "waitsolo2.png" gives 2 and shows three dots. A character that is not a digit gives
        // frame 0.
        const int frame = file.mid(8, 1).toInt();
        QColor top = s.panelTop, bottom = s.panelBottom;
        // An alpha of 200 out of 255 lets the table show through the panel; the border stays
        // opaque.
        top.setAlpha(200);
        bottom.setAlpha(200);
        RoundedPanel(painter, QRectF(0, 0, picture.width, picture.height), 10, top, bottom, s.panelBorder);
        // The text stands still while its dots grow, one more per frame.
        const QString text = QStringLiteral("正在等待其他玩家开始");
        const QFont font = platform::MakeFont(kBrushFace, 18, 700);
        const QFontMetrics metrics(font);
        const QString dots(4, QChar(u'.'));
        // The text is centred as if it had four dots in each frame, so the left edge is the same
        // for frames 0 to 3.
        const int left = (picture.width - metrics.horizontalAdvance(text + dots)) / 2;
        painter.setFont(font);
        painter.setPen(s.ink);
        // Left alignment is needed: centring would move the text each time a dot is added.
        painter.drawText(QRectF(left, 0, picture.width - left, picture.height), Qt::AlignLeft | Qt::AlignVCenter,
                         text + QString(frame + 1, QChar(u'.')));
        return image;
    }
    // The phone: the QR code goes into (29, 20, right - 29, bottom - 116); the skin's close and
    // page buttons lie on its top-right corner and its foot.
    const QRectF body(0, 0, picture.width, picture.height);
    RoundedPanel(painter, body, 22, QColor(62, 66, 74), QColor(30, 32, 38), QColor(150, 152, 162));
    // The light area runs from (29, 20) to width - 29 and height - 116, as 58 = 2 x 29 and 136 =
    // 20 + 116.
    painter.fillRect(QRectF(29, 20, picture.width - 58, picture.height - 136), QColor(250, 250, 250));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(110, 114, 122));
    painter.drawRoundedRect(QRectF(picture.width / 2.0 - 20, 8, 40, 4), 2, 2);
    // Both lines of text have fixed heights on the picture, so they clear the light area only
    // while height - 116 is at most 146.
    DrawCenteredText(painter, QRectF(0, 146, picture.width, 22), QStringLiteral("扫码下载手机版"), kBrushFace, 17,
                     QColor(255, 255, 255), 700);
    DrawCenteredText(painter, QRectF(0, 170, picture.width, 18), QStringLiteral("随时随地 一起打牌"), kPlainFace, 12,
                     QColor(200, 204, 212));
    return image;
}

QImage SkinIconPicture(const SkinScheme& scheme) {
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    RoundedPanel(painter, QRectF(0, 0, 32, 32), 6, scheme.feltCentre, scheme.feltEdge, scheme.accent);
    // CardBack marks the outside of its corners with the card key, not with transparency, so the
    // icon needs the conversion below.
    const QImage back = CardBack(17, 23, scheme.backBase, scheme.backPattern);
    QImage clear = back.convertToFormat(QImage::Format_ARGB32);
    // Turns key pixels clear. The comparison covers the alpha byte too, and kCardKey.rgb() is
    // opaque, so it matches pixels that are exactly the opaque key.
    for (int y = 0; y < clear.height(); ++y)
        for (int x = 0; x < clear.width(); ++x)
            if (clear.pixel(x, y) == kCardKey.rgb()) clear.setPixel(x, y, qRgba(0, 0, 0, 0));
    // Centres the back: (32 - 17) / 2 = 7.5 and (32 - 23) / 2 = 4.5.
    painter.drawImage(QPointF(7.5, 4.5), clear);
    return image;
}

}  // namespace assets
