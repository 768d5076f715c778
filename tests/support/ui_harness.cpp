/*
 * Writes a widget's grabbed picture, or an image made elsewhere, as a PNG into the build's
 * screenshot folder.
 */
#include "support/ui_harness.h"

#include <QDir>
#include <QPixmap>

#include <cstdlib>

namespace testing_support {

std::string ScreenshotFolder() {
    const QString folder = QStringLiteral(WYD_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    return folder.toStdString() + "/";
}

QImage SaveScreenshot(QWidget& widget, const std::string& name) {
    const QImage image = widget.grab().toImage();
    SaveScreenshot(image, name);
    return image;
}

void SaveScreenshot(const QImage& image, const std::string& name) {
    const QString path = QString::fromStdString(ScreenshotFolder() + name + ".png");
    // A failed save ends the whole run, also when mkpath could not make the folder.
    if (!image.save(path, "PNG")) std::abort();
}

}  // namespace testing_support
