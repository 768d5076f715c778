/*
 * Keeps a menu as a tree in which each entry owns its record and, for a pop-up, the menu below it.
 * LoadMenu fills the tree from resource bytes, and the append and insert calls all end in
 * InsertEntry, which settles an item's flags and id. Calls that name an item by command search the
 * tree depth-first through FindNextMenuOf, so they may act on a sub-menu rather than on the menu
 * they were called on. An entry's flags hold its present state, while the record keeps the flags
 * it was made with. Accelerators are lined up only while loading, so later changes of text are not
 * padded.
 */
#include "controls/owner_draw_menu.h"

#include <algorithm>

#include "controls/menu_look.h"
#include "controls/menu_template.h"
#include "controls/wide_text.h"

namespace {

// Both are -1 as unsigned: kNoItem is an answer for a missing item or a pop-up's id, kAtEnd a
// position passed in.
constexpr unsigned kNoItem = 0xFFFFFFFFu;
constexpr unsigned kAtEnd = 0xFFFFFFFFu;

}  // namespace

void MenuItemRecord::SetTextA(std::string_view utf8) { text = controls::Utf8ToUtf16(utf8); }

std::string MenuItemRecord::GetText() const { return controls::Utf16ToUtf8(text); }

const MenuIcon* MenuItemRecord::Icon() const {
    if (!ownImages || !ownImages->HasImage(imageIndex)) return nullptr;
    const MenuIcon& icon = ownImages->images[static_cast<size_t>(imageIndex)];
    return icon.IsNull() ? nullptr : &icon;
}

int MenuItemRecord::ExtraWidth() const {
    if (!extraImages || extraImages->images.empty()) return 0;
    const int count = static_cast<int>(extraImages->images.size());
    // Gaps stand only between images: three images 16 wide with margin and gap 4 take 4 + 48 + 8 =
    // 60.
    return extraMargin + count * extraImages->iconWidth + (count - 1) * extraGap;
}

COwnerDrawMenu::COwnerDrawMenu(TextWidthFunction textWidth) : textWidth_(std::move(textWidth)) {}

// Inside a destructor the virtual call resolves to this class's own DestroyMenu, so an override in
// a derived class is not run from here.
COwnerDrawMenu::~COwnerDrawMenu() { DestroyMenu(); }

void COwnerDrawMenu::DestroyMenu() {
    // Each entry owns its sub-menu, so clearing the top level takes the whole tree down and ends
    // every pointer got from GetSubMenu or GetItemRecord.
    entries_.clear();
    imageList_.reset();
}

// The sub-menu takes the check image ids as they stand now; a later SetCheckImageIds on the parent
// does not reach it.
std::unique_ptr<COwnerDrawMenu> COwnerDrawMenu::NewSubMenu() const {
    auto sub = std::make_unique<COwnerDrawMenu>(textWidth_);
    sub->checkImageIds_ = checkImageIds_;
    sub->imageList_ = imageList_;
    return sub;
}

bool COwnerDrawMenu::LoadMenu(std::span<const uint8_t> resource) {
    // Done before reading, so a refused template leaves the menu empty. An image list set earlier
    // is gone as well, while the check image ids stay.
    DestroyMenu();
    const auto items = ReadMenuTemplate(resource);
    if (!items) return false;

    // The menus being filled, and per level whether its last item has been seen.
    std::vector<COwnerDrawMenu*> levels{this};
    // Runs parallel to levels: both are pushed and popped together, and the last element belongs
    // to the menu being filled.
    std::vector<bool> ending{false};
    for (const MenuTemplateItem& item : *items) {
        COwnerDrawMenu& current = *levels.back();
        const unsigned flags = item.flags & ~MF_END;
        // Marked before a pop-up opens its own level, so the mark lands on the level that holds
        // the pop-up and not on the one below it.
        if (item.flags & MF_END) ending.back() = true;
        if (item.flags & MF_POPUP) {
            auto sub = NewSubMenu();
            // The raw pointer stays good after the move, since the menu object itself does not
            // move even when the parent's entries are reallocated.
            COwnerDrawMenu* level = sub.get();
            current.AppendItemW(flags, std::move(sub), item.text);
            levels.push_back(level);
            ending.push_back(false);
            // A pop-up cannot close a level here, because its children come next in the template.
            continue;
        }
        current.AppendItemW(flags, item.id, item.text);
        // One item can close several levels. If the last top-level item is a pop-up whose only
        // child is also marked as last, that child closes the sub-menu and then the top level.
        while (!levels.empty() && ending.back()) {
            levels.back()->AlignAccelerators();
            levels.pop_back();
            ending.pop_back();
        }
    }
    // Clears the flag InsertEntry gave the top-level items, so the style leaves them to its base;
    // their records keep it. ModifyItemW sets it again on an item it changes.
    for (Entry& entry : entries_) entry.flags &= ~MF_OWNERDRAW;
    return true;
}

// With 7 pixels a character, "Open" beside "Save As" gives a widest of 56, so "Open" (28) gets
// four spaces before its tab. Items without a tab count towards the widest but are not padded
// themselves.
void COwnerDrawMenu::AlignAccelerators() {
    int widest = 0;
    for (const Entry& entry : entries_) {
        std::u16string label(SplitMenuText(entry.record->text).label);
        widest = std::max(widest, textWidth_(label + u' '));
    }
    for (Entry& entry : entries_) {
        std::u16string& text = entry.record->text;
        const size_t tab = text.find(u'\t');
        if (tab == std::u16string::npos) continue;
        std::u16string label = text.substr(0, tab);
        // Stops when a space adds no width, so a measure of nothing cannot loop.
        for (int width = textWidth_(label); width < widest;) {
            label += u' ';
            const int wider = textWidth_(label);
            if (wider <= width) break;
            width = wider;
        }
        text = label + text.substr(tab);
    }
}

COwnerDrawMenu* COwnerDrawMenu::GetSubMenu(int position) const {
    if (position < 0 || position >= GetMenuItemCount()) return nullptr;
    return entries_[static_cast<size_t>(position)].subMenu.get();
}

// Sub-menu decides first, then id: a pop-up gets id 0, and a plain item with id 0 becomes a
// separator whose other flags, such as MF_CHECKED, are dropped. A position past the end appends.
bool COwnerDrawMenu::InsertEntry(size_t position, unsigned flags, unsigned id, std::unique_ptr<COwnerDrawMenu> subMenu,
                                 std::u16string_view text, int toolbarId) {
    if (subMenu) {
        flags |= MF_POPUP | MF_OWNERDRAW;
        id = 0;
    } else if (id == 0) {
        flags = MF_OWNERDRAW | MF_SEPARATOR | (flags & MF_BYPOSITION);
    } else {
        flags |= MF_OWNERDRAW;
    }
    auto record = std::make_unique<MenuItemRecord>();
    record->SetTextW(text);
    int image = -1;
    if (toolbarId >= 0 && GetToolbarImage(id, static_cast<unsigned>(toolbarId), &image)) {
        record->imageIndex = image;
        record->imageSourceId = toolbarId;
    }
    record->flags = flags;
    // Must come before subMenu is moved into the entry, after which the pointer would be null for
    // a pop-up too.
    record->id = subMenu ? kNoItem : id;
    // MF_BYPOSITION says how an item is addressed and is no state of the item, so the entry drops
    // it.
    Entry entry{flags & ~MF_BYPOSITION, id, std::move(subMenu), std::move(record)};
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(std::min(position, entries_.size())),
                    std::move(entry));
    return true;
}

bool COwnerDrawMenu::AppendItemA(unsigned flags, unsigned id, std::string_view text, int toolbarId) {
    return AppendItemW(flags, id, controls::Utf8ToUtf16(text), toolbarId);
}

bool COwnerDrawMenu::AppendItemW(unsigned flags, unsigned id, std::u16string_view text, int toolbarId) {
    return InsertEntry(entries_.size(), flags, id, nullptr, text, toolbarId);
}

bool COwnerDrawMenu::AppendItemA(unsigned flags, std::unique_ptr<COwnerDrawMenu> subMenu, std::string_view text) {
    return AppendItemW(flags, std::move(subMenu), controls::Utf8ToUtf16(text));
}

bool COwnerDrawMenu::AppendItemW(unsigned flags, std::unique_ptr<COwnerDrawMenu> subMenu, std::u16string_view text) {
    // Without this check a null sub-menu would reach InsertEntry with id 0 and turn into a
    // separator.
    if (!subMenu) return false;
    return InsertEntry(entries_.size(), flags, 0, std::move(subMenu), text, -1);
}

bool COwnerDrawMenu::InsertItemA(unsigned positionOrCommand, unsigned flags, unsigned id, std::string_view text,
                                 int toolbarId) {
    return InsertItemW(positionOrCommand, flags, id, controls::Utf8ToUtf16(text), toolbarId);
}

bool COwnerDrawMenu::InsertItemW(unsigned positionOrCommand, unsigned flags, unsigned id, std::u16string_view text,
                                 int toolbarId) {
    if (!(flags & MF_BYPOSITION)) {
        int position = -1;
        // The item found may lie in a sub-menu, so the new one goes into that menu, at the found
        // item's position, and pushes it down by one.
        COwnerDrawMenu* menu = FindMenuOf(positionOrCommand, &position);
        if (!menu) return false;
        return menu->InsertEntry(static_cast<size_t>(position), flags | MF_BYPOSITION, id, nullptr, text, toolbarId);
    }
    const size_t position = positionOrCommand == kAtEnd ? entries_.size() : positionOrCommand;
    return InsertEntry(position, flags, id, nullptr, text, toolbarId);
}

bool COwnerDrawMenu::ModifyItemA(const std::optional<std::string_view>& text, unsigned command,
                                 const MenuImageList* images, int index) {
    if (!text) return ModifyItemW(std::nullopt, command, images, index);
    const std::u16string wide = controls::Utf8ToUtf16(*text);
    return ModifyItemW(std::u16string_view(wide), command, images, index);
}

bool COwnerDrawMenu::ModifyItemW(const std::optional<std::u16string_view>& text, unsigned command,
                                 const MenuImageList* images, int index) {
    FoundItems found;
    int position = -1;
    // Each round searches again from this menu and skips the pairs in found. With the command at
    // positions 1 and 4, the rounds give 1, then 4, then null. The pairs stay valid because
    // nothing is inserted or removed meanwhile.
    for (COwnerDrawMenu* menu = FindMenuOf(command, &position); menu;
         menu = FindNextMenuOf(command, &position, found)) {
        found.emplace_back(menu, position);
        Entry& entry = menu->entries_[static_cast<size_t>(position)];
        MenuItemRecord& record = *entry.record;
        if (text) record.SetTextW(*text);
        // The old icon goes even when no new one can be copied, so a null list or a bad index
        // leaves the item without an icon.
        record.ownImages.reset();
        record.imageIndex = record.imageSourceId = -1;
        auto own = std::make_unique<MenuImageList>();
        if (images && CopyImageFromList(images, index, own.get())) {
            record.ownImages = std::move(own);
            // CopyImageFromList leaves a list of exactly one image, so the index here is 0
            // whatever it was in the source.
            record.imageIndex = 0;
            record.imageSourceId = 0;
        }
        record.flags = (record.flags & ~MF_BYPOSITION) | MF_OWNERDRAW;
        entry.flags |= MF_OWNERDRAW;
    }
    return !found.empty();
}

bool COwnerDrawMenu::RemoveItem(unsigned idOrPosition, unsigned flags) {
    if (!(flags & MF_BYPOSITION)) {
        int position = -1;
        COwnerDrawMenu* menu = FindMenuOf(idOrPosition, &position);
        // The second call is by position on the menu that holds the item, so it goes straight to
        // the erase below. By command only plain items can be removed; a pop-up needs its
        // position.
        return menu && menu->RemoveItem(static_cast<unsigned>(position), MF_BYPOSITION);
    }
    if (idOrPosition >= entries_.size()) return false;
    entries_.erase(entries_.begin() + idOrPosition);  // the record and any sub-tree go with it
    return true;
}

bool COwnerDrawMenu::SetItemText(unsigned idOrPosition, std::string_view text, unsigned flags) {
    Entry* entry = EntryOf(idOrPosition, flags);
    if (!entry) return false;
    entry->record->SetTextA(text);
    return true;
}

COwnerDrawMenu* COwnerDrawMenu::FindMenuOf(unsigned command, int* position) {
    return FindNextMenuOf(command, position, {});
}

// Pop-ups are searched but do not match themselves. Separators made with id 0 are plain entries,
// so a search for command 0 stops at the first of them.
COwnerDrawMenu* COwnerDrawMenu::FindNextMenuOf(unsigned command, int* position, const FoundItems& found) {
    for (int i = 0; i < GetMenuItemCount(); ++i) {
        Entry& entry = entries_[static_cast<size_t>(i)];
        if (entry.subMenu) {
            if (COwnerDrawMenu* menu = entry.subMenu->FindNextMenuOf(command, position, found)) return menu;
        } else if (entry.id == command &&
                   std::find(found.begin(), found.end(), FoundItems::value_type(this, i)) ==
                       found.end()) {
            *position = i;
            return this;
        }
    }
    *position = -1;
    // A failed search in a sub-menu also leaves -1 here, but a later match at this level
    // overwrites it.
    return nullptr;
}

bool COwnerDrawMenu::GetToolbarImage(unsigned, unsigned, int*) const { return false; }

bool COwnerDrawMenu::AddImage(MenuImageList& images, const MenuIcon& picture, platform::ColorRef buttonFace) const {
    if (picture.IsNull()) return false;
    images.images.push_back(iconMode_ ? picture : MaskedBitmap(picture, ownMask_ ? maskColour_ : buttonFace));
    return true;
}

bool COwnerDrawMenu::CopyImageFromList(const MenuImageList* source, int index, MenuImageList* target) {
    if (!source || !target || !source->HasImage(index)) return false;
    target->iconWidth = source->iconWidth;
    target->iconHeight = source->iconHeight;
    target->images = {source->images[static_cast<size_t>(index)]};
    return true;
}

// The pointer leads into the entries vector, so it must not be kept across an insertion or
// removal.
COwnerDrawMenu::Entry* COwnerDrawMenu::EntryOf(unsigned idOrPosition, unsigned flags) {
    if (flags & MF_BYPOSITION)
        return idOrPosition < entries_.size() ? &entries_[idOrPosition] : nullptr;
    int position = -1;
    COwnerDrawMenu* menu = FindMenuOf(idOrPosition, &position);
    return menu ? &menu->entries_[static_cast<size_t>(position)] : nullptr;
}

const COwnerDrawMenu::Entry* COwnerDrawMenu::EntryOf(unsigned idOrPosition, unsigned flags) const {
    // The cast is sound because the search and the lookup change nothing in the menu.
    return const_cast<COwnerDrawMenu*>(this)->EntryOf(idOrPosition, flags);
}

unsigned COwnerDrawMenu::GetMenuItemID(int position) const {
    if (position < 0 || position >= GetMenuItemCount()) return kNoItem;
    const Entry& entry = entries_[static_cast<size_t>(position)];
    return entry.subMenu ? kNoItem : entry.id;
}

// The answer for a missing item has every bit set, so a flag test on it comes out true; compare
// with 0xFFFFFFFF or check the position first.
unsigned COwnerDrawMenu::GetMenuState(unsigned idOrPosition, unsigned flags) const {
    const Entry* entry = EntryOf(idOrPosition, flags);
    return entry ? entry->flags : kNoItem;
}

// The one argument carries both the addressing bit and the new state. With neither MF_GRAYED nor
// MF_DISABLED in it the item becomes enabled; its other flags stay.
unsigned COwnerDrawMenu::EnableMenuItem(unsigned idOrPosition, unsigned enable) {
    Entry* entry = EntryOf(idOrPosition, enable);
    if (!entry) return kNoItem;
    const unsigned before = entry->flags & (MF_GRAYED | MF_DISABLED);
    entry->flags = (entry->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return before;
}

unsigned COwnerDrawMenu::CheckMenuItem(unsigned idOrPosition, unsigned check) {
    Entry* entry = EntryOf(idOrPosition, check);
    if (!entry) return kNoItem;
    const unsigned before = entry->flags & MF_CHECKED;
    entry->flags = (entry->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return before;
}

const MenuItemRecord* COwnerDrawMenu::GetItemRecord(int position) const {
    return position >= 0 && position < GetMenuItemCount() ? entries_[static_cast<size_t>(position)].record.get()
                                                          : nullptr;
}

MenuItemRecord* COwnerDrawMenu::GetItemRecord(int position) {
    // as_const picks the const overload; without it the function would call itself without end.
    return const_cast<MenuItemRecord*>(std::as_const(*this).GetItemRecord(position));
}
