// The asset generator: draws the program's resources (cards, masks, digits, icons, the
// ready sign, menus, sounds) and the two skin folders, the same bytes on every run.
//   wyd_asset_generator --resources <folder> --skins <folder>
// The resource folder gets one file per resource and resources.qrc listing them; the skin
// folder gets skin1/ and skin2/. A missing Chinese font or espeak-ng fails the run.
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>
#include <cstdlib>

#include "platform/ui/font_faces.h"
#include "res/resource_table.h"
#include "res/skin_contents.h"
#include "tools/asset_generator/cards.h"
#include "tools/asset_generator/menus.h"
#include "tools/asset_generator/program_pictures.h"
#include "tools/asset_generator/skin_ini.h"
#include "tools/asset_generator/skin_pictures.h"
#include "tools/asset_generator/sounds.h"

namespace {

using platform::ResourceKind;

// Returns false so that a caller can report and give up in one return statement.
bool Fail(const QString& message) {
    std::fprintf(stderr, "asset generator: %s\n", message.toLocal8Bit().constData());
    return false;
}

// Both Chinese faces the program names must be installed, with their Chinese glyphs.
bool CheckFonts() {
    const QStringList installed = QFontDatabase::families();
    for (const char* name : {"宋体", "楷体_GB2312"}) {
        const QString face = QString::fromUtf8(name);
        const QString family = platform::ResolveFaceName(face);
        const QFont font = platform::MakeFont(face, 16);
        // Three tests are needed: the family is listed, Qt really picked it instead of a
        // substitute, and the font holds a Chinese character.
        if (!installed.contains(family) || QFontInfo(font).family() != family ||
            !QFontMetrics(font).inFont(QChar(u'牌')))
            return Fail(QStringLiteral("the Chinese font \"%1\" (for \"%2\") is not installed; scripts/setup "
                                       "installs it")
                            .arg(family, face));
    }
    return true;
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // write gives the number of bytes taken or -1, so the comparison catches both a short and a
    // failed write.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return Fail(QStringLiteral("cannot write ") + path);
    return true;
}

bool WriteImage(const QString& path, const QImage& image, const char* format) {
    // The picture functions answer an id or name they do not know with a null image; this turns
    // that into a failed run that names the file.
    if (image.isNull()) return Fail(QStringLiteral("nothing drawn for ") + path);
    QImageWriter writer(path, format);
    if (!writer.write(image)) return Fail(QStringLiteral("cannot write ") + path + ": " + writer.errorString());
    return true;
}

// Card faces take a contiguous range of ids, so the offset is the face index: kFirstCardFace + 13
// draws face 13, the two of clubs. Ids matched nowhere here go to IconPicture, whose null image
// for an unknown id makes WriteImage fail.
QImage ResourcePicture(const res::ResourceEntry& entry) {
    const int id = entry.id;
    if (id >= res::kFirstCardFace && id < res::kFirstCardFace + res::kCardFaceCount)
        return assets::CardFace(id - res::kFirstCardFace);
    switch (id) {
    case res::kLargeCardMask:
    case res::kSidewaysBackMask:
    case res::kSmallBackMask: return assets::CardMask(entry.width, entry.height);
    case 160: return assets::ClockDigits();
    case 162: return assets::PortraitPicture();
    case 273: return assets::Rose();
    case 281: return assets::BottomTag();
    case 287: return assets::ReadySign();
    }
    return assets::IconPicture(id);
}

bool WriteResource(const QDir& folder, const res::ResourceEntry& entry, QString& qrcFiles) {
    const QString relative = platform::ResourcePath(entry.kind, entry.id).mid(2);  // without ":/"
    const QString path = folder.filePath(relative);
    // The relative path can name a subfolder, which has to exist before the file is opened.
    if (!folder.mkpath(QFileInfo(relative).path())) return Fail(QStringLiteral("cannot make ") + path);
    // Listed before the file is written, which does no harm: a failure ends the run before
    // resources.qrc is made.
    qrcFiles += QStringLiteral("    <file>%1</file>\n").arg(relative);
    switch (entry.kind) {
    case ResourceKind::Bitmap: return WriteImage(path, ResourcePicture(entry), "bmp");
    case ResourceKind::Icon: return WriteImage(path, ResourcePicture(entry), "ico");
    case ResourceKind::Png: return WriteImage(path, ResourcePicture(entry), "png");
    case ResourceKind::Menu: return WriteBytes(path, assets::MenuTemplate(entry.id));
    case ResourceKind::Sound: {
        QString error;
        const QByteArray wav = assets::SoundFile(entry.id, error);
        // An empty result means the sound could not be made, and `error` then holds the reason.
        return wav.isEmpty() ? Fail(QStringLiteral("sound %1: %2").arg(entry.id).arg(error)) : WriteBytes(path, wav);
    }
    }
    return false;
}

bool WriteResources(const QString& folderPath) {
    // Deletes the whole folder, so files of resources that were dropped do not linger. The path
    // given must therefore hold nothing else worth keeping.
    QDir(folderPath).removeRecursively();
    const QDir folder(folderPath);
    if (!folder.mkpath(QStringLiteral("."))) return Fail(QStringLiteral("cannot make ") + folderPath);
    QString qrcFiles;
    for (const res::ResourceEntry& entry : res::ResourceTable())
        if (!WriteResource(folder, entry, qrcFiles)) return false;
    // Written last, when qrcFiles has a line for each resource in the table. The prefix "/"
    // matches the ":/" that WriteResource cuts off.
    return WriteBytes(folder.filePath(QStringLiteral("resources.qrc")),
                      ("<RCC>\n  <qresource prefix=\"/\">\n" + qrcFiles + "  </qresource>\n</RCC>\n").toUtf8());
}

bool WriteSkin(const QDir& skins, const assets::SkinScheme& scheme) {
    const QString name = QString::fromUtf8(scheme.folder);
    // Clears this skin's own subfolder and leaves other content of the skins folder alone, unlike
    // WriteResources.
    QDir(skins.filePath(name)).removeRecursively();
    if (!skins.mkpath(name)) return Fail(QStringLiteral("cannot make ") + skins.filePath(name));
    const QDir skin(skins.filePath(name));
    // The file names come from the functions that SkinIni also calls, so the files on disk and the
    // names in skin.ini agree. Build a name by hand here and the two can drift apart.
    for (const res::SkinImage& image : res::SkinImages())
        if (!WriteImage(skin.filePath(assets::ImageFileName(image)), assets::SkinImagePicture(scheme, image), "bmp"))
            return false;
    for (const res::SkinButtonFace& face : res::SkinButtonFaces())
        if (!WriteImage(skin.filePath(assets::ButtonFaceFileName(face)), assets::ButtonFaceStrip(scheme, face), "bmp"))
            return false;
    if (!WriteImage(skin.filePath(assets::DefaultButtonFaceFileName()), assets::DefaultButtonFaceStrip(scheme),
                    "bmp") ||
        !WriteImage(skin.filePath(QStringLiteral("skin.ico")), assets::SkinIconPicture(scheme), "ico"))
        return false;
    // The PNG pictures belong to the first skin folder alone; other schemes go straight on to
    // skin.ini.
    if (name == QStringLiteral("skin1"))
        for (const res::SkinPicture& picture : res::Skin1Pictures())
            if (!WriteImage(skin.filePath(QString::fromUtf8(picture.file)), assets::Skin1PictureImage(picture), "png"))
                return false;
    return WriteBytes(skin.filePath(QStringLiteral("skin.ini")), assets::SkinIni(scheme));
}

bool WriteSkins(const QString& folderPath) {
    const QDir skins(folderPath);
    if (!skins.mkpath(QStringLiteral("."))) return Fail(QStringLiteral("cannot make ") + folderPath);
    for (const assets::SkinScheme& scheme : assets::SkinSchemes())
        if (!WriteSkin(skins, scheme)) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before the QGuiApplication, which picks its platform when constructed. The
    // offscreen platform lets the generator run without a display, while fonts and painting still
    // work.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype resources = args.indexOf(QStringLiteral("--resources"));
    const qsizetype skins = args.indexOf(QStringLiteral("--skins"));
    // indexOf gives -1 for a missing option, and each option needs an argument after it:
    // "--resources" as the last word gets the usage text and exit code 2.
    if (resources < 0 || skins < 0 || resources + 1 >= args.size() || skins + 1 >= args.size()) {
        std::fprintf(stderr, "usage: wyd_asset_generator --resources <folder> --skins <folder>\n");
        return 2;
    }
    // The order matters: fonts are checked before WriteResources deletes its folder, so a missing
    // font leaves earlier output in place. The first failure skips the steps after it.
    const bool ok = CheckFonts() && WriteResources(args[resources + 1]) && WriteSkins(args[skins + 1]);
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
