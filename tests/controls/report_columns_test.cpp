/*
 * Checks the plain-data helpers behind the report list, with no widget involved. Column specs are
 * texts of title|width|format triples, which are parsed into columns or searched by title. The
 * other tests cover the limit on lockable columns and the header item geometry, which is worked
 * out from a rectangle and a margin.
 */
#include "controls/report_columns.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/sort_header_geometry.h"

namespace {

// Seven fields make two triples, and the lone "c" is dropped. The bar that ends the longer spec
// adds no sixth column.
TEST(ReportColumnSpecTest, ReadsWholeTriplesOnly) {
    const std::vector<ReportColumn> columns = ParseColumnSpec("a|10|0|b|20|1|c");
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].title, "a");
    EXPECT_EQ(columns[0].width, 10);
    EXPECT_EQ(columns[1].title, "b");
    EXPECT_EQ(columns[1].width, 20);
    EXPECT_EQ(columns[1].format, LVCFMT_RIGHT);

    const auto players = ParseColumnSpec("用户名|140|0|级别|60|0|积分|80|0|银子|60|0|旁观对象|100|0|");
    ASSERT_EQ(players.size(), 5u);
    EXPECT_EQ(players[4].title, "旁观对象");
    EXPECT_EQ(players[4].width, 100);

    EXPECT_TRUE(ParseColumnSpec("").empty());
    // A width too large for an int stops at the largest int instead of wrapping round, and a
    // negative format is kept as it stands.
    const auto odd = ParseColumnSpec("x|wide|2|y|99999999999|-1");
    ASSERT_EQ(odd.size(), 2u);
    EXPECT_EQ(odd[0].width, 0);  // no digits
    EXPECT_EQ(odd[1].width, 2147483647);
    EXPECT_EQ(odd[1].format, -1);
}

// Only the first field of each triple is compared, and as a whole: "Nam" does not find "Name".
TEST(ReportColumnSpecTest, FindsTitlesWithoutRegardToCase) {
    const std::string spec = "Name|140|0|Level|60|0|级别|60|2";
    EXPECT_EQ(FindColumnInSpec(spec, "LEVEL"), 1);
    EXPECT_EQ(FindColumnInSpec(spec, "级别"), 2);
    EXPECT_EQ(FindColumnInSpec(spec, "140"), -1);  // widths are not titles
    EXPECT_EQ(FindColumnInSpec(spec, "0"), -1);
    EXPECT_EQ(FindColumnInSpec(spec, "Nam"), -1);
}

// 400 columns would be 1200 fields. The limit of 1024 holds 341 whole triples (1023 fields), so
// the last column is number 340.
TEST(ReportColumnSpecTest, AtMost1024FieldsAnd341Columns) {
    std::string spec;
    for (int i = 0; i < 400; ++i) spec += "c" + std::to_string(i) + "|10|0|";
    const auto columns = ParseColumnSpec(spec);
    ASSERT_EQ(columns.size(), 341u);
    EXPECT_EQ(columns.back().title, "c340");
}

TEST(ColumnLocksTest, OnlyTheFirst256ColumnsCanBeLocked) {
    ColumnLocks locks;
    EXPECT_TRUE(locks.SetLocked(255, true));
    EXPECT_TRUE(locks.IsLocked(255));
    EXPECT_FALSE(locks.IsLocked(254));
    // 340 is a column that a spec can produce, yet it lies beyond the locks. A refused index also
    // reads back as unlocked.
    for (int column : {-1, 256, 340, 100000}) {
        SCOPED_TRACE(column);
        EXPECT_FALSE(locks.SetLocked(column, true));
        EXPECT_FALSE(locks.IsLocked(column));
    }
}

TEST(SortHeaderGeometryTest, TextLeavesRoomForTheArrowOnTheSortedColumn) {
    const controls::Rect item{100, 0, 200, 20};
    const SortHeaderItemLayout plain = LayOutSortHeaderItem(item, 4, false, false, true);
    // The text keeps two margins of 4 free on each side: 100 + 8 and 200 - 8.
    EXPECT_EQ(plain.text, (controls::Rect{108, 0, 192, 20}));
    EXPECT_TRUE(plain.highlightLine.empty());

    const SortHeaderItemLayout up = LayOutSortHeaderItem(item, 4, false, true, true);
    // The arrow takes the right end, so the text stops eight margins short: 200 - 32 = 168.
    EXPECT_EQ(up.text, (controls::Rect{108, 0, 168, 20}));
    EXPECT_EQ(up.highlightLine, (std::vector<controls::Point>{{184, 7}, {188, 12}, {178, 12}}));
    EXPECT_EQ(up.shadowLine, (std::vector<controls::Point>{{179, 11}, {184, 6}}));

    const SortHeaderItemLayout down = LayOutSortHeaderItem(item, 4, true, true, false);
    EXPECT_EQ(down.item, (controls::Rect{101, 2, 201, 20}));  // pressed: lower and further right
    EXPECT_EQ(down.highlightLine, (std::vector<controls::Point>{{189, 9}, {184, 13}}));
    EXPECT_EQ(down.shadowLine, (std::vector<controls::Point>{{184, 12}, {180, 9}, {189, 9}}));

    // Eight margins do not fit into 10 pixels: the text would run from 8 to 10 - 32 = -22, which
    // has to come out as empty.
    EXPECT_TRUE(LayOutSortHeaderItem({0, 0, 10, 20}, 4, false, true, true).text.IsEmpty());
}

}  // namespace
