// Appending to the chat log: lines of three pieces, a face every tenth, into an empty log
// and into one of 20,000 lines. The line is laid out inside AppendLine; drawing is left to
// the event loop, which draws many lines at once.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <string>

#include "controls/chat_rich_edit.h"
#include "support/temp_dir.h"

namespace {

std::string Line(int i) {
    if (i % 10 == 0) return "<c=16711680>小明<>说：<z=" + std::to_string(i / 10 % 10) + ">好牌\r\n";
    return "<c=8421504>[12:01] <c=16711680>玩家" + std::to_string(i % 97) + "<>说：这把牌真不错，5h 5h 6h 6h\r\n";
}

void BM_AppendLine(benchmark::State& state) {
    testing_support::TempDir faces;
    QImage face(24, 24, QImage::Format_RGB32);
    face.fill(QColor(255, 210, 40));
    for (int n = 0; n < 10; ++n) face.save(QString::fromStdString(faces.File(std::to_string(n) + ".bmp")), "BMP");

    CChatRichEdit log;
    log.resize(300, 400);
    log.SetDefaultFont();
    log.SetMaxFontSize(300);
    log.SetFaceFolder(faces.Folder());
    log.show();
    const int existing = static_cast<int>(state.range(0));
    for (int i = 0; i < existing; ++i) log.AppendLine(Line(i));
    QApplication::processEvents();

    int i = existing;
    for (auto _ : state) log.AppendLine(Line(i++));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendLine)->Arg(0)->Arg(20000)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace
