/*
 * Keeps one constant table of two colour schemes and hands it out as a read-only view. Callers
 * look at the table itself, not at a copy, so references into it stay valid until the program
 * ends.
 */
#include "tools/asset_generator/skin_schemes.h"

#include <array>

namespace assets {
namespace {

using platform::Rgb;

// The values are matched to the fields of SkinScheme by position alone. Long runs share the type
// QColor, so swapping two of them still compiles and silently recolours something else; keep both
// entries in the order of the struct.
const std::array<SkinScheme, 2> kSchemes{{
    {
        "skin1", "经典绿",
        QColor(34, 120, 70), QColor(12, 66, 36), QColor(0, 64, 0),
        QColor(28, 76, 52), QColor(14, 44, 30), QColor(120, 180, 130),
        QColor(240, 204, 96), QColor(236, 244, 236),
        QColor(76, 150, 96), QColor(30, 92, 52), QColor(14, 50, 28), QColor(255, 255, 240),
        QColor(36, 78, 156), QColor(96, 140, 214),
        QColor(120, 176, 132), QColor(40, 90, 56),
        QColor(236, 246, 236), QColor(196, 222, 200),
        QColor(46, 70, 26), QColor(115, 148, 66),
        Rgb(128, 128, 128), Rgb(0, 0, 0), Rgb(212, 208, 200), Rgb(255, 255, 255),
        {Rgb(0, 64, 0), Rgb(120, 180, 130), Rgb(56, 117, 79)},
    },
    {
        "skin2", "典雅红",
        QColor(140, 38, 50), QColor(70, 14, 24), QColor(80, 16, 24),
        QColor(86, 30, 40), QColor(48, 14, 22), QColor(214, 150, 120),
        QColor(250, 214, 120), QColor(250, 238, 232),
        QColor(176, 62, 70), QColor(110, 24, 36), QColor(60, 10, 18), QColor(255, 248, 232),
        QColor(160, 30, 40), QColor(232, 120, 110),
        QColor(200, 120, 110), QColor(110, 36, 44),
        QColor(250, 240, 236), QColor(232, 204, 196),
        QColor(110, 24, 36), QColor(214, 120, 110),
        Rgb(150, 110, 110), Rgb(40, 0, 0), Rgb(220, 200, 196), Rgb(255, 244, 240),
        {Rgb(80, 16, 24), Rgb(214, 150, 120), Rgb(150, 70, 70)},
    },
}};

}  // namespace

// The span takes its length from the array, so an added entry needs only the array size changed.
std::span<const SkinScheme> SkinSchemes() { return kSchemes; }

}  // namespace assets
