#pragma once
// The pictures of a skin: its [BitmapResource] images, its button faces, its icon and, for
// skin1, the PNG pictures of the waiting animation and the phone.
#include <QImage>

#include "res/skin_contents.h"
#include "tools/asset_generator/skin_schemes.h"

namespace assets {

QImage SkinImagePicture(const SkinScheme& scheme, const res::SkinImage& image);

// A strip of four cells: normal, hover, pressed, disabled; magenta outside the shape.
QImage ButtonFaceStrip(const SkinScheme& scheme, const res::SkinButtonFace& face);
QImage DefaultButtonFaceStrip(const SkinScheme& scheme);

QImage Skin1PictureImage(const res::SkinPicture& picture);

QImage SkinIconPicture(const SkinScheme& scheme);

}  // namespace assets
