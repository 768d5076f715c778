#pragma once
// Font faces by the names the program's texts and skins use ("宋体", "楷体_GB2312"), mapped
// once to the faces installed here. Every control, skin and pane builds its fonts through this.
#include <QFont>
#include <QString>

namespace platform {

// The installed family that stands for a face name; names without an alias pass unchanged.
QString ResolveFaceName(const QString& face);

// A font of the face at a pixel height (as a device font's height in pixels) and weight
// (100..900, 400 normal, 700 bold).
QFont MakeFont(const QString& face, int pixelHeight, int weight = 400, bool italic = false,
               bool underline = false);

// The stock interface font of menus and plain controls: "宋体" at 12 pixels.
QFont DefaultGuiFont();

}  // namespace platform
