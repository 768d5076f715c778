#pragma once
// Reading a menu resource (RT_MENU): two header words (version, offset), the items from
// offset + 4 on. Each item is a flags word, a command id word unless it opens a pop-up
// (MF_POPUP), then its NUL-terminated UTF-16 text; MF_END marks the last item of a level.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct MenuTemplateItem {
    unsigned flags = 0;
    unsigned id = 0;  // 0 for pop-ups
    std::u16string text;
};

// Deeper nesting than this is refused: no menu on a screen goes near it.
constexpr int kMaxMenuTemplateDepth = 32;

// The items in template order, or nothing for a template that runs past its end (header,
// offset, an item or its text), whose levels never end, or that nests too deep.
std::optional<std::vector<MenuTemplateItem>> ReadMenuTemplate(std::span<const uint8_t> bytes);
