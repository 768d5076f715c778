#include "support/xvfb_run.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

namespace testing_support {
namespace {

QString XvfbRun() { return QStandardPaths::findExecutable(QStringLiteral("xvfb-run")); }

}  // namespace

bool CanRunUnderXvfb() { return !XvfbRun().isEmpty(); }

std::string RunAgainUnderXvfb(const char* marker, const std::string& gtestFilter, int limitMs) {
    // xvfb-run -a can lose the race for a display number to another run starting at the same
    // moment; it then says so and a second try takes the next number.
    std::string output;
    for (int attempt = 0; attempt < 3; ++attempt) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QString::fromLatin1(marker), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.setChildProcessModifier([] { setsid(); });  // its own group, so a stop reaches Xvfb too
        child.start(XvfbRun(), {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1024x768x24"),
                                QCoreApplication::applicationFilePath(),
                                QString::fromStdString("--gtest_filter=" + gtestFilter)});
        if (!child.waitForStarted(10000)) {
            ADD_FAILURE() << child.errorString().toStdString();
            return {};
        }
        if (!child.waitForFinished(limitMs)) {
            ::kill(-static_cast<pid_t>(child.processId()), SIGKILL);
            child.waitForFinished(5000);
            ADD_FAILURE() << "the test under xvfb-run did not end within " << limitMs / 1000 << " s";
            return child.readAll().toStdString();
        }
        output = child.readAll().toStdString();
        if (output.find("Xvfb failed to start") != std::string::npos) continue;
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(child.exitCode(), 0) << output;
        EXPECT_EQ(output.find("[  SKIPPED ]"), std::string::npos) << output;
        return output;
    }
    ADD_FAILURE() << output;
    return output;
}

}  // namespace testing_support
