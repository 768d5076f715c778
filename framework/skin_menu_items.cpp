/*
 * Builds the skin menu's items, numbering skins by list position: the third gets ID_SKIN_FIRST +
 * 2. Skins beyond kMaxSkinMenuSkins are left out.
 */
#include "framework/skin_menu_items.h"

#include <algorithm>

std::vector<SkinMenuItem> BuildSkinMenuItems(std::span<const InstalledSkinChoice> skins) {
    std::vector<SkinMenuItem> items;
    const size_t listed = std::min(skins.size(), static_cast<size_t>(kMaxSkinMenuSkins));
    for (size_t i = 0; i < listed; ++i)
        items.push_back({ID_SKIN_FIRST + static_cast<unsigned>(i), skins[i].name, skins[i].current});
    // With no skins listed, the menu does not start with a separator.
    if (listed > 0) items.push_back({0, {}, false});
    items.push_back({ID_SKIN_MORE, "更多皮肤...", false});
    return items;
}
