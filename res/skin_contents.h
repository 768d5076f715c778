#pragma once
// What every skin folder holds besides its skin.ini and skin.ico: the images its
// [BitmapResource] section names (file name + ".bmp"), the labelled button faces of its
// [Buttons] section and, in skin1 only, the PNG pictures the table pane reads by file name.
#include <optional>
#include <span>

#include "platform/core/colorref.h"

namespace res {

struct SkinImage {
    const char* name;  // the [BitmapResource] key
    int width;
    int height;
    std::optional<platform::ColorRef> key;  // the key colour its users draw it with
    const char* role;
};

struct SkinButtonFace {
    int dialog;   // template id
    int control;  // control id
    int width;    // one cell; the face is a strip of four
    int height;
    const char* label;  // UTF-8, or a suit sign
};

struct SkinPicture {
    const char* file;
    int width;
    int height;
    const char* role;
};

inline constexpr const char* kSkinFolders[] = {"skin1", "skin2"};

std::span<const SkinImage> SkinImages();
std::span<const SkinButtonFace> SkinButtonFaces();
std::span<const SkinPicture> Skin1Pictures();

// [Buttons] Default: the face of every button without one of its own, under its text.
inline constexpr int kDefaultFaceWidth = 64;
inline constexpr int kDefaultFaceHeight = 24;

}  // namespace res
