// The headless client for the end-to-end tests: the framework's start-up, the headless
// frame, the comm thread and dialog (offscreen), and an orderly close on SIGTERM.
//
// Environment: WYD_E2E_PROGRAM_FOLDER (the program folder, with vemk.ini), WYD_E2E_STATE
// (the state file), WYD_SYSTEM_FOLDER and XDG_RUNTIME_DIR as the hall gave them; with
// WYD_E2E_PANES=1 the side panes, driven by WYD_E2E_COMMANDS, their screenshots into
// WYD_E2E_SCREENSHOTS, and the browser resolving *.test to 127.0.0.1.
#include <QApplication>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/framework_ui.h"
#include "framework/launch_record.h"
#include "framework/link_schemes.h"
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
    const bool withPanes = Env("WYD_E2E_PANES") == "1";
    std::vector<char*> args(argv, argv + argc);
    char webEngineArgs[] = "--webEngineArgs", noGpu[] = "--disable-gpu", noSandbox[] = "--no-sandbox";
    char resolver[] = "--host-resolver-rules=MAP *.test 127.0.0.1";
    if (withPanes) {
        RegisterLinkSchemes();
        args.insert(args.end(), {webEngineArgs, noGpu, resolver});
        if (geteuid() == 0) args.push_back(noSandbox);  // the browser's sandbox cannot start as root
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    }
    int qtArgc = static_cast<int>(args.size());
    args.push_back(nullptr);
    QApplication qt(qtArgc, args.data());

    AppEnvironment environment;
    if (const std::string folder = Env("WYD_E2E_PROGRAM_FOLDER"); !folder.empty()) environment.programFolder = folder;
    e2e::HeadlessApp app(std::move(environment));
    app.SetCommandLine(commandLine);
    FrameworkUi ui(app);
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 1;
    }
    std::unique_ptr<e2e::PaneWindow> panes;
    if (withPanes) panes = std::make_unique<e2e::PaneWindow>(Env("WYD_E2E_COMMANDS"), Env("WYD_E2E_SCREENSHOTS"));
    e2e::HeadlessFrame frame(app, Env("WYD_E2E_STATE"), std::move(panes));

    // SIGTERM closes the frame as a click on its close box would.
    const platform::TerminationRequests terminate([&] { frame.GetPort().Post(WM_CLOSE, 0, 0); });
    if (!terminate.IsWatching()) return 1;

    app.RegisterMainWindow(frame);
    const int code = qt.exec();
    app.ForgetMainWindow();
    return code == 0 ? app.ExitInstance() : code;
}
