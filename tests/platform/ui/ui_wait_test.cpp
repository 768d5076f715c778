// The UI thread's wait: one test per rule. The work runs on a worker and waits itself
// (bounded) for what the UI thread must or must not have done meanwhile; the checks of
// what comes after the wait run on the UI thread once it returned.
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/blocking_wait.h"
#include "platform/core/message_box.h"
#include "platform/ui/message_window.h"
#include "platform/ui/ui_services.h"
#include "platform/ui/ui_wait.h"

namespace {

using namespace std::chrono_literals;

// The worker's bounded wait for something the UI thread does.
bool WaitOnWorker(const std::function<bool()>& done) {
    // The limit turns a condition that never comes true into a failed check instead of a test that
    // hangs.
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
    return done();
}

class CountingWindow : public QObject, public platform::MessageWindow {
public:
    // QObject is the first base, so it is already built when it is handed to MessageWindow.
    CountingWindow() : platform::MessageWindow(static_cast<QObject&>(*this)) {}
    std::intptr_t OnMessage(uint32_t message, uintptr_t, intptr_t) override {
        received.push_back(message);
        if (onMessage) onMessage(message);
        // Raised last, after the record and the hook are done, so a worker that sees the new count
        // knows the message has been fully handled. The worker reads this atomic and leaves the
        // plain vector to the UI thread.
        handled = handled + 1;
        return 0;
    }
    std::vector<uint32_t> received;  // UI thread
    std::atomic<int> handled{0};
    std::function<void(uint32_t)> onMessage;
};

class Ticker : public QObject {
public:
    // A precise timer keeps to the millisecond, where a coarse one may drift by some percent.
    explicit Ticker(int periodMs) { startTimer(periodMs, Qt::PreciseTimer); }
    std::atomic<int> ticks{0};

protected:
    void timerEvent(QTimerEvent*) override { ticks = ticks + 1; }
};

class UiWaitTest : public ::testing::Test {
protected:
    UiWaitTest() {
        platform::InstallUiWait();
        platform::ExemptFromWaits(exempt);
    }
    // The blocking runner is global. It is cleared here while both windows still exist, since
    // members are destroyed after the destructor's body.
    ~UiWaitTest() override { platform::SetBlockingRunner(nullptr); }

    CountingWindow exempt;  // as the comm dialog is
    CountingWindow window;  // as the frame is
};

TEST_F(UiWaitTest, MessagesForOtherWindowsWaitAndThenComeInOrder) {
    platform::RunBlocking([&] {
        window.Port()->Post(1, 0, 0);
        window.Port()->Post(2, 0, 0);
        // Posted last on purpose: when 100 has been handled, the UI thread has already gone past 1
        // and 2 in the queue, so the zero below does not depend on timing.
        exempt.Port()->Post(100, 0, 0);
        EXPECT_TRUE(WaitOnWorker([&] { return exempt.handled == 1; }));
        EXPECT_EQ(window.handled, 0);  // the UI thread passed them over
    });
    // Posted after the wait, this must still come behind the two held messages.
    window.Port()->Post(3, 0, 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window.received, (std::vector<uint32_t>{1, 2, 3}));
}

TEST_F(UiWaitTest, ATimerThatFellDueFiresOnceAfterTheWait) {
    Ticker heldTicker(10);
    Ticker exemptTicker(10);
    platform::ExemptFromWaits(exemptTicker);
    platform::RunBlocking([&] {
        // Six ticks of 10 ms take about 60 ms, in which the held timer fell due several times too.
        EXPECT_TRUE(WaitOnWorker([&] { return exemptTicker.ticks >= 6; }));  // the held one fell due meanwhile
        EXPECT_EQ(heldTicker.ticks, 0);
    });
    QCoreApplication::sendPostedEvents(&heldTicker, QEvent::Timer);  // only what the wait held back
    // The missed periods are not made up one by one: they collapse into a single tick.
    EXPECT_EQ(heldTicker.ticks, 1);
}

TEST_F(UiWaitTest, PaintingGoesOnDuringTheWait) {
    class Painted : public QWidget {
    public:
        std::atomic<int> paints{0};

    protected:
        void paintEvent(QPaintEvent*) override { paints = paints + 1; }
    } widget;
    widget.resize(40, 40);
    widget.show();
    // Lets the paints caused by show() happen now, so that they are not counted as painting during
    // the wait.
    QCoreApplication::processEvents();
    const int before = widget.paints;
    // update() only schedules a paint, so the counter can rise only if the wait itself lets paint
    // events through.
    widget.update();
    platform::RunBlocking([&] { EXPECT_TRUE(WaitOnWorker([&] { return widget.paints > before; })); });
}

TEST_F(UiWaitTest, AClickDuringTheWaitIsTakenAfterIt) {
    QPushButton button("OK");
    button.resize(60, 24);
    button.show();
    QCoreApplication::processEvents();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    // The events are made on the UI thread because mapToGlobal asks the widget. They come from new
    // since postEvent takes ownership of them.
    auto* press = new QMouseEvent(QEvent::MouseButtonPress, QPointF(10, 10), button.mapToGlobal(QPointF(10, 10)),
                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    auto* release = new QMouseEvent(QEvent::MouseButtonRelease, QPointF(10, 10), button.mapToGlobal(QPointF(10, 10)),
                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // Starts at -1 so that work which never ran cannot pass for zero clicks.
    std::atomic<int> clicksInside{-1};
    platform::RunBlocking([&] {
        QCoreApplication::postEvent(&button, press);
        QCoreApplication::postEvent(&button, release);
        exempt.Port()->Post(100, 0, 0);  // behind the click in the queue
        EXPECT_TRUE(WaitOnWorker([&] { return exempt.handled == 1; }));
        // Read once message 100 has been handled. A click let through would have been delivered
        // before it and already be counted.
        clicksInside = clicks;
    });
    EXPECT_EQ(clicksInside, 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(clicks, 1);
}

// The outer work posts 1 to the held window and 100 to the exempt one. Handling 100 on the UI
// thread starts the inner wait, whose work posts 2, and then posts 101. Had the end of the inner
// wait released anything, 1 and 2 would have arrived ahead of 101, and window.handled would no
// longer be 0.
TEST_F(UiWaitTest, WaitsNestAndReleaseOnlyAtTheOutermostEnd) {
    int inner = 0;
    bool insideWait = false;
    exempt.onMessage = [&](uint32_t message) {
        // Message 101 must return here, or it would start another inner wait and post itself
        // again.
        if (message != 100) return;
        insideWait = platform::IsInUiWait();
        inner = platform::RunBlocking([&] {
            window.Port()->Post(2, 0, 0);
            return 7;
        });
        exempt.Port()->Post(101, 0, 0);  // behind anything the inner wait's end let go
    };
    const int outer = platform::RunBlocking([&] {
        window.Port()->Post(1, 0, 0);
        exempt.Port()->Post(100, 0, 0);
        // The count reaches 2 only when both 100, with its whole inner wait, and 101 are done.
        EXPECT_TRUE(WaitOnWorker([&] { return exempt.handled == 2; }));
        EXPECT_EQ(window.handled, 0);
        return 8;
    });
    EXPECT_EQ(inner, 7);
    EXPECT_EQ(outer, 8);
    EXPECT_TRUE(insideWait);
    EXPECT_FALSE(platform::IsInUiWait());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window.received, (std::vector<uint32_t>{1, 2}));
}

TEST_F(UiWaitTest, TheWorksExceptionAndAWorkerThreadsOwnWait) {
    // The exception thrown by the work must come out of RunBlocking in the caller. The return type
    // is written out because a lambda that only throws would return void.
    EXPECT_THROW(platform::RunBlocking([]() -> int { throw std::runtime_error("lost"); }), std::runtime_error);
    std::thread::id ranOn;
    std::thread other([&] { platform::RunBlocking([&] { ranOn = std::this_thread::get_id(); }); });
    // Taken before join(), after which the thread object no longer has an id.
    const std::thread::id otherId = other.get_id();
    other.join();
    EXPECT_EQ(ranOn, otherId);  // off the UI thread the work runs right there
}

TEST(UiServicesTest, TheBusyCursorShowsWhileAWaitCursorLivesAndNests) {
    platform::InstallUiServices();
    platform::SetMessageBoxHandler({});  // a test answers no box by showing it
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        platform::ScopedWaitCursor outer;
        {
            platform::ScopedWaitCursor inner;
            // An ASSERT, because the next line dereferences the cursor.
            ASSERT_NE(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // The inner object is gone but the outer one still lives, so the cursor has to stay.
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The runner and the cursor hooks are global, so both are taken out again for the tests that
    // follow.
    platform::SetBlockingRunner(nullptr);
    platform::SetWaitCursorHooks({});
}

}  // namespace
