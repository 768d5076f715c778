// The table pane repainted whole with its stretched background, against its budget of
// 1 ms: the game paints this layer first on every repaint.
#include <QCoreApplication>
#include <QPainter>
#include <QWindow>

#include <benchmark/benchmark.h>

#include "framework/game_table_view.h"

namespace {

class BackgroundPane : public CGameTableView {
public:
    BackgroundPane() : CGameTableView(140) {}
    void DrawBackgroundLayer(QPainter& painter, const QRect& rect) override {
        DrawBackground(painter, rect);
        ++paints;
    }
    int64_t paints = 0;
};

// A cloth with some detail, so the copy is not of one colour.
QPixmap Cloth() {
    QPixmap cloth(520, 400);
    QPainter painter(&cloth);
    for (int y = 0; y < cloth.height(); y += 20)
        for (int x = 0; x < cloth.width(); x += 20)
            painter.fillRect(x, y, 20, 20, ((x + y) / 20) % 2 ? QColor(0, 96, 48) : QColor(0, 112, 56));
    return cloth;
}

void TablePaneRepaint(benchmark::State& state) {
    BackgroundPane pane;
    pane.SetBackgroundBitmap(Cloth());
    pane.resize(800, 600);
    pane.show();
    while (!pane.windowHandle()->isExposed()) QCoreApplication::processEvents();
    const int64_t before = pane.paints;
    for (auto _ : state) pane.repaint();
    // Each repaint painted: nothing was merely queued.
    state.counters["paints per repaint"] = static_cast<double>(pane.paints - before) / static_cast<double>(state.iterations());
}
BENCHMARK(TablePaneRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
