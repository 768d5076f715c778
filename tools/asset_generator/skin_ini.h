#pragma once
// The skin.ini of a skin folder, in GBK, and the file names it gives its pictures.
#include <QByteArray>
#include <QString>

#include "res/skin_contents.h"
#include "tools/asset_generator/skin_schemes.h"

namespace assets {

QString ImageFileName(const res::SkinImage& image);
QString ButtonFaceFileName(const res::SkinButtonFace& face);
QString DefaultButtonFaceFileName();

QByteArray SkinIni(const SkinScheme& scheme);

}  // namespace assets
