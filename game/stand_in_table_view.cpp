/*
 * Loads the table's colour and cloth from the skin and asks for a repaint, handing in dark green
 * as the fallback colour.
 */
#include "game/stand_in_table_view.h"

#include "framework/skin_settings.h"
#include "platform/ui/skin_library.h"

namespace {

constexpr platform::ColorRef kDefaultTableColor = platform::Rgb(0, 64, 0);

}  // namespace

void StandInTableView::ReloadSkin(const SkinSettings& skins) {
    SetBackgroundColor(skins.ReadColor("CommColors", "TableColor", kDefaultTableColor));
    SetBackgroundBitmap(platform::skinppGetBitmapRes("TableCloth"));
    StretchBackground();
    update();
}
