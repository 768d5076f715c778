/*
 * Checks how a list of installed skins becomes menu rows: skins numbered from 20001 in list order,
 * then a separator with id 0, then the entry for more skins. With no skins the separator is left
 * out too.
 */
#include "framework/skin_menu_items.h"

#include <gtest/gtest.h>

namespace {

TEST(SkinMenuItems, SkinsInIndexOrderThenASeparatorThenMore) {
    const std::vector<InstalledSkinChoice> none;
    EXPECT_EQ(BuildSkinMenuItems(none), (std::vector<SkinMenuItem>{{ID_SKIN_MORE, "更多皮肤...", false}}));

    const std::vector<InstalledSkinChoice> two{{"经典绿", false}, {"R&B", true}};
    EXPECT_EQ(BuildSkinMenuItems(two), (std::vector<SkinMenuItem>{{20001, "经典绿", false},
                                                                   {20002, "R&B", true},
                                                                   {0, "", false},
                                                                   {20000, "更多皮肤...", false}}));
}

TEST(SkinMenuItems, ListsNoMoreSkinsThanTheFrameHasIdsFor) {
    std::vector<InstalledSkinChoice> many(70, {"皮肤", false});
    many[69].current = true;  // the current skin past the limit is simply not listed
    const std::vector<SkinMenuItem> items = BuildSkinMenuItems(many);
    // 70 skins are cut to 64 rows, and the separator and the last entry make 66. Index 69 is
    // current but has no row, so nothing is checked.
    ASSERT_EQ(items.size(), 64u + 2u);
    EXPECT_EQ(items[0].id, ID_SKIN_FIRST);
    EXPECT_EQ(items[63].id, ID_SKIN_LAST);
    EXPECT_EQ(items[64].id, 0u);
    EXPECT_EQ(items[65].id, ID_SKIN_MORE);
    for (const SkinMenuItem& item : items) EXPECT_FALSE(item.checked);
}

}  // namespace
