#pragma once
// What the skin library holds of the current skin: every image and button face its skin.ini
// names, decoded once when the skin is loaded or switched.
#include <QColor>
#include <QPixmap>

#include <map>
#include <string>

namespace platform {

struct LoadedSkin {
    std::string iniPath;                         // empty: no skin
    std::map<std::string, QPixmap> images;       // [BitmapResource], by folded name
    std::map<std::string, QPixmap> buttonFaces;  // [Buttons], by folded key, magenta clear
    QColor buttonText;                           // [Buttons] TextColor; invalid for none
};

// Key names as skin.ini matches them: ASCII letters folded to lower case.
std::string FoldSkinKey(std::string name);

// Reads the skin of that skin.ini; a file that cannot be read gives no skin.
LoadedSkin ReadSkin(const std::string& skinIniPath);

// The skin the library paints with now.
LoadedSkin& CurrentSkin();

}  // namespace platform
