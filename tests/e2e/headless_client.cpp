// The headless client for the end-to-end tests: the framework's start-up, the headless
// frame, the comm thread and dialog (offscreen), and an orderly close on SIGTERM.
//
// Environment: WYD_E2E_PROGRAM_FOLDER (the program folder, with vemk.ini), WYD_E2E_STATE
// (the state file), WYD_SYSTEM_FOLDER and XDG_RUNTIME_DIR as the hall gave them.
#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "framework/framework_ui.h"
#include "framework/launch_record.h"
#include "headless_app.h"
#include "headless_frame.h"

namespace {

int closePipe[2] = {-1, -1};

void OnTerminate(int) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(closePipe[1], &byte, 1);
}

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
    if (::pipe2(closePipe, O_CLOEXEC | O_NONBLOCK) != 0) return 1;
    QSocketNotifier closeNotifier(closePipe[0], QSocketNotifier::Read);
    QObject::connect(&closeNotifier, &QSocketNotifier::activated, [&] {
        char byte;
        while (::read(closePipe[0], &byte, 1) > 0) {
        }
        frame.GetPort().Post(WM_CLOSE, 0, 0);
    });
    std::signal(SIGTERM, OnTerminate);

    app.RegisterMainWindow(frame);
    const int code = qt.exec();
    app.ForgetMainWindow();
    return code == 0 ? app.ExitInstance() : code;
}
