// The hall link: its frames as bytes, and two ends over a socket in a runtime folder of
// the test's own: posts, acked sends and copy-data, sends left unanswered, a peer of
// another user, frames too long, cut or unknown, and a hang-up.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/core/hall_link.h"
#include "support/runtime_folder.h"

namespace {

using platform::HallFrame;
using platform::HallFrameType;
using platform::HallLink;
using platform::HallListener;
using Bytes = std::vector<uint8_t>;

// Limit for waits that should succeed, so its length costs time only on failure. Waits meant to
// run out use 50 instead.
constexpr uint32_t kWaitMs = 5000;

// Pins the byte layout that both ends must share. A frame opens with a type byte, three zero bytes
// and a sequence number; numbers are 32 bits, low byte first, so 0x01020304 becomes 4, 3, 2, 1.
TEST(HallLinkFramesTest, FramesAsTheirBytes) {
    HallFrame send;
    send.type = HallFrameType::Send;
    send.sequence = 0x01020304;
    send.message = 0x9105;
    send.wParam = 7;
    send.lParam = 5;
    const Bytes sendBytes = {2, 0, 0, 0, 4, 3, 2, 1, 0x05, 0x91, 0, 0, 7, 0, 0, 0, 5, 0, 0, 0};
    EXPECT_EQ(platform::EncodeHallFrame(send), sendBytes);

    HallFrame copy;
    copy.type = HallFrameType::CopyData;
    copy.sequence = 9;
    copy.target = 11;
    copy.kind = 14;
    copy.sender = 12;
    copy.bytes = {0xAA, 0xBB};
    // Target, kind, sender and byte count follow the head, making 24 bytes before the data. The
    // count here is 2, for AA and BB.
    const Bytes copyBytes = {3, 0, 0, 0, 9, 0, 0, 0, 11, 0, 0, 0, 14, 0, 0, 0, 12, 0, 0, 0, 2, 0, 0, 0, 0xAA, 0xBB};
    EXPECT_EQ(platform::EncodeHallFrame(copy), copyBytes);
    const std::optional<HallFrame> decoded = platform::DecodeHallFrame(copyBytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->kind, 14u);
    EXPECT_EQ(decoded->bytes, copy.bytes);

    struct Broken {
        const char* name;
        Bytes bytes;
    } broken[] = {
        {"empty", {}},
        {"a head only", {1, 0, 0, 0, 1, 0, 0, 0}},
        {"a post one byte short", Bytes(sendBytes.begin(), sendBytes.end() - 1)},
        {"a post one byte long",
         [&] {
             Bytes b = sendBytes;
             b.push_back(0);
             return b;
         }()},
        {"a copy-data that is cut", Bytes(copyBytes.begin(), copyBytes.end() - 1)},
        {"a copy-data with bytes behind it",
         [&] {
             // The count still says 2 while three bytes follow; a length that disagrees with the
             // count is refused in either direction.
             Bytes b = copyBytes;
             b.push_back(0);
             return b;
         }()},
        {"an unknown type", {9, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"padding that is not zero", {4, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.name);
        EXPECT_FALSE(platform::DecodeHallFrame(b.bytes));
    }
}

// What one end got, for the test to wait on.
class Recorder : public platform::HallLinkHandler {
public:
    // Like the other callbacks, records under the lock and then notifies, so that a test blocked
    // in WaitFor checks its condition again.
    void OnPost(HallLink&, const platform::HallMessage& message) override {
        std::lock_guard guard(lock);
        posts.push_back(message.message);
        changed.notify_all();
    }
    std::optional<uint32_t> OnSend(HallLink&, const platform::HallMessage& message) override {
        std::lock_guard guard(lock);
        sends.push_back(message.message);
        changed.notify_all();
        // No value means no ack goes back, though the message has been recorded. The sender is
        // then left to its time-out.
        if (withhold) return std::nullopt;
        // The answer depends on the request, so a test can tell that it got the reply to its own
        // send: 41 comes back as 42.
        return message.wParam + 1;
    }
    std::optional<uint32_t> OnCopyData(HallLink&, platform::WindowId target, platform::HallCopyData&& data) override {
        std::lock_guard guard(lock);
        copies.push_back({target, data.kind, data.bytes});
        changed.notify_all();
        if (withhold) return std::nullopt;
        return 1;
    }
    void OnHangUp(HallLink&) override {
        std::lock_guard guard(lock);
        hungUp = true;
        changed.notify_all();
    }
    // The condition runs with the lock held. It may read the recorded vectors directly but must
    // not lock again, as the mutex is not recursive. The result is false if the condition still
    // fails after kWaitMs.
    bool WaitFor(const std::function<bool()>& done) {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, std::chrono::milliseconds(kWaitMs), done);
    }

    struct Copy {
        uint32_t target, kind;
        Bytes bytes;
    };
    std::mutex lock;
    std::condition_variable changed;
    std::vector<uint32_t> posts, sends;
    std::vector<Copy> copies;
    bool hungUp = false;
    // Atomic because tests switch it without taking the lock.
    std::atomic<bool> withhold{false};
};

class HallLinkTest : public ::testing::Test {
protected:
    // The members exist before this body runs, so the runtime folder is in place when the endpoint
    // is worked out. Tests assert the listener where they rely on it.
    HallLinkTest() { listener = HallListener::Listen(platform::HallEndpoint(7001), hall); }
    // The client's end, and the hall's end of the same link.
    HallLink* Connect() {
        client = HallLink::Connect(platform::HallEndpoint(7001), clientSide);
        // A finished connect does not mean that the hall has listed the link yet, hence the wait
        // before asking for it. The listener owns the returned link; callers must not delete it.
        if (!client || !listener->WaitForLinks(1, kWaitMs)) return nullptr;
        return listener->Links()[0];
    }

    // Member order matters: destruction runs backwards, so client and listener go before the
    // recorders they call and before the folder that holds their socket.
    testing_support::RuntimeFolder runtime;
    Recorder hall, clientSide;
    std::unique_ptr<HallListener> listener;
    std::unique_ptr<HallLink> client;
};

TEST_F(HallLinkTest, TheEndpointsLieInTheRuntimeFolder) {
    EXPECT_EQ(platform::HallEndpoint(7001), runtime.Path() + "GameHall-7001");
    EXPECT_EQ(platform::HallFrameEndpoint(), runtime.Path() + "GameHallFrame");
    // Without the variable a fallback folder is used, which must exist, belong to this user and be
    // closed to others.
    unsetenv("XDG_RUNTIME_DIR");
    const std::string folder = platform::HallEndpointFolder();
    ASSERT_FALSE(folder.empty());
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, ::geteuid());
}

TEST_F(HallLinkTest, PostsSendsAndCopyDataGoBothWays) {
    ASSERT_TRUE(listener);
    HallLink* hallEnd = Connect();
    ASSERT_TRUE(hallEnd);
    // Both ends live in this process, so the peer's id is our own.
    EXPECT_EQ(hallEnd->PeerPid(), ::getpid());
    EXPECT_TRUE(client->Post({0x9107, 1, 2}));
    EXPECT_EQ(client->Send({0x9105, 41, 5}, kWaitMs), 42u);  // the hall's answer
    EXPECT_EQ(client->SendCopyData(7001, 2, 9, Bytes{1, 2, 3}, kWaitMs), 1u);
    // A post returns without waiting for the handler, so its arrival has to be waited for before
    // the vectors are compared.
    EXPECT_TRUE(hall.WaitFor([&] { return !hall.posts.empty() && hall.copies.size() == 1; }));
    EXPECT_EQ(hall.posts, std::vector<uint32_t>{0x9107});
    EXPECT_EQ(hall.copies[0].bytes, (Bytes{1, 2, 3}));
    // The same call in the other direction, now with 320 bytes and the client's recorder giving
    // the ack.
    EXPECT_EQ(hallEnd->SendCopyData(33, 4, 0, Bytes(320, 7), kWaitMs), 1u);
    EXPECT_TRUE(clientSide.WaitFor([&] { return clientSide.copies.size() == 1; }));
    EXPECT_EQ(clientSide.copies[0].target, 33u);
    EXPECT_EQ(clientSide.copies[0].kind, 4u);
}

TEST_F(HallLinkTest, ASendLeftUnansweredTimesOut) {
    HallLink* hallEnd = Connect();
    ASSERT_TRUE(hallEnd);
    // The hall still receives both requests but gives no ack, so each call comes back empty after
    // its 50 ms.
    hall.withhold = true;
    EXPECT_FALSE(client->Send({0x9105, 1, 5}, 50));
    EXPECT_FALSE(client->SendCopyData(7001, 2, 0, Bytes{1}, 50));
    hall.withhold = false;
    EXPECT_EQ(client->Send({0x9105, 1, 5}, kWaitMs), 2u);  // a late ack of the first finds nobody
}

TEST_F(HallLinkTest, APeerOfAnotherUserIsRefusedAtBothEnds) {
    ASSERT_TRUE(listener);
    // The last argument lists the user ids accepted as peer. Our own id plus one leaves out this
    // process, so the client's end refuses the hall.
    EXPECT_FALSE(HallLink::Connect(platform::HallEndpoint(7001), clientSide, {::geteuid() + 1}));
    Recorder strict;
    const std::unique_ptr<HallListener> other =
        HallListener::Listen(platform::HallEndpoint(7002), strict, {::geteuid() + 1});
    const std::unique_ptr<HallLink> refused = HallLink::Connect(platform::HallEndpoint(7002), clientSide);
    ASSERT_TRUE(refused);  // the hall end decides after accepting
    // Refusal reaches the client as a hang-up, since its own connect had already succeeded.
    EXPECT_TRUE(clientSide.WaitFor([&] { return clientSide.hungUp; }));
    EXPECT_EQ(other->RefusedPeers(), 1);
    EXPECT_TRUE(other->Links().empty());
}

TEST_F(HallLinkTest, FramesTooLongCutOrUnknownAreDroppedAndTheLinkGoesOn) {
    HallLink* hallEnd = Connect();
    ASSERT_TRUE(hallEnd);
    HallFrame huge;
    huge.type = HallFrameType::CopyData;
    // One byte over the limit, the smallest payload that must be refused.
    huge.bytes.assign(platform::kMaxHallPayload + 1, 1);
    EXPECT_FALSE(client->SendCopyData(7001, 1, 0, huge.bytes, kWaitMs));  // not even sent
    // SendDatagram passes the bytes on without the size check that stopped SendCopyData, so this
    // frame tests the receiving end.
    EXPECT_TRUE(client->SendDatagram(platform::EncodeHallFrame(huge)));
    Bytes cut = platform::EncodeHallFrame(huge);
    // Keeps the 24 bytes of head and fields and 16 bytes of data, while the count still promises
    // the whole payload.
    cut.resize(40);
    EXPECT_TRUE(client->SendDatagram(cut));
    EXPECT_TRUE(client->SendDatagram(Bytes{7, 0, 0, 0, 1, 0, 0, 0}));
    // Sent last as a marker: once it arrives, the bad frames before it have been passed over, and
    // an empty copies list means they were dropped.
    EXPECT_TRUE(client->Post({0x9108, 0, 0}));
    EXPECT_TRUE(hall.WaitFor([&] { return !hall.posts.empty(); }));
    EXPECT_TRUE(hall.copies.empty());
    EXPECT_TRUE(client->IsConnected());
}

TEST_F(HallLinkTest, AHangUpIsSeenAtBothEndsAndEndsEveryWait) {
    HallLink* hallEnd = Connect();
    ASSERT_TRUE(hallEnd);
    // With acks withheld, an answer from the hall cannot be what ends the later send.
    hall.withhold = true;
    hallEnd->HangUp();
    EXPECT_TRUE(clientSide.WaitFor([&] { return clientSide.hungUp; }));
    EXPECT_FALSE(client->IsConnected());
    EXPECT_FALSE(client->Send({0x9105, 1, 5}, kWaitMs));  // at once, not after the time-out
    EXPECT_FALSE(client->Post({0x9107, 0, 0}));
    // The end that hung up gets the callback too, not just its peer.
    EXPECT_TRUE(hall.WaitFor([&] { return hall.hungUp; }));
}

TEST_F(HallLinkTest, CopyDataForAWindowReachesItsPortOrIsAckedWithZero) {
    HallLink* hallEnd = Connect();
    ASSERT_TRUE(hallEnd);
    // The plain base handler, not a Recorder: its own OnCopyData finds the window's port by the
    // target id and acks 1 on delivery, 0 when no such port is registered.
    platform::HallLinkHandler routing;  // the client's own handler
    const std::unique_ptr<HallLink> routed = HallLink::Connect(platform::HallEndpoint(7001), routing);
    ASSERT_TRUE(routed && listener->WaitForLinks(2, kWaitMs));
    // The second link in the list is the routed one; the first belongs to the fixture's client.
    HallLink* toRouted = listener->Links()[1];
    auto queue = std::make_shared<platform::MessageQueue>();
    // Copy-data messages carry a pointer to a heap record, so the queue needs a discard function
    // for those nobody takes.
    queue->SetDiscard(platform::DiscardCopyData);
    const platform::WindowId window = platform::RegisterWindowPort(queue);
    // The ack arrives before the queue is read below, so 1 means that the message was queued, not
    // that the window has handled it.
    EXPECT_EQ(toRouted->SendCopyData(window, 6, 7001, Bytes(16, 3), kWaitMs), 1u);
    platform::Message message;
    ASSERT_TRUE(queue->Wait(message, kWaitMs));
    ASSERT_EQ(message.id, platform::WM_COPYDATA);
    // Whoever takes the message owns the record behind lParam and must delete it; the unique_ptr
    // does so.
    const std::unique_ptr<platform::HallCopyData> record(reinterpret_cast<platform::HallCopyData*>(message.lParam));
    EXPECT_EQ(record->kind, 6u);
    EXPECT_EQ(record->sender, 7001u);
    EXPECT_EQ(record->bytes, Bytes(16, 3));
    platform::UnregisterWindowPort(window);
    EXPECT_EQ(toRouted->SendCopyData(window, 6, 7001, Bytes(16, 3), kWaitMs), 0u);  // the window is gone
}

}  // namespace
