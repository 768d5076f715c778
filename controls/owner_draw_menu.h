#pragma once
// The owner-draw menu's model: items that keep their texts as UTF-16, icons, check marks and
// lined-up accelerator texts, loaded from a menu resource and adjusted by the owner. The
// widgets in owner_draw_menu_view.h show it; nothing here needs a window system.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "controls/menu_flags.h"
#include "controls/menu_image.h"
#include "platform/core/colorref.h"

// The item data of every owner-drawn item.
struct MenuItemRecord {
    std::u16string text;  // the accelerator after a tab
    int imageIndex = -1;     // in the own image list, -1 none
    int imageSourceId = -1;  // toolbar it came from (0: copied from an image list), -1 none
    unsigned flags = 0;      // the flags the item was made with
    unsigned id = 0;         // command id
    std::unique_ptr<MenuImageList> ownImages;    // the item's icon
    std::unique_ptr<MenuImageList> extraImages;  // a row of further images after the text
    int extraMargin = 4;
    int extraGap = 4;

    void SetTextA(std::string_view utf8);
    void SetTextW(std::u16string_view text) { this->text = text; }
    std::string GetText() const;
    // The icon to draw, null when none.
    const MenuIcon* Icon() const;
    // Room the extra images take after the text.
    int ExtraWidth() const;
};

class COwnerDrawMenu {
public:
    // Width in pixels of a text in the menu font; tabs measure as spaces.
    using TextWidthFunction = std::function<int(std::u16string_view)>;
    // (menu, position) pairs already found by a search.
    using FoundItems = std::vector<std::pair<const COwnerDrawMenu*, int>>;

    explicit COwnerDrawMenu(TextWidthFunction textWidth);
    virtual ~COwnerDrawMenu();
    COwnerDrawMenu(const COwnerDrawMenu&) = delete;
    COwnerDrawMenu& operator=(const COwnerDrawMenu&) = delete;

    // Builds the menu from menu-resource bytes (menu_template.h); the top-level items stay
    // plain, only the sub-menus are owner-drawn. False leaves the menu empty.
    virtual bool LoadMenu(std::span<const uint8_t> resource);
    // Frees every item, sub-menu and the own image list.
    virtual void DestroyMenu();

    COwnerDrawMenu* GetSubMenu(int position) const;

    bool AppendItemA(unsigned flags, unsigned id, std::string_view text, int toolbarId = -1);
    bool AppendItemW(unsigned flags, unsigned id, std::u16string_view text, int toolbarId = -1);
    bool AppendItemA(unsigned flags, std::unique_ptr<COwnerDrawMenu> subMenu, std::string_view text);
    bool AppendItemW(unsigned flags, std::unique_ptr<COwnerDrawMenu> subMenu, std::u16string_view text);
    // Before the item at a position (-1 the end) or, without MF_BYPOSITION, before the item
    // with that command, in whichever menu holds it.
    bool InsertItemA(unsigned positionOrCommand, unsigned flags, unsigned id, std::string_view text,
                     int toolbarId = -1);
    bool InsertItemW(unsigned positionOrCommand, unsigned flags, unsigned id, std::u16string_view text,
                     int toolbarId = -1);
    // Every item with the command gets the text (when given) and a copy of the image (none
    // without an image list). False when no item has the command.
    bool ModifyItemA(const std::optional<std::string_view>& text, unsigned command, const MenuImageList* images,
                     int index);
    bool ModifyItemW(const std::optional<std::u16string_view>& text, unsigned command, const MenuImageList* images,
                     int index);
    // Removes an item and what belongs to it (a pop-up's whole sub-tree).
    bool RemoveItem(unsigned idOrPosition, unsigned flags);
    bool SetItemText(unsigned idOrPosition, std::string_view text, unsigned flags);

    void SetDefaultItemId(unsigned command) { defaultItemId_ = command; }
    unsigned GetDefaultItemId() const { return defaultItemId_; }

    // Depth-first: at each position a sub-menu is searched first; a plain item with the id
    // ends the search. Not found: null and -1.
    COwnerDrawMenu* FindMenuOf(unsigned command, int* position);
    COwnerDrawMenu* FindNextMenuOf(unsigned command, int* position, const FoundItems& found);

    // No toolbar resources exist in this program: always false.
    bool GetToolbarImage(unsigned command, unsigned toolbarId, int* image) const;
    // Icon mode: the picture is added as it is; otherwise it is a bitmap whose mask colour (or,
    // without the own-mask flag, the button face colour) becomes clear.
    bool AddImage(MenuImageList& images, const MenuIcon& picture, platform::ColorRef buttonFace) const;
    static bool CopyImageFromList(const MenuImageList* source, int index, MenuImageList* target);

    // The item queries and states of any menu.
    int GetMenuItemCount() const { return static_cast<int>(entries_.size()); }
    unsigned GetMenuItemID(int position) const;  // 0xFFFFFFFF for a pop-up or no item
    unsigned GetMenuState(unsigned idOrPosition, unsigned flags) const;  // 0xFFFFFFFF when none
    unsigned EnableMenuItem(unsigned idOrPosition, unsigned enable);     // the previous state
    unsigned CheckMenuItem(unsigned idOrPosition, unsigned check);
    const MenuItemRecord* GetItemRecord(int position) const;
    MenuItemRecord* GetItemRecord(int position);

    void SetIconSize(int width, int height) { iconWidth_ = width, iconHeight_ = height; }
    int IconWidth() const { return iconWidth_; }
    int IconHeight() const { return iconHeight_; }
    void SetMaskColor(platform::ColorRef colour) { maskColour_ = colour; }
    void SetOwnMask(bool own) { ownMask_ = own; }
    void SetEmbossed(bool embossed) { embossed_ = embossed; }
    bool IsEmbossed() const { return embossed_; }
    void SetIconMode(bool icons) { iconMode_ = icons; }
    void SetImageList(std::shared_ptr<MenuImageList> images) { imageList_ = std::move(images); }
    const MenuImageList* ImageList() const { return imageList_.get(); }
    void SetCheckImageIds(int selected, int normal) { checkImageIds_ = {selected, normal}; }
    std::pair<int, int> CheckImageIds() const { return checkImageIds_; }
    void SetDisabledTextColor(platform::ColorRef colour) { disabledTextColour_ = colour; }
    platform::ColorRef DisabledTextColor() const { return disabledTextColour_; }
    const TextWidthFunction& TextWidth() const { return textWidth_; }

private:
    struct Entry {
        unsigned flags = 0;  // type and state as the menu holds them now
        unsigned id = 0;
        std::unique_ptr<COwnerDrawMenu> subMenu;
        std::unique_ptr<MenuItemRecord> record;
    };

    Entry* EntryOf(unsigned idOrPosition, unsigned flags);
    const Entry* EntryOf(unsigned idOrPosition, unsigned flags) const;
    bool InsertEntry(size_t position, unsigned flags, unsigned id, std::unique_ptr<COwnerDrawMenu> subMenu,
                     std::u16string_view text, int toolbarId);
    std::unique_ptr<COwnerDrawMenu> NewSubMenu() const;
    // Pads every label followed by a tab with spaces up to the widest label plus a space.
    void AlignAccelerators();

    std::vector<Entry> entries_;
    int iconWidth_ = 16;
    int iconHeight_ = 15;
    platform::ColorRef maskColour_ = 0xC0C0C0;
    bool ownMask_ = false;
    bool embossed_ = false;
    std::shared_ptr<MenuImageList> imageList_;  // check-mark images, shared with the sub-menus
    std::pair<int, int> checkImageIds_{-1, -1};
    bool iconMode_ = false;
    unsigned defaultItemId_ = 0;
    platform::ColorRef disabledTextColour_ = 0x808080;
    TextWidthFunction textWidth_;
};
