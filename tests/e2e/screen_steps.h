#pragma once
// What the tests of the program on a real X screen share: each starts itself again under
// xvfb-run, and there grabs the whole screen, waits until it shows what the test waits
// for and drives the program with xdotool.
#include <QGuiApplication>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <string>

#include "support/xvfb_run.h"

namespace e2e {

// True in the child under xvfb-run (the marker is set), where the running test does its
// part on the screen. Elsewhere the test runs itself in such a child, at most limitMs, or
// skips without xvfb-run or xdotool; then false.
inline bool OnTheScreen(const char* marker, int limitMs) {
    if (qEnvironmentVariableIsSet(marker)) return true;
    const char* missing = nullptr;
    if (!testing_support::CanRunUnderXvfb()) missing = "xvfb-run is not installed: no real screen to run the program on";
    else if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        missing = "xdotool is not installed: nothing to drive the program with (scripts/setup installs it)";
    if (missing) {
        [missing] { GTEST_SKIP() << missing; }();
        return false;
    }
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    std::cout << testing_support::RunAgainUnderXvfb(marker, std::string(test.test_suite_name()) + "." + test.name(),
                                                    limitMs);
    return false;
}

inline QImage GrabScreen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

// Grabs the screen until the picture is what the test waits for, at most limitMs.
inline bool WaitForScreen(const std::function<bool(const QImage&)>& shows, QImage* shot, int limitMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (std::chrono::steady_clock::now() < until) {
        *shot = GrabScreen();
        if (shows(*shot)) return true;
        QTest::qWait(50);  // another program paints the screen
    }
    return false;
}

inline bool Xdotool(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// The pointer to that point of the screen, then clicks of a button (1 left, 3 right).
inline bool ClickAt(const QPoint& at, int button = 1, int clicks = 1) {
    return Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--repeat",
                    QString::number(clicks), QString::number(button)});
}

}  // namespace e2e
