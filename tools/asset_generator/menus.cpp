/*
 * Builds binary menu templates in memory. MenuTemplate picks a title and items by id, PopupMenu
 * lays them out in order, and PutWord and PutText append the 16-bit words that make up the result.
 */
#include "tools/asset_generator/menus.h"

#include <QString>

#include <cstdint>
#include <initializer_list>

namespace assets {
namespace {

constexpr std::uint16_t MF_POPUP = 0x10;
constexpr std::uint16_t MF_END = 0x80;

struct Item {
    std::uint16_t id;  // 0 makes a separator
    const char* text;
};

// Writes the low byte first whatever the host's byte order: 0x0080 becomes 80 00.
void PutWord(QByteArray& bytes, std::uint16_t word) {
    bytes.append(static_cast<char>(word & 0xFF));
    bytes.append(static_cast<char>(word >> 8));
}

void PutText(QByteArray& bytes, const char* utf8) {
    for (const QChar c : QString::fromUtf8(utf8)) PutWord(bytes, c.unicode());
    PutWord(bytes, 0);
}

// One pop-up at the top level holding the items.
QByteArray PopupMenu(const char* title, std::initializer_list<Item> items) {
    QByteArray bytes;
    PutWord(bytes, 0);
    PutWord(bytes, 0);
    // The title is the sole item of the top level, so it carries MF_END as well as MF_POPUP, and
    // no id follows the flags.
    PutWord(bytes, MF_POPUP | MF_END);
    PutText(bytes, title);
    size_t n = 0;
    for (const Item& item : items) {
        // n is the one-based position after the increment, so the flag falls on the last item. A
        // separator is written like any other item, with id 0 and an empty text.
        PutWord(bytes, ++n == items.size() ? MF_END : 0);
        PutWord(bytes, item.id);
        PutText(bytes, item.text);
    }
    return bytes;
}

}  // namespace

QByteArray MenuTemplate(int id) {
    switch (id) {
    case 130:
        return PopupMenu("玩家", {{1900, "hello"},
                                  {0, ""},
                                  {1901, "详细信息"},
                                  {0, ""},
                                  {1902, "级别"},
                                  {1903, "积分"},
                                  {1904, "银子"},
                                  {0, ""},
                                  {32782, "允许看牌"},
                                  {0, ""},
                                  {1905, "呼叫玩家"}});
    case 131:
        return PopupMenu("皮肤", {{20000, "更多皮肤..."}});
    }
    return {};
}

}  // namespace assets
