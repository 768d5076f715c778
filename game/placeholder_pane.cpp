/*
 * Paints a tiled or plain background with a title in the middle. ReloadSkin keeps the tile and
 * fill colour taken from the skin, and OnDraw works from those alone, so a new skin shows only
 * after ReloadSkin.
 */
#include "game/placeholder_pane.h"

#include <QPainter>

#include "framework/skin_settings.h"
#include "platform/ui/color.h"
#include "platform/ui/font_faces.h"
#include "platform/ui/skin_library.h"
#include "platform/ui/tile_bitmap.h"

namespace {

constexpr int kTitlePixels = 14;
constexpr platform::ColorRef kTitleColour = platform::Rgb(96, 96, 96);
constexpr platform::ColorRef kTitleOnTileColour = platform::Rgb(255, 255, 255);  // the tiles are dark

}  // namespace

PlaceholderPane::PlaceholderPane(QString title, std::string tileName, QWidget* parent)
    : CGameFormView(0, parent), title_(std::move(title)), tileName_(std::move(tileName)) {}

void PlaceholderPane::ReloadSkin(const SkinSettings& skins) {
    FrameColors colours{};
    skins.GetFrameColors(&colours);
    fill_ = colours.RightIn;
    // No name means a null pixmap, which OnDraw also reads as the sign to use the grey title
    // colour.
    tile_ = tileName_.empty() ? QPixmap() : platform::skinppGetBitmapRes(tileName_);
    update();
}

void PlaceholderPane::OnDraw(QPainter& painter, const QRect& dirty) {
    platform::TileBitmap(painter, dirty, tile_, fill_);
    painter.setFont(platform::MakeFont(QStringLiteral("宋体"), kTitlePixels));
    painter.setPen(platform::ToQColor(tile_.isNull() ? kTitleColour : kTitleOnTileColour));
    painter.drawText(rect(), Qt::AlignCenter, title_);
}
