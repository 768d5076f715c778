/*
 * Turns a skin.ini into decoded pixmaps kept in memory. ReadSkin goes through two sections of the
 * file, resolves each value to a picture by way of the ini's folder and stores the result under
 * its folded key. FoldSkinKey is the one place that decides how keys compare, so a lookup must use
 * a name folded the same way. CurrentSkin hands out a single shared instance that painting reads
 * by reference.
 */
#include "platform/ui/skin_state.h"

#include <QImage>

#include <filesystem>

#include "platform/core/ascii_case.h"
#include "platform/core/files.h"
#include "platform/core/ini_file.h"
#include "platform/ui/color.h"

namespace platform {
namespace {

constexpr QRgb kFaceKey = qRgb(255, 0, 255);

QImage ReadImage(const std::string& folder, const std::string& value) {
    const std::string path = ResolveInFolder(folder, value);
    return path.empty() ? QImage() : QImage(QString::fromStdString(path));
}

// A face with its magenta pixels made clear, so the window behind shows there.
QPixmap FaceOf(const QImage& image) {
    // ARGB32 gives each pixel an alpha and a 32-bit layout, which the cast of the scan line to
    // QRgb below relies on.
    QImage face = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < face.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(face.scanLine(y));
        for (int x = 0; x < face.width(); ++x)
            if ((line[x] & RGB_MASK) == (kFaceKey & RGB_MASK)) line[x] = 0;
    }
    return QPixmap::fromImage(face);
}

}  // namespace

std::string FoldSkinKey(std::string name) { return AsciiLowered(name); }

LoadedSkin ReadSkin(const std::string& skinIniPath) {
    LoadedSkin skin;
    std::error_code error;
    if (!std::filesystem::is_regular_file(skinIniPath, error)) return skin;
    skin.iniPath = skinIniPath;
    // Keeps the final slash: "a/b/skin.ini" gives "a/b/". Without a slash rfind returns npos, npos
    // + 1 wraps to 0 and the folder is empty.
    const std::string folder = skinIniPath.substr(0, skinIniPath.rfind('/') + 1);
    const IniFile ini(skinIniPath);
    for (const IniFile::Entry& entry : ini.GetEntries("BitmapResource")) {
        const QImage image = ReadImage(folder, entry.value);
        // A picture that does not load leaves no entry, so a lookup misses it instead of finding a
        // null pixmap. Of two keys that fold alike the later one wins.
        if (!image.isNull())
            skin.images[FoldSkinKey(entry.key)] = QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB32));
    }
    for (const IniFile::Entry& entry : ini.GetEntries("Buttons")) {
        const QImage image = ReadImage(folder, entry.value);
        if (!image.isNull()) skin.buttonFaces[FoldSkinKey(entry.key)] = FaceOf(image);
    }
    // The default -1 marks a missing entry; buttonText then stays an invalid QColor.
    if (const int text = ini.GetInt("Buttons", "TextColor", -1); text >= 0)
        skin.buttonText = ToQColor(static_cast<ColorRef>(text));
    return skin;
}

LoadedSkin& CurrentSkin() {
    static LoadedSkin skin;
    return skin;
}

}  // namespace platform
