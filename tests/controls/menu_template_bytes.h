#pragma once
// Menu resources written in tests: the standard RT_MENU layout, item by item.
#include <cstdint>
#include <string>
#include <vector>

#include "controls/menu_flags.h"

namespace testing_support {

class MenuTemplateBytes {
public:
    MenuTemplateBytes() { Word(0), Word(0); }  // version 0, items right after the header

    MenuTemplateBytes& Item(unsigned flags, unsigned id, const std::u16string& text) {
        Word(flags), Word(id), Text(text);
        return *this;
    }
    MenuTemplateBytes& Popup(unsigned flags, const std::u16string& text) {
        Word(flags | MF_POPUP), Text(text);
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    void Word(unsigned w) {
        bytes_.push_back(static_cast<uint8_t>(w & 0xFF));
        bytes_.push_back(static_cast<uint8_t>(w >> 8 & 0xFF));
    }
    void Text(const std::u16string& text) {
        for (char16_t c : text) Word(c);
        Word(0);
    }
    std::vector<uint8_t> bytes_;
};

// The player list's context menu as its resource holds it: one pop-up whose first item is a
// placeholder for the player's name and portrait.
inline std::vector<uint8_t> PlayerListMenuBytes() {
    return MenuTemplateBytes()
        .Popup(MF_END, u"PlayerList")
        .Item(0, 1900, u"hello")
        .Item(0, 0, u"")
        .Item(0, 1901, u"详细信息")
        .Item(0, 0, u"")
        .Item(0, 1902, u"级别")
        .Item(0, 1903, u"积分")
        .Item(0, 1904, u"银子")
        .Item(0, 0, u"")
        .Item(0, 32782, u"允许看牌")
        .Item(0, 0, u"")
        .Item(MF_END, 1905, u"呼叫玩家")
        .Bytes();
}

}  // namespace testing_support
