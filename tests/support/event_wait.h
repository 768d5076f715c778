#pragma once
// Runs the event loop until a condition holds, at most the given time. The loop never
// sleeps: the browser's own work runs on this thread too.
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace testing_support {

inline bool RunEventsUntil(const std::function<bool()>& done, int ms) {
    if (done()) return true;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    check.start(5);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

}  // namespace testing_support
