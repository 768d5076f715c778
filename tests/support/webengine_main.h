#pragma once
// The main of a web view suite: one QApplication whose browser resolves every *.test host
// to 127.0.0.1 and draws without a GPU; as root the browser's sandbox cannot start, so it
// is switched off then (and only then).
#include <QApplication>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace testing_support {

inline int RunWebEngineSuites(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);

    std::vector<char*> args(argv, argv + argc);
    static char webEngineArgs[] = "--webEngineArgs";  // what follows goes to the browser
    static char noGpu[] = "--disable-gpu";
    static char resolver[] = "--host-resolver-rules=MAP *.test 127.0.0.1";
    static char noSandbox[] = "--no-sandbox";
    args.insert(args.end(), {webEngineArgs, noGpu, resolver});
    if (geteuid() == 0) args.push_back(noSandbox);
    int qtArgc = static_cast<int>(args.size());
    args.push_back(nullptr);

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(qtArgc, args.data());
    return RUN_ALL_TESTS();
}

}  // namespace testing_support
