/*
 * Keeps the UI thread's event loop turning while blocking work runs on a worker thread.
 * RunWhileUiWaits opens a WaitScope, starts the worker and spins a local loop until the worker
 * queues its quit. Meanwhile an application-wide filter swallows and remembers events for objects
 * not exempted, and the end of the outermost scope posts them back. The depth counter and the
 * hold's lists have no lock, so they belong to the UI thread.
 */
#include "platform/ui/ui_wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QInputEvent>
#include <QPointer>
#include <QThread>
#include <QTimerEvent>

#include <algorithm>
#include <exception>
#include <memory>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/blocking_wait.h"
#include "platform/ui/message_window.h"

namespace platform {
namespace {

bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride: return true;
    default: return false;
    }
}

// What the outermost wait holds back, and the filter that holds it.
class WaitHold final : public QObject {
public:
    // The walk up the parents makes one exempted window cover its child objects too. A destroyed
    // exemption leaves a null QPointer, which matches nothing because o is never null inside the
    // loop.
    bool IsExempt(const QObject* receiver) const {
        for (const QObject* o = receiver; o; o = o->parent())
            for (const QPointer<QObject>& exempt : exempt_)
                if (exempt == o) return true;
        return false;
    }

    void Exempt(QObject& object) { exempt_.emplace_back(&object); }

    // Each list is swapped out before it is walked, so the next wait starts empty. Receivers
    // destroyed meanwhile read as null and are skipped.
    void Release() {
        // Each window's queue kept its messages in order; one port event takes them.
        for (const QPointer<QObject>& receiver : std::exchange(ports_, {}))
            if (receiver) QCoreApplication::postEvent(receiver, new QEvent(WindowPortEventType()));
        for (auto& [receiver, event] : std::exchange(input_, {}))
            if (receiver) QCoreApplication::postEvent(receiver, event.release());
        for (const auto& [receiver, timerId] : std::exchange(timers_, {}))
            if (receiver) QCoreApplication::postEvent(receiver, new QTimerEvent(timerId));
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        // Other types pass, including paints and the queued quit that ends the wait.
        const bool held = type == WindowPortEventType() || type == QEvent::Timer || IsInput(type);
        if (!held || receiver == this || IsExempt(receiver)) return false;
        if (type == WindowPortEventType()) {
            ports_.emplace_back(receiver);
        } else if (type == QEvent::Timer) {
            const int timerId = static_cast<QTimerEvent*>(event)->timerId();
            const auto key = std::make_pair(QPointer<QObject>(receiver), timerId);
            // A 100 ms timer in a one-second wait fires about ten times but leaves one entry, so
            // its handler does not run in a burst afterwards.
            if (std::find(timers_.begin(), timers_.end(), key) == timers_.end()) timers_.push_back(key);
        } else {
            // Qt destroys the event once it has been dispatched, so only a clone can outlast the
            // wait.
            input_.emplace_back(receiver, std::unique_ptr<QEvent>(event->clone()));
        }
        return true;
    }

private:
    std::vector<QPointer<QObject>> exempt_;
    std::vector<QPointer<QObject>> ports_;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> input_;
    std::vector<std::pair<QPointer<QObject>, int>> timers_;
};

WaitHold& Hold() {
    static WaitHold* hold = new WaitHold;  // lives as long as the program
    return *hold;
}

int depth = 0;  // UI thread only

// The filter is on from the outermost wait's start to its end, which releases the hold.
class WaitScope {
public:
    WaitScope() {
        if (depth++ == 0) QCoreApplication::instance()->installEventFilter(&Hold());
    }
    ~WaitScope() {
        if (--depth > 0) return;
        QCoreApplication::instance()->removeEventFilter(&Hold());
        Hold().Release();
    }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
};

void RunWhileUiWaits(const std::function<void()>& work) {
    if (!OnUiThread()) {
        work();
        return;
    }
    WaitScope scope;
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            // An exception leaving the thread function would end the program, so it is carried
            // over to the UI thread.
            failure = std::current_exception();
        }
        // Queued, so that a quit sent before exec has started waits in the UI thread's event queue
        // instead of being lost.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The worker refers to loop and failure on this stack, so it must have ended before they go;
    // the join also makes failure readable without a lock.
    worker.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

void InstallUiWait() { SetBlockingRunner(RunWhileUiWaits); }

void ExemptFromWaits(QObject& object) { Hold().Exempt(object); }

bool IsInUiWait() { return depth > 0; }

bool OnUiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

}  // namespace platform
