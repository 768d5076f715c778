// The program: started by the hall with its launch record, it connects, opens the main
// window and runs until the window closes (or the hall goes); then it ends in order and,
// when asked to, starts itself again.
//
// Environment: WYD_PROGRAM_FOLDER, the folder of the program's ini, skins, log and temp
// files, when not the program's own folder.
#include <QApplication>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/framework_ui.h"
#include "framework/launch_record.h"
#include "framework/link_schemes.h"
#include "game/stand_in_app.h"
#include "game/stand_in_frame.h"
#include "platform/ui/termination.h"

namespace {

AppEnvironment ProgramEnvironment() {
    AppEnvironment environment;
    if (const char* folder = std::getenv("WYD_PROGRAM_FOLDER"); folder && *folder) {
        environment.programFolder = folder;
        if (environment.programFolder.back() != '/') environment.programFolder += '/';
    }
    return environment;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string commandLine = JoinCommandLine(argc, argv);  // before Qt takes its options
    // The advert pane's browser: the link schemes are made known before the application
    // object, and it draws without the GPU, which every X server (Xvfb too) can show.
    RegisterLinkSchemes();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    std::vector<char*> args(argv, argv + argc);
    char webEngineArgs[] = "--webEngineArgs", noGpu[] = "--disable-gpu";
    args.insert(args.end(), {webEngineArgs, noGpu});
    int qtArgc = static_cast<int>(args.size());
    args.push_back(nullptr);
    QApplication qt(qtArgc, args.data());
    QApplication::setQuitOnLastWindowClosed(false);  // the frame's close sequence ends the program

    StandInGameApp app(ProgramEnvironment());
    app.SetCommandLine(commandLine);
    FrameworkUi ui(app);
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 1;
    }
    int code = 0;
    {
        StandInMainFrame frame(app, ui.CommDialog());
        // SIGTERM (the hall ending its games) closes the window as its close box would.
        const platform::TerminationRequests terminate([&frame] { frame.GetPort().Post(WM_CLOSE, 0, 0); });
        app.RegisterMainWindow(frame);
        frame.showMaximized();
        code = qt.exec();
        app.ForgetMainWindow();
    }
    const int exitCode = app.ExitInstance();
    return code == 0 ? exitCode : code;
}
