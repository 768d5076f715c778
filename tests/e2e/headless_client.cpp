// The headless client for the end-to-end tests: the framework's start-up, the headless
// frame, the comm thread and dialog (offscreen), and an orderly close on SIGTERM.
//
// Environment: WYD_E2E_PROGRAM_FOLDER (the program folder, with vemk.ini), WYD_E2E_STATE
// (the state file), WYD_SYSTEM_FOLDER and XDG_RUNTIME_DIR as the hall gave them.
#include <QApplication>

#include <cstdlib>
#include <string>

#include "framework/framework_ui.h"
#include "framework/launch_record.h"
#include "headless_app.h"
#include "headless_frame.h"
#include "platform/ui/termination.h"

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string commandLine = JoinCommandLine(argc, argv);  // before Qt takes its options
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qt(argc, argv);

    AppEnvironment environment;
    if (const std::string folder = Env("WYD_E2E_PROGRAM_FOLDER"); !folder.empty()) environment.programFolder = folder;
    e2e::HeadlessApp app(std::move(environment));
    app.SetCommandLine(commandLine);
    FrameworkUi ui(app);
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 1;
    }
    e2e::HeadlessFrame frame(app, Env("WYD_E2E_STATE"));

    // SIGTERM closes the frame as a click on its close box would.
    const platform::TerminationRequests terminate([&] { frame.GetPort().Post(WM_CLOSE, 0, 0); });
    if (!terminate.IsWatching()) return 1;

    app.RegisterMainWindow(frame);
    const int code = qt.exec();
    app.ForgetMainWindow();
    return code == 0 ? app.ExitInstance() : code;
}
