/*
 * Turns a kind and an id into a path in Qt's resource system and loads what lies there. Pictures
 * are decoded by Qt's image classes, while menus and sounds come back as undecoded bytes.
 */
#include "platform/ui/resources.h"

#include <QFile>
#include <QImage>

namespace platform {
namespace {

// A resource that cannot be opened gives the same empty array as one without content.
QByteArray ReadResource(ResourceKind kind, int id) {
    QFile file(ResourcePath(kind, id));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}


}  // namespace

QString ResourcePath(ResourceKind kind, int id) {
    switch (kind) {
    case ResourceKind::Bitmap:
        return QStringLiteral(":/bitmap/%1.bmp").arg(id);
    case ResourceKind::Icon:
        return QStringLiteral(":/icon/%1.ico").arg(id);
    case ResourceKind::Png:
        return QStringLiteral(":/png/%1.png").arg(id);
    case ResourceKind::Menu:
        return QStringLiteral(":/menu/%1.bin").arg(id);
    case ResourceKind::Sound:
        return QStringLiteral(":/sound/%1.wav").arg(id);
    }
    // Reached only by a value outside the enumeration; without a default label the compiler can
    // warn about a new kind that has no path.
    return {};
}

QPixmap LoadBitmapResource(int id) {
    const QImage image(ResourcePath(ResourceKind::Bitmap, id));
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB32));
}

QIcon LoadIconResource(int id) {
    const QString path = ResourcePath(ResourceKind::Icon, id);
    // A QIcon made from a missing file need not be null, hence the check first.
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

QPixmap LoadPngResource(int id) { return QPixmap(ResourcePath(ResourceKind::Png, id)); }

QByteArray LoadMenuResource(int id) { return ReadResource(ResourceKind::Menu, id); }

QByteArray LoadSoundResource(int id) { return ReadResource(ResourceKind::Sound, id); }

}  // namespace platform
