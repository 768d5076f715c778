/*
 * Composes the text of a skin's settings file from its colour scheme and the tables of images and
 * button faces. Lines are gathered in one string in a fixed order and converted to GBK at the end.
 * The file name functions are shared with the code that writes the pictures, so the entries point
 * at files under the same names.
 */
#include "tools/asset_generator/skin_ini.h"

#include "platform/core/codepage.h"
#include "platform/ui/color.h"

namespace assets {
namespace {

QString RgbText(const QColor& c) { return QStringLiteral("%1 %2 %3").arg(c.red()).arg(c.green()).arg(c.blue()); }

// Goes through QColor so that both colour types come out in the same "red green blue" form.
QString RgbText(platform::ColorRef c) {
    return RgbText(QColor(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)));
}

}  // namespace

QString ImageFileName(const res::SkinImage& image) { return QString::fromUtf8(image.name) + ".bmp"; }

QString ButtonFaceFileName(const res::SkinButtonFace& face) {
    // Dialog 5 with control 7 would give Button_5_7.bmp.
    return QStringLiteral("Button_%1_%2.bmp").arg(face.dialog).arg(face.control);
}

QString DefaultButtonFaceFileName() { return QStringLiteral("Button_Default.bmp"); }

QByteArray SkinIni(const SkinScheme& s) {
    QString ini;
    // Ends each line with CR LF, whatever platform the generator runs on.
    auto line = [&ini](const QString& text) { ini += text + "\r\n"; };
    auto entry = [&](const QString& key, const QString& value) { line(key + "=" + value); };
    line("[SKIN]");
    entry("Name", QString::fromUtf8(s.name));
    line("");
    line("[DLGBAR]");
    entry("AdvertLeft", "3");
    entry("AdvertTop", "3");
    entry("BTNWidth", "70");
    entry("BTNHeight", "36");
    entry("DrawBKMode", "0");
    entry("BTNTopOffset", "0");
    entry("BTNInterval", "4");
    line("");
    line("[SPLITTER]");
    entry("VerWidth", "8");
    entry("HorHeight", "6");
    line("");
    line("[FRAMECOLOR]");
    entry("LeftOut", RgbText(s.frameLeftOut));
    entry("LeftIn", RgbText(s.frameLeftIn));
    entry("RightIn", RgbText(s.frameRightIn));
    entry("RightOut", RgbText(s.frameRightOut));
    line("");
    line("[CommColors]");
    entry("TableColor", RgbText(s.table));
    entry("WaitBarfg", RgbText(s.waitBarForeground));
    entry("WaitBarbg", RgbText(s.waitBarBackground));
    line("");
    line("[SkinColors]");
    // These are written as one decimal number each, not as the three numbers of the sections
    // above.
    for (int i = 0; i < 3; ++i) entry(QStringLiteral("Color%1").arg(i), QString::number(s.skinColors[i]));
    line("");
    line("[BitmapResource]");
    for (const res::SkinImage& image : res::SkinImages()) entry(QString::fromUtf8(image.name), ImageFileName(image));
    entry("DlgBarBKLeftWidth", "10");
    line("");
    line("[Buttons]");
    entry("Default", DefaultButtonFaceFileName());
    // The colour is packed into a single ColorRef number here, so a reader must not expect the
    // "red green blue" form.
    entry("TextColor", QString::number(platform::FromQColor(s.buttonText)));
    // The key joins dialog and control with a dot, while the file name uses underscores.
    for (const res::SkinButtonFace& face : res::SkinButtonFaces())
        entry(QStringLiteral("%1.%2").arg(face.dialog).arg(face.control), ButtonFaceFileName(face));
    // The conversion covers the whole text, including the skin's name, which may hold Chinese
    // characters.
    return QByteArray::fromStdString(platform::Utf8ToGbk(ini.toStdString()));
}

}  // namespace assets
