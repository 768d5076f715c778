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

void FrameBuiltAndFirstPainted(benchmark::State& state) {
    Program program;
    for (auto _ : state) {
        StandInMainFrame frame(program.App());
        PaintCounter counter;
        frame.TablePane().installEventFilter(&counter);
        frame.resize(1024, 768);
        frame.show();
        WaitForTablePaint(counter, 0);
        state.PauseTiming();
        frame.TablePane().removeEventFilter(&counter);
        frame.close();
        state.ResumeTiming();
    }
}
BENCHMARK(FrameBuiltAndFirstPainted)->Unit(benchmark::kMillisecond);

void MenuPickToRepaintedFrame(benchmark::State& state) {
    Program program;
    StandInMainFrame frame(program.App());
    PaintCounter counter;
    frame.TablePane().installEventFilter(&counter);
    frame.resize(1024, 768);
    frame.show();
    WaitForTablePaint(counter, 0);
    unsigned next = ID_SKIN_FIRST + 1;  // skin2, then skin1 again, and so on
    for (auto _ : state) {
        const int before = counter.paints;
        frame.OnMessage(WM_SKIN_CHANGE, next, 0);
        frame.OnTimer(IDT_APPLY_SKIN);
        WaitForTablePaint(counter, before);
        next = next == ID_SKIN_FIRST ? ID_SKIN_FIRST + 1 : ID_SKIN_FIRST;
    }
    frame.TablePane().removeEventFilter(&counter);
}
BENCHMARK(MenuPickToRepaintedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
