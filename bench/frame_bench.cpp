// The program's main window offscreen on the skins the build draws: built and painted
// for the first time at 1024 x 768 (goal: at most 150 ms), and a skin picked in the menu
// until the frame has painted itself in it (goal: at most 100 ms; the skin timer's own
// 10 ms are not counted, the test drives it).
#include <QCoreApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "framework/skin_menu_items.h"
#include "game/stand_in_app.h"
#include "game/stand_in_frame.h"
#include "game/stand_in_table_view.h"
#include "support/temp_dir.h"

namespace {

// Counts the paints of the object it watches.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// The stand-in game's application on a program folder with the built skins, skin1 loaded.
class Program {
public:
    Program() : app_(Environment(dir_.Folder())) { app_.GetSkinManager()->LoadSkin(); }
    ~Program() { app_.GetSkinManager()->UnloadSkin(); }
    StandInGameApp& App() { return app_; }

private:
    static AppEnvironment Environment(const std::string& folder) {
        std::filesystem::create_directory_symlink(WYD_SKINS_DIR, folder + "skins");
        AppEnvironment environment;
        environment.programFolder = folder;
        return environment;
    }

    testing_support::TempDir dir_;
    StandInGameApp app_;
};

// Runs the events until the table pane has painted once more.
void WaitForTablePaint(const PaintCounter& counter, int before) {
    while (counter.paints == before) QCoreApplication::processEvents();
}

// The main window at 1024 x 768, shown until its table pane has painted, with the pane's
// paints counted.
class ShownFrame {
public:
    explicit ShownFrame(CGameApp& app) : frame_(app) {
        frame_.TablePane().installEventFilter(&counter_);
        frame_.resize(1024, 768);
        frame_.show();
        WaitForTablePaint(counter_, 0);
    }
    ~ShownFrame() { frame_.TablePane().removeEventFilter(&counter_); }
    StandInMainFrame& Frame() { return frame_; }
    const PaintCounter& Counter() const { return counter_; }

private:
    PaintCounter counter_;  // outlives the frame it watches
    StandInMainFrame frame_;
};

void FrameBuiltAndFirstPainted(benchmark::State& state) {
    Program program;
    for (auto _ : state) {
        auto shown = std::make_unique<ShownFrame>(program.App());
        state.PauseTiming();
        shown.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FrameBuiltAndFirstPainted)->Unit(benchmark::kMillisecond);

void MenuPickToRepaintedFrame(benchmark::State& state) {
    Program program;
    ShownFrame shown(program.App());
    unsigned next = ID_SKIN_FIRST + 1;  // skin2, then skin1 again, and so on
    for (auto _ : state) {
        const int before = shown.Counter().paints;
        shown.Frame().OnMessage(WM_SKIN_CHANGE, next, 0);
        shown.Frame().OnTimer(IDT_APPLY_SKIN);
        WaitForTablePaint(shown.Counter(), before);
        next = next == ID_SKIN_FIRST ? ID_SKIN_FIRST + 1 : ID_SKIN_FIRST;
    }
}
BENCHMARK(MenuPickToRepaintedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
