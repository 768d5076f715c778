#pragma once
// The skin menu's items, worked out without any window: the installed skins in index
// order, a separator after them, and "更多皮肤..." last.
#include <span>
#include <string>
#include <vector>

inline constexpr unsigned ID_SKIN_MORE = 20000;
inline constexpr unsigned ID_SKIN_FIRST = 20001;
inline constexpr unsigned ID_SKIN_LAST = 20064;
inline constexpr int kMaxSkinMenuSkins = static_cast<int>(ID_SKIN_LAST - ID_SKIN_FIRST + 1);

struct InstalledSkinChoice {
    std::string name;  // the skin's [SKIN] Name
    bool current;
};

struct SkinMenuItem {
    unsigned id;       // 0 for the separator
    std::string text;  // shown as it is, '&' too
    bool checked;

    bool operator==(const SkinMenuItem&) const = default;
};

// Skin i gets id ID_SKIN_FIRST + i, checked when it is the current one; only the first
// kMaxSkinMenuSkins skins are listed, the ids the frame acts on.
std::vector<SkinMenuItem> BuildSkinMenuItems(std::span<const InstalledSkinChoice> skins);
