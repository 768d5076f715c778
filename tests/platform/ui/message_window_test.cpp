// Message windows: ids, posts from any thread in order, sends with their result, and a
// window that is gone refusing posts and freeing what was queued for it.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/ui/message_window.h"

namespace {

int freedBlocks = 0;
void FreeCounted(const platform::Message& message) {
    delete reinterpret_cast<int*>(message.wParam);
    ++freedBlocks;
}

class TestWindow : public QObject, public platform::MessageWindow {
public:
    TestWindow() : platform::MessageWindow(static_cast<QObject&>(*this), FreeCounted) {}
    std::intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t) override {
        received.push_back(message);
        delete reinterpret_cast<int*>(wParam);
        return message + 1;
    }
    std::vector<uint32_t> received;
};

// Lets the UI thread take what is posted, for at most five seconds.
void ProcessUntil(const std::function<bool()>& done) {
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(MessageWindowTest, IdsAreNeverZeroAndNeverTheSame) {
    TestWindow a, b;
    EXPECT_NE(a.Id(), platform::kNoWindow);
    EXPECT_NE(a.Id(), b.Id());
    EXPECT_EQ(platform::FindWindowPort(a.Id()), a.Port());
}

TEST(MessageWindowTest, PostsFromAnyThreadArriveInOrder) {
    TestWindow window;
    const std::shared_ptr<platform::MessagePort> port = window.Port();
    std::thread poster([&] {
        for (uint32_t i = 1; i <= 1000; ++i) port->Post(i, 0, 0);
        const platform::Message batch[] = {{1001, 0, 0}, {1002, 0, 0}};
        port->PostMany(batch, 2);
    });
    poster.join();
    ProcessUntil([&] { return window.received.size() == 1002; });
    ASSERT_EQ(window.received.size(), 1002u);
    for (uint32_t i = 0; i < 1002; ++i) ASSERT_EQ(window.received[i], i + 1);
}

TEST(MessageWindowTest, ASendIsHandledAtOnceWithItsResult) {
    TestWindow window;
    EXPECT_EQ(platform::SendWindowMessage(static_cast<QObject&>(window), 41, 0, 0), 42);
    EXPECT_EQ(window.received, std::vector<uint32_t>{41});
    QObject plain;  // takes no window messages: the deleter frees the block
    freedBlocks = 0;
    platform::SendWindowMessage(plain, 1, reinterpret_cast<uintptr_t>(new int(5)), 0, FreeCounted);
    EXPECT_EQ(freedBlocks, 1);
}

TEST(MessageWindowTest, AWindowThatIsGoneRefusesPostsAndFreesWhatWasQueued) {
    auto window = std::make_unique<TestWindow>();
    const std::shared_ptr<platform::MessagePort> port = window->Port();
    const platform::WindowId id = window->Id();
    freedBlocks = 0;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(port->Post(7, reinterpret_cast<uintptr_t>(new int(i)), 0));
    window.reset();
    EXPECT_EQ(freedBlocks, 3);
    EXPECT_FALSE(port->Post(7, 0, 0));
    EXPECT_EQ(platform::FindWindowPort(id), nullptr);
    EXPECT_FALSE(platform::PostToWindow(id, 7, 0, 0));
    QCoreApplication::processEvents();  // nothing left on its way to the window
}

}  // namespace
