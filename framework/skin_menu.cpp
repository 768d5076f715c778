/*
 * Loads the menu resource, swaps its content for the given items and tracks it until the user
 * picks or dismisses.
 */
#include "framework/skin_menu.h"

#include "controls/owner_draw_menu.h"
#include "controls/owner_draw_menu_view.h"
#include "framework/text_utils.h"
#include "platform/ui/resources.h"

namespace {

constexpr int kSkinMenuResource = 131;

}  // namespace

unsigned ShowSkinMenu(std::span<const SkinMenuItem> items, int x, int y, QWidget* owner) {
    COwnerDrawMenu resource(MenuFontTextWidth());
    const QByteArray bytes = platform::LoadMenuResource(kSkinMenuResource);
    resource.LoadMenu({reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())});
    COwnerDrawMenu* menu = resource.GetSubMenu(0);
    // Without a first submenu nothing is shown, and the caller sees the same 0 as for a dismissed
    // menu.
    if (!menu) return 0;
    // The resource's one item is a placeholder; the items come in its place.
    while (menu->GetMenuItemCount() > 0) menu->RemoveItem(0, MF_BYPOSITION);
    for (const SkinMenuItem& item : items) {
        // Id 0 marks a separator, so no command may use it; 0 also means that nothing was picked.
        if (item.id == 0)
            menu->AppendItemA(MF_SEPARATOR, 0, {});
        else
            menu->AppendItemA(MF_STRING | (item.checked ? MF_CHECKED : 0u), item.id, MenuLiteral(item.text));
    }
    OwnerDrawMenuView view(*menu, owner);
    // TPM_RETURNCMD makes the picked id the return value.
    return view.Track(QPoint(x, y), TPM_RIGHTALIGN | TPM_RETURNCMD);
}
