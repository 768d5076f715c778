// The main of the web view suite: one QApplication whose browser resolves every *.test host
// to 127.0.0.1 and draws without a GPU; as root the browser's sandbox cannot start, so it is
// switched off then (and only then).
#include <QApplication>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);

    std::vector<char*> args(argv, argv + argc);
    char webEngineArgs[] = "--webEngineArgs";  // what follows goes to the browser
    char noGpu[] = "--disable-gpu";
    char resolver[] = "--host-resolver-rules=MAP *.test 127.0.0.1";
    char noSandbox[] = "--no-sandbox";
    args.insert(args.end(), {webEngineArgs, noGpu, resolver});
    if (geteuid() == 0) args.push_back(noSandbox);
    int qtArgc = static_cast<int>(args.size());
    args.push_back(nullptr);

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(qtArgc, args.data());
    return RUN_ALL_TESTS();
}
