// The controls' painting against their budgets: a popup frame (bands and fill, 50 us), the
// player list's menu measured and painted (1 ms), a full player list filled and searched (2 ms).
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>


#include "controls/gradient_fill.h"
#include "controls/menu_item_painter.h"
#include "controls/owner_draw_menu_view.h"
#include "controls/report_list_ctrl.h"
#include "tests/controls/menu_template_bytes.h"

namespace {

void PopupFrame(benchmark::State& state) {
    CGradientPainter gradient;
    gradient.SetDirection(CGradientPainter::TopToBottom);
    // The values are in blue-green-red order: 0x808000 is blue 0x80, green 0x80 and red 0, which
    // gives teal; read as RGB it would be olive.
    gradient.SetColors({0x808000, 0x808000, 0xFFFFFF});  // the widest bands: teal to white
    QImage frame(240, 120, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&frame);
        PaintGradient(painter, gradient, frame.rect());
        // The painter is ended before the pixels are read, so the timing covers opening and
        // closing it as well as the fill.
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(PopupFrame)->Unit(benchmark::kMicrosecond);

void PlayerMenuMeasuredAndPainted(benchmark::State& state) {
    COwnerDrawMenu resource(MenuFontTextWidth());
    resource.LoadMenu(testing_support::PlayerListMenuBytes());
    COwnerDrawMenu& menu = *resource.GetSubMenu(0);
    MenuImageList portrait;
    // One opaque icon of a single colour; the 256 pixels are its 16 x 16.
    portrait.images = {MenuIcon{16, 16, std::vector<uint32_t>(256, 0xFF3060C0u)}};
    menu.ModifyItemA(std::string_view("玩家甲"), 1900, &portrait, 0);
    menu.EnableMenuItem(1905, MF_GRAYED);
    menu.SetDefaultItemId(1901);
    QImage canvas(160, 200, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&canvas);
        int top = 0;
        for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
            const QSize size = MeasureMenuItem(menu, position);
            // The measured height alone places the row, since each row spans the whole canvas
            // width. With heights of 20 and 24 the third row would start at 44. Measuring happens
            // inside the timed loop on purpose, as the budget covers both steps.
            PaintMenuItem(painter, QRect(0, top, canvas.width(), size.height()), menu, position, position == 0);
            top += size.height();
        }
        painter.end();
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(PlayerMenuMeasuredAndPainted)->Unit(benchmark::kMicrosecond);

void FullPlayerListFilledAndSearched(benchmark::State& state) {
    CReportListCtrl list;
    list.SetColumnSpec("用户名|140|0|级别|60|0|积分|80|0|银子|60|0|旁观对象|100|0|");
    list.RebuildColumns();
    // Built once outside the loop so that converting the text is not timed; the five entries match
    // the five columns, the last one left empty.
    const QString cells[] = {QStringLiteral("玩家"), QStringLiteral("三级"), QStringLiteral("120"),
                             QStringLiteral("3500"), QString()};
    for (auto _ : state) {
        // Emptying the previous pass's rows is timed too, and keeps the list at 72 rows.
        list.clear();
        for (int row = 0; row < 72; ++row) {  // 8 chairs and 64 lookers-on
            list.InsertItem(row, cells[0]);
            for (int column = 1; column < 5; ++column) list.SetItemText(row, column, cells[column]);
            // Rows 0 to 71 get 10000 to 10071, exactly the ids searched below.
            list.SetItemData(row, 10000u + uint32_t(row));
        }
        int found = 0;
        // The comparison binds before the addition, so each hit adds 1, row 0 included, and a full
        // match gives 72.
        for (uint32_t id = 10000; id < 10072; ++id) found += list.FindItemByData(id) >= 0;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(FullPlayerListFilledAndSearched)->Unit(benchmark::kMicrosecond);

}  // namespace
