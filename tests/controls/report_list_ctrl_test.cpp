/*
 * Exercises the report list as a live widget, filled with four players in five columns. The
 * fixture builds the columns from a spec, then adds the rows with their texts, data and portraits,
 * and each test makes its own copy. The tests cover rebuilding columns, finding rows, selection,
 * and column locks under simulated mouse drags. The last two read pixels from screenshots to check
 * the selection colour and the sort arrow.
 */
#include "controls/report_list_ctrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include "controls/sort_header_ctrl.h"
#include "platform/ui/font_faces.h"
#include "support/ui_harness.h"
#include "tests/controls/ui_pixels.h"

namespace {

using testing_support::PixelAt;
using testing_support::Sys;

// Five columns, to match the five texts of each row in PlayerList. The 1 on the fourth column is
// the right alignment that the first test looks for.
const char* const kPlayerColumns = "用户名|140|0|级别|60|0|积分|80|2|银子|60|1|旁观对象|100|0|";

QIcon Portrait(QColor colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

struct PlayerList {
    CReportListCtrl list;

    PlayerList() {
        list.SetColumnSpec(kPlayerColumns);
        list.RebuildColumns();
        list.AddExtendedStyle(LVS_EX_FULLROWSELECT);
        const char* rows[][5] = {{"张三", "三级", "120", "3500", ""},
                                 {"李四", "二级", "85", "1200", ""},
                                 {"王五", "新手", "-6", "0", "张三"},
                                 {"赵六", "五级", "300", "98000", ""}};
        // The repeated 1001 lets a test tell a search from the top from one that ends on the last
        // match.
        const uint32_t ids[] = {1001, 1002, 1003, 1001};  // the last repeats the first's data
        for (int row = 0; row < 4; ++row) {
            list.InsertItem(row, QString::fromUtf8(rows[row][0]));
            // Starts at 1 because InsertItem has already set the text of column 0.
            for (int column = 1; column < 5; ++column) list.SetItemText(row, column, QString::fromUtf8(rows[row][column]));
            list.SetItemData(row, ids[row]);
            list.SetItemImage(row, row == 2 ? QIcon() : Portrait(QColor::fromHsv(row * 90, 160, 220)));  // a looker-on has none
        }
        // The columns add up to 440 pixels, so a width of 460 keeps the header edges that the
        // tests drag within reach.
        list.resize(460, 140);
        list.show();
    }
};

TEST(ReportListCtrlTest, ColumnsComeFromTheSpecAndARebuildReplacesThemAll) {
    PlayerList p;
    ASSERT_EQ(p.list.columnCount(), 5);
    EXPECT_EQ(p.list.headerItem()->text(4), QString::fromUtf8("旁观对象"));
    EXPECT_EQ(p.list.columnWidth(0), 140);
    EXPECT_EQ(p.list.GetItemText(3, 3), QString::fromUtf8("98000"));
    // The alignment may carry vertical bits as well, so only the horizontal part is compared.
    EXPECT_EQ(p.list.topLevelItem(0)->textAlignment(3) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(p.list.FindColumn("积分"), 2);

    // A shorter spec shows that the old columns go: five become three, and the dropped title is no
    // longer found.
    p.list.SetColumnSpec("用户名|120|0|积分|70|0|银子|70|0|");
    p.list.RebuildColumns();
    EXPECT_EQ(p.list.columnCount(), 3);
    EXPECT_EQ(p.list.headerItem()->text(2), QString::fromUtf8("银子"));
    EXPECT_EQ(p.list.columnWidth(1), 70);
    EXPECT_EQ(p.list.FindColumn("级别"), -1);
}

TEST(ReportListCtrlTest, RowsAreFoundByTheirDataTheFirstOneFirst) {
    PlayerList p;
    // Rows 0 and 3 both hold 1001, and the upper one wins. Data that no row holds gives -1.
    EXPECT_EQ(p.list.FindItemByData(1001), 0);
    EXPECT_EQ(p.list.FindItemByData(1003), 2);
    EXPECT_EQ(p.list.FindItemByData(7), -1);
    EXPECT_EQ(p.list.GetItemData(2), 1003u);
}

TEST(ReportListCtrlTest, ClearSelectionKeepsTheFocusRow) {
    PlayerList p;
    // Making a row current also selects it, so with row 3 added two rows are selected.
    p.list.setCurrentItem(p.list.topLevelItem(1));
    p.list.topLevelItem(3)->setSelected(true);
    ASSERT_EQ(p.list.selectedItems().size(), 2);
    // The result is 4, the number of rows in the list, not the two that were selected.
    EXPECT_EQ(p.list.ClearSelection(), 4);
    EXPECT_TRUE(p.list.selectedItems().isEmpty());
    EXPECT_EQ(p.list.currentItem(), p.list.topLevelItem(1));
}

TEST(ReportListCtrlTest, ALockedColumnResistsADrag) {
    PlayerList p;
    EXPECT_TRUE(p.list.SetColumnLocked(0, true));
    EXPECT_FALSE(p.list.SetColumnLocked(300, true));
    EXPECT_FALSE(p.list.IsColumnLocked(300));
    QHeaderView* header = p.list.header();
    // Presses on the last pixel of a section, where the header takes hold of its edge, and pulls
    // 30 pixels to the right. The edge is worked out anew on each call, since earlier drags shift
    // the later sections.
    const auto drag = [&](int column) {
        const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, 5));
        QTest::mouseMove(header->viewport(), QPoint(edge + 30, 5));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 30, 5));
    };
    drag(0);
    EXPECT_EQ(p.list.columnWidth(0), 140);
    drag(1);
    EXPECT_EQ(p.list.columnWidth(1), 90);  // an unlocked column follows the mouse
    // The same drag now widens the column from 140 to 170, so it was the lock that held it before.
    p.list.SetColumnLocked(0, false);
    drag(0);
    EXPECT_EQ(p.list.columnWidth(0), 170);
}

TEST(ReportListCtrlTest, TheSelectionShowsWithoutTheFocus) {
    PlayerList p;
    QLineEdit elsewhere;
    p.list.topLevelItem(1)->setSelected(true);
    p.list.SetRowFont(0, platform::MakeFont(QStringLiteral("宋体"), 12, 700));
    const QImage shot = testing_support::SaveScreenshot(p.list, "report_list_players");
    const QRect row = p.list.visualItemRect(p.list.topLevelItem(1));
    EXPECT_FALSE(p.list.hasFocus());
    // x = 300 lies in the fourth column (280 to 340), so this also checks that the whole row is
    // marked. The row's rectangle is relative to the viewport, hence the viewport's offset in the
    // screenshot. The expected colour is that of an active list although the focus is absent.
    EXPECT_EQ(PixelAt(shot, 300, p.list.viewport()->y() + row.center().y()),
              platform::FromQColor(p.list.palette().color(QPalette::Active, QPalette::Highlight)));
    // The looker-on without a portrait keeps the portrait's room.
    EXPECT_EQ(p.list.visualRect(p.list.model()->index(2, 0)).width(), p.list.visualRect(p.list.model()->index(1, 0)).width());
}

TEST(SortHeaderCtrlTest, OwnerDrawnItemsGetTheSortArrow) {
    PlayerList p;
    CSortHeaderCtrl& header = p.list.SortHeader();
    for (int column = 0; column < 5; ++column) header.SetOwnerDraw(column, true);
    header.SetSortColumn(2, false);
    const QImage shot = testing_support::SaveScreenshot(header, "report_list_sort_header");
    // The width of a blank is the margin from which the arrow is measured. If it were 4, with the
    // column ending at 280, the highlight would start at (268, 7) and the shadow would be read at
    // (259, 7).
    const int w = header.fontMetrics().horizontalAdvance(QLatin1Char(' '));
    const int r = header.sectionViewportPosition(2) + header.sectionSize(2);
    // Pointing down: the highlight line starts at (r - 3w, 2w - 1).
    EXPECT_EQ(PixelAt(shot, r - 3 * w, 2 * w - 1), Sys(platform::COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(PixelAt(shot, r - 5 * w - 1, 2 * w - 1), Sys(platform::COLOR_BTNSHADOW));
    EXPECT_EQ(PixelAt(shot, header.sectionViewportPosition(1) + 2, 2), Sys(platform::COLOR_BTNFACE));
}

}  // namespace
