/*
 * Builds fonts from the face names callers use: MakeFont resolves the name through a fixed alias
 * table, then sets size, weight and style on the result.
 */
#include "platform/ui/font_faces.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform {
namespace {

struct FaceAlias {
    const char* name;    // as the program names it (UTF-8)
    const char* family;  // the installed family
};

constexpr std::array<FaceAlias, 6> kAliases{{
    {"宋体", "WenQuanYi Micro Hei"},
    {"新宋体", "WenQuanYi Micro Hei"},
    {"黑体", "WenQuanYi Micro Hei"},
    {"微软雅黑", "WenQuanYi Micro Hei"},
    {"楷体_GB2312", "AR PL UKai CN"},
    {"楷体", "AR PL UKai CN"},
}};

}  // namespace

QString ResolveFaceName(const QString& face) {
    // The whole name has to match, letter case aside: "楷体_gb2312" finds its entry, while an
    // unlisted name falls through to Qt as it is.
    const auto it = std::find_if(kAliases.begin(), kAliases.end(), [&](const FaceAlias& a) {
        return face.compare(QString::fromUtf8(a.name), Qt::CaseInsensitive) == 0;
    });
    return it == kAliases.end() ? face : QString::fromUtf8(it->family);
}

QFont MakeFont(const QString& face, int pixelHeight, int weight, bool italic, bool underline) {
    QFont font(ResolveFaceName(face));
    // QFont refuses pixel sizes of zero or less, so a height of 0 or -12 becomes 1.
    font.setPixelSize(std::max(1, pixelHeight));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

QFont DefaultGuiFont() { return MakeFont(QStringLiteral("宋体"), 12); }

}  // namespace platform
