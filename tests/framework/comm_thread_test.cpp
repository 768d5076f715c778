// The comm thread: deliveries before the frame registers are freed, the rest reach the
// frame in order, status texts go to the dialog, sign answers to their requests, and a
// thread that does not end in time is left running with what it uses.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>

#include <unistd.h>

#include "framework/comm_thread.h"
#include "framework/hall_records.h"
#include "net/wyd_message.h"
#include "platform/core/hall_link.h"
#include "platform/core/window_ids.h"

namespace {

// The limit for each wait on the thread, so that a lost message fails the test and does not block
// it.
constexpr uint32_t kWaitMs = 5000;
// The thread and the test must use the same key, or the thread could not read the hall record made
// below.
constexpr HallKey kKey = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Posts a delivery that carries only a number, in the field that Id() reads back. Both parts are
// moved into PostDelivery, so nothing is left here to free.
void PostNumbered(platform::MessagePort& port, uint32_t number) {
    auto head = std::make_unique<WydDeliveryHead>();
    auto message = std::make_unique<WydMessage>();
    message->head[1] = number;
    PostDelivery(port, std::move(head), std::move(message));
}

// A window that is only a queue.
struct QueueWindow {
    // The queue is declared before the id, so it exists when it is registered. The discard
    // function frees the deliveries that nobody took out of the queue.
    QueueWindow() : id(platform::RegisterWindowPort(queue)) { queue->SetDiscard(DiscardCommMessage); }
    ~QueueWindow() { platform::UnregisterWindowPort(id); }
    std::shared_ptr<platform::MessageQueue> queue = std::make_shared<platform::MessageQueue>();
    platform::WindowId id;
};

TEST(CommThreadTest, DeliveriesBeforeTheFrameAreFreedAndTheRestComeInOrder) {
    CGameCommThread thread(std::make_shared<SignRequests>(), kKey, nullptr);
    ASSERT_TRUE(thread.Start());
    // No window is set yet, so these three must not turn up later: the first number the frame gets
    // has to be 100.
    for (uint32_t i = 1; i <= 3; ++i) PostNumbered(thread.Port(), i);  // nobody to take them
    QueueWindow frame;
    thread.Port().Post(WM_COMM_SETWINDOW, frame.id, 0);
    constexpr uint32_t kCount = 2000;
    for (uint32_t i = 100; i < 100 + kCount; ++i) {
        PostNumbered(thread.Port(), i);
        // Mixes in a status text at 300, 600 and so on up to 1800. There is no dialog, and the
        // unbroken run of numbers checked below shows that none of them reaches the frame.
        if (i % 300 == 0) thread.Port().Post(WM_COMM_STATUSTEXT, reinterpret_cast<uintptr_t>(new std::string("x")), 0);
    }
    for (uint32_t i = 100; i < 100 + kCount; ++i) {
        platform::Message message;
        ASSERT_TRUE(frame.queue->Wait(message, kWaitMs)) << i;
        // Takes over the two parts behind the message's raw pointers, so they are freed at the end
        // of each round.
        const WydDelivery delivery = AdoptDelivery(message);
        ASSERT_TRUE(delivery.message);
        ASSERT_EQ(delivery.message->Id(), i);
    }
    EXPECT_TRUE(thread.Stop());
}

TEST(CommThreadTest, StatusTextsGoToTheDialogAndQuittingHidesIt) {
    QueueWindow dialog;
    CGameCommThread thread(std::make_shared<SignRequests>(), kKey, dialog.queue);
    ASSERT_TRUE(thread.Start());
    thread.Port().Post(WM_COMM_STATUSTEXT, reinterpret_cast<uintptr_t>(new std::string("正在连接")), 3);
    platform::Message shown;
    ASSERT_TRUE(dialog.queue->Wait(shown, kWaitMs));
    // The thread passes the pointer on, and whoever takes it from the dialog's queue owns the
    // text.
    const std::unique_ptr<std::string> text(reinterpret_cast<std::string*>(shown.wParam));
    EXPECT_EQ(*text, "正在连接");
    EXPECT_EQ(shown.lParam, 3);
    EXPECT_TRUE(thread.Stop());
    platform::Message hidden;
    // Does not wait: the thread has ended once Stop returns true, so its last message must already
    // be in the queue.
    ASSERT_TRUE(dialog.queue->TryTake(hidden));
    EXPECT_EQ(hidden.id, WM_COMM_STATUSTEXT);
    EXPECT_EQ(hidden.wParam, 0u);
    EXPECT_FALSE(thread.Port().Post(WM_COMM_STATUSTEXT, 0, 0));  // the queue is closed
}

TEST(CommThreadTest, TheHallsSignAnswerReachesItsRequest) {
    const auto signs = std::make_shared<SignRequests>();
    CGameCommThread thread(signs, kKey, nullptr);
    ASSERT_TRUE(thread.Start());
    uint32_t token = 0;
    // Add files the request for user 1001 and hands back its token, which the reply carries
    // together with the user id.
    const std::shared_ptr<HallSignRequest> request = signs->Add(1001, token);
    HallSignReply reply{};
    reply.userId = 1001;
    std::strcpy(reply.answer, "abc");
    reply.token = token;
    // The same answer is posted under both kinds, the hook first, and the request is looked at
    // only after both.
    for (const uint32_t kind : {HALLDATA_HOOK, HALLDATA_SIGN_REPLY}) {
        auto record = std::make_unique<platform::HallCopyData>();
        record->kind = kind;
        record->bytes = EncryptHallData(BytesOf(reply), kKey);
        // The window takes the record over through the message, so the unique_ptr gives it up
        // here.
        ASSERT_TRUE(platform::PostToWindow(thread.DialogWindow(), platform::WM_COPYDATA, 0,
                                           reinterpret_cast<intptr_t>(record.release())));
    }
    ASSERT_TRUE(request->answered.Wait(kWaitMs));
    EXPECT_EQ(request->Answer(), "abc");
    EXPECT_TRUE(thread.Stop());
}

// A dialog whose port holds its poster until the test lets it go.
class StuckDialog : public platform::MessagePort {
public:
    bool Post(uint32_t, uintptr_t wParam, intptr_t) override {
        // A port owns the text posted to it. The hide at the quit brings a null pointer, for which
        // delete does nothing.
        delete reinterpret_cast<std::string*>(wParam);
        std::unique_lock guard(lock_);
        entered_ = true;
        changed_.notify_all();
        // Waiting gives up the lock, so the test can enter WaitUntilEntered and Release meanwhile.
        // released_ stays true, so a later post passes straight through.
        changed_.wait(guard, [this] { return released_; });
        // Counted only after the release, so Posts() is 0 for as long as the poster is held.
        ++posts_;
        return true;
    }
    void WaitUntilEntered() {
        std::unique_lock guard(lock_);
        changed_.wait(guard, [this] { return entered_; });
    }
    void Release() {
        std::lock_guard guard(lock_);
        released_ = true;
        changed_.notify_all();
    }
    int Posts() {
        std::lock_guard guard(lock_);
        return posts_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool entered_ = false, released_ = false;
    int posts_ = 0;
};

TEST(CommThreadTest, AThreadStillBusyAtTheStopIsLeftToEndWithWhatItUses) {
    const auto dialog = std::make_shared<StuckDialog>();
    auto thread = std::make_unique<CGameCommThread>(std::make_shared<SignRequests>(), kKey, dialog);
    ASSERT_TRUE(thread->Start());
    thread->Port().Post(WM_COMM_STATUSTEXT, reinterpret_cast<uintptr_t>(new std::string("busy")), 0);
    // From here the thread is known to be inside Post and cannot get out before Release, so the 50
    // ms stop below has to run out.
    dialog->WaitUntilEntered();
    PostNumbered(thread->Port(), 7);  // still queued when the thread is let go
    EXPECT_FALSE(thread->Stop(50));
    // The thread goes on with its port, its queue and the dialog after this, so it must hold them
    // itself and not through the owner.
    thread.reset();  // the owner is gone; the thread's state is not
    dialog->Release();
    // No object is left to join, so the test polls for up to about 5 seconds. The two posts are
    // the busy text and the hide.
    for (int i = 0; i < 5000 && dialog->Posts() < 2; ++i) usleep(1000);  // its hide at the quit
    EXPECT_EQ(dialog->Posts(), 2);
}

}  // namespace
