/*
 * Lists the program's resources in one constant table. kFixed holds the hand-written entries,
 * Faces generates the card faces from their index, and kTable joins the two at compile time for
 * ResourceTable to hand out. The rows are not sorted by id, since the masks at 28891 to 28893
 * stand before the sounds from 2000 on, so a binary search by id would go wrong.
 */
#include "res/resource_table.h"

#include <array>
#include <utility>

namespace res {
namespace {

using platform::ResourceKind;
using platform::Rgb;

constexpr auto kBitmap = ResourceKind::Bitmap;
constexpr auto kIcon = ResourceKind::Icon;
constexpr auto kPng = ResourceKind::Png;
constexpr auto kMenu = ResourceKind::Menu;
constexpr auto kSound = ResourceKind::Sound;
constexpr std::optional<platform::ColorRef> kNoKey;
// Blue is the high byte of a ColorRef: FF blue, FF green, 00 red. Read as RRGGBB the same digits
// would be yellow.
constexpr platform::ColorRef kCardKey = 0xFFFF00;  // cyan, outside a card's rounded corners

constexpr ResourceEntry Sound(int id, const char* role) { return {id, kSound, 0, 0, kNoKey, role}; }

constexpr ResourceEntry Face(int index) {
    // Face 0 becomes 28900 and face 53, the big joker, 28953. The size equals that of the mask
    // kLargeCardMask.
    return {kFirstCardFace + index, kBitmap, 71, 96, kCardKey, "card face"};
}

template <size_t... I>
constexpr std::array<ResourceEntry, sizeof...(I)> Faces(std::index_sequence<I...>) {
    // The pack expands to Face(0), Face(1) and so on up to Face(53), so the array's length and its
    // ids both follow from kCardFaceCount.
    return {Face(static_cast<int>(I))...};
}

// The clock strip 160 is eleven signs of 13 pixels, 143 in all. The two small masks are one shape
// turned: 68 by 50 and 50 by 68.
constexpr std::array kFixed{
    ResourceEntry{128, kIcon, 32, 32, kNoKey, "the program's icon"},
    ResourceEntry{130, kMenu, 0, 0, kNoKey, "player list menu"},
    ResourceEntry{131, kMenu, 0, 0, kNoKey, "skin menu, its one item the placeholder \"更多皮肤...\""},
    ResourceEntry{151, kIcon, 32, 32, kNoKey, "portrait of a player without one, details window"},
    ResourceEntry{152, kIcon, 32, 32, kNoKey, "face button of the chat pane"},
    ResourceEntry{160, kBitmap, 143, 23, Rgb(0, 255, 0), "clock digits 0-9 and a dash, 13 px each"},
    ResourceEntry{162, kBitmap, 32, 32, kNoKey, "portrait of a requester without one, popups"},
    ResourceEntry{273, kBitmap, 28, 28, Rgb(255, 255, 255), "rose of a bonus"},
    ResourceEntry{276, kIcon, 32, 32, kNoKey, "suit diamonds"},
    ResourceEntry{277, kIcon, 32, 32, kNoKey, "suit clubs"},
    ResourceEntry{278, kIcon, 32, 32, kNoKey, "suit hearts"},
    ResourceEntry{279, kIcon, 32, 32, kNoKey, "suit spades"},
    ResourceEntry{281, kBitmap, 10, 10, Rgb(0, 0, 0), "tag on a card from the bottom"},
    ResourceEntry{287, kPng, 81, 34, kNoKey, "ready sign \"准备\""},
    ResourceEntry{kLargeCardMask, kBitmap, 71, 96, kNoKey, "mask of a large card, white = transparent"},
    ResourceEntry{kSidewaysBackMask, kBitmap, 68, 50, kNoKey, "mask of a sideways small back"},
    ResourceEntry{kSmallBackMask, kBitmap, 50, 68, kNoKey, "mask of a small back"},
    Sound(2000, "a card dealt"),
    Sound(2001, "a play"),
    Sound(2005, "a forced play"),
    Sound(2006, "trick cleared, trump called"),
    Sound(2007, "point cards fly"),
    Sound(2008, "bidding finished"),
    Sound(2009, "bottom buried, hand shown or hidden"),
    Sound(2011, "trick won"),
    Sound(2012, "a bid"),
    Sound(2013, "a pass"),
    Sound(2014, "a trump kill"),
    Sound(2015, "card board"),
    Sound(2016, "card board"),
    Sound(2017, "card board"),
    Sound(2018, "a tractor"),
    Sound(2019, "card board"),
    Sound(2020, "three jokers with bonus points"),
    Sound(2021, "roses given"),
    Sound(2022, "trump counts"),
    Sound(29000, "\"零\", no seconds left"),
    Sound(29001, "\"一\""),
    Sound(29002, "\"二\""),
    Sound(29003, "\"三\""),
    Sound(29004, "\"四\""),
    Sound(29005, "\"五\""),
    Sound(29006, "\"六\", six seconds left"),
    Sound(29010, "click"),
    Sound(29012, "I am called"),
    Sound(29013, "I call a player"),
    Sound(29014, "a message box"),
    Sound(29015, "a popup"),
};

constexpr auto kFaces = Faces(std::make_index_sequence<kCardFaceCount>());

constexpr auto kTable = [] {
    // The length is the sum of both parts, so n finishes exactly at the end and no blank entry
    // remains. Face i lands at kFixed.size() + i.
    std::array<ResourceEntry, kFixed.size() + kFaces.size()> all{};
    size_t n = 0;
    for (const ResourceEntry& e : kFixed) all[n++] = e;
    for (const ResourceEntry& e : kFaces) all[n++] = e;
    return all;
}();

}  // namespace

std::span<const ResourceEntry> ResourceTable() { return kTable; }

}  // namespace res
