#pragma once
// Shared by the widget suites: the application object comes from ui_test_main.cpp, and
// screenshots go to the build's screenshots/ folder, each named for what it shows.
#include <QImage>
#include <QWidget>

#include <string>

namespace testing_support {

// The folder (ending in '/') the screenshots of this build go to; made on first use.
std::string ScreenshotFolder();

// Saves widget.grab() as <name>.png and returns the picture for pixel checks.
QImage SaveScreenshot(QWidget& widget, const std::string& name);

// Saves a picture made some other way (a painter on a QImage).
void SaveScreenshot(const QImage& image, const std::string& name);

}  // namespace testing_support
