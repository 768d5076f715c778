// The contact sheet: every card face, hands as a player sees them (15 and 14 pixels of each
// card), the backs and every picture of both skins, saved as generated_contact_sheet.png.
#include <QImage>
#include <QPainter>

#include <optional>

#include <gtest/gtest.h>

#include "platform/ui/font_faces.h"
#include "platform/ui/resources.h"
#include "res/resource_table.h"
#include "res/skin_contents.h"
#include "support/ui_harness.h"

namespace {

const QString kSkins = QStringLiteral(WYD_SKINS_DIR);

QImage SkinFile(const char* skin, const QString& file) {
    return QImage(kSkins + "/" + skin + "/" + file).convertToFormat(QImage::Format_ARGB32);
}

// The picture with its key colour made clear, as its users draw it.
QImage Keyed(QImage image, QRgb key) {
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & RGB_MASK) == (key & RGB_MASK)) image.setPixel(x, y, 0);
    return image;
}

QImage KeyedBy(const QImage& image, std::optional<platform::ColorRef> key) {
    return key ? Keyed(image, qRgb(platform::RedOf(*key), platform::GreenOf(*key), platform::BlueOf(*key))) : image;
}

// Lays pictures left to right, starting a new row when the next one does not fit.
class Shelf {
public:
    Shelf(QPainter& painter, int width, int top) : painter_(painter), width_(width), y_(top) {}

    void Put(const QImage& picture) {
        if (x_ + picture.width() > width_ - kMargin) {
            x_ = kMargin;
            y_ += rowHeight_ + 8;
            rowHeight_ = 0;
        }
        painter_.drawImage(x_, y_, picture);
        x_ += picture.width() + 8;
        rowHeight_ = std::max(rowHeight_, picture.height());
    }
    int Bottom() const { return y_ + rowHeight_; }

private:
    static constexpr int kMargin = 10;
    QPainter& painter_;
    int width_;
    int x_ = kMargin;
    int y_;
    int rowHeight_ = 0;
};

QImage Face(int index) {
    return Keyed(platform::LoadBitmapResource(res::kFirstCardFace + index).toImage(), qRgb(0, 255, 255));
}

void Caption(QPainter& painter, int x, int y, const QString& text) {
    painter.setPen(Qt::white);
    painter.setFont(platform::MakeFont(QStringLiteral("宋体"), 14));
    painter.drawText(x, y, text);
}

// A hand of the given faces laid `step` pixels apart on the skin's table.
int DrawHand(QPainter& painter, int x, int y, const std::vector<int>& faces, int step) {
    for (size_t i = 0; i < faces.size(); ++i) painter.drawImage(x + static_cast<int>(i) * step, y, Face(faces[i]));
    return x + static_cast<int>(faces.size() - 1) * step + 71;
}

TEST(ContactSheet, FacesHandsBacksAndSkins) {
    QImage sheet(1500, 3200, QImage::Format_ARGB32);
    QPainter painter(&sheet);
    painter.drawImage(sheet.rect(), SkinFile("skin1", "TableCloth.bmp"));

    int y = 24;
    Caption(painter, 10, y, QStringLiteral("28900-28953：方块、梅花、红桃、黑桃，2 到 A；小王、大王"));
    y += 8;
    for (int i = 0; i < res::kCardFaceCount; ++i) {
        const int row = i < 52 ? i / 13 : 4;
        const int column = i < 52 ? i % 13 : i - 52;
        painter.drawImage(10 + column * 76, y + row * 100, Face(i));
    }
    y += 5 * 100 + 24;

    // A hand with every suit, trumps first, as the bottom seat shows it: 15 px apart, and
    // 14 px on a small screen.
    const std::vector<int> hand{53, 52, 44, 31, 18, 5, 38, 37, 35, 33, 29, 51, 49, 47, 45, 41,
                                12, 10, 9, 3, 0, 25, 24, 20, 14};
    Caption(painter, 10, y, QStringLiteral("手牌，每张露出 15 像素（小屏 14 像素）"));
    y += 8;
    const int handTop = y;
    DrawHand(painter, 10, y, hand, 15);
    y += 104;
    DrawHand(painter, 10, y, hand, 14);
    y += 120;
    // The hands once more at three times their size, to check every index by eye.
    testing_support::SaveScreenshot(
        sheet.copy(0, handTop - 2, 10 + 24 * 15 + 71 + 4, 2 * 104).scaled(3 * (10 + 24 * 15 + 75), 3 * 208),
        "generated_hands_enlarged");

    // The program's other pictures: clock digits, portrait, rose, tag, ready sign, icons.
    Caption(painter, 10, y, QStringLiteral("160 162 273 281 287 128 151 152 276-279"));
    y += 8;
    {
        int x = 10;
        for (const res::ResourceEntry& entry : res::ResourceTable()) {
            QImage picture;
            if (entry.kind == platform::ResourceKind::Bitmap && entry.id < 1000)
                picture = platform::LoadBitmapResource(entry.id).toImage();
            else if (entry.kind == platform::ResourceKind::Png)
                picture = platform::LoadPngResource(entry.id).toImage();
            else if (entry.kind == platform::ResourceKind::Icon)
                picture = platform::LoadIconResource(entry.id).pixmap(32, 32).toImage();
            if (picture.isNull()) continue;
            picture = KeyedBy(picture, entry.key);
            painter.drawImage(x, y, picture);
            x += picture.width() + 10;
        }
        for (const char* skin : res::kSkinFolders) {
            painter.drawImage(x, y, SkinFile(skin, QStringLiteral("skin.ico")));
            x += 42;
        }
        // skin1's own pictures: the waiting animation's frames one under another, the phone.
        const int rowTop = y + 50;
        int frameTop = rowTop;
        for (const res::SkinPicture& picture : res::Skin1Pictures()) {
            const QImage image = SkinFile("skin1", QString::fromUtf8(picture.file));
            const bool phone = image.height() > 40;
            painter.drawImage(phone ? 315 : 10, phone ? rowTop : frameTop, image);
            if (!phone) frameTop += image.height() + 6;
        }
        y = rowTop + 255 + 30;
    }

    for (const char* skin : res::kSkinFolders) {
        Caption(painter, 10, y, QString::fromUtf8(skin));
        Shelf shelf(painter, sheet.width(), y + 8);
        for (const char* back : {"CardBack_Large3", "CardBack_Small0", "CardBack_Small1", "CardBack_Small2",
                                 "CardBack_Small3"})
            shelf.Put(Keyed(SkinFile(skin, QString::fromUtf8(back) + ".bmp"), qRgb(0, 255, 255)));
        for (const res::SkinImage& image : res::SkinImages()) {
            const std::string name = image.name;
            if (name.rfind("CardBack", 0) != 0 && name != "TableCloth")
                shelf.Put(KeyedBy(SkinFile(skin, QString::fromUtf8(image.name) + ".bmp"), image.key));
        }
        for (const res::SkinButtonFace& face : res::SkinButtonFaces())
            shelf.Put(Keyed(SkinFile(skin, QStringLiteral("Button_%1_%2.bmp").arg(face.dialog).arg(face.control)),
                            qRgb(255, 0, 255)));
        y = shelf.Bottom() + 30;
    }
    painter.end();
    testing_support::SaveScreenshot(sheet.copy(0, 0, sheet.width(), std::min(sheet.height(), y)),
                                    "generated_contact_sheet");
}

}  // namespace
