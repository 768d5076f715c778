// Any bytes as a menu resource: the reader refuses or reads within the bytes, and the menu
// built from them can be searched, changed and freed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "controls/menu_flags.h"
#include "controls/menu_template.h"
#include "controls/owner_draw_menu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const auto items = ReadMenuTemplate(bytes);
    COwnerDrawMenu menu([](std::u16string_view text) { return static_cast<int>(text.size()) * 6; });
    if (menu.LoadMenu(bytes) != items.has_value()) std::abort();
    if (!items) return 0;
    if (items->size() * 4 > size) std::abort();  // every item takes at least four bytes
    for (const MenuTemplateItem& item : *items) {
        int position = -1;
        COwnerDrawMenu* holder = menu.FindMenuOf(item.id, &position);
        if (!(item.flags & MF_POPUP) && !holder) std::abort();  // every plain item is found
        menu.ModifyItemA(std::string_view("x"), item.id, nullptr, 0);
    }
    menu.RemoveItem(0, MF_BYPOSITION);
    menu.DestroyMenu();
    return 0;
}
