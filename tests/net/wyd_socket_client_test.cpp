// The connection end to end on loopback, against the test peer.
#include "net/wyd_socket_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "net/wyd_codec.h"
#include "net/wyd_le.h"
#include "tools/test_peer/test_peer.h"

namespace {

using test_peer::SendOptions;
using test_peer::TestPeer;

using test_peer::kTestKey;
constexpr const char* kGreeting = kWydClientGreeting;
// sizeof is taken on kWydClientGreeting, because on kGreeting it would give the size of a pointer.
constexpr size_t kGreetingSize = sizeof kWydClientGreeting;

// The fixed head fields all differ, so comparing whole heads shows a field that was lost or
// swapped on the way. id is the value that Id() returns on the other side.
WydMessage Message(uint32_t id, const std::string& text) {
    WydMessage m;
    m.head = {7, id, 0x11, 0x22, 0x33, 0x44};
    m.data.assign(text.begin(), text.end());
    return m;
}

std::string Text(const WydMessage& m) { return std::string(m.data.begin(), m.data.end()); }

WydDeliveryHead WantsReply(bool wants) {
    WydDeliveryHead head;
    head.wantsReply = wants ? 1 : 0;
    return head;
}

// The client is declared last and so is destroyed first, while the queue it posts to and the peer
// it talks to still exist. Keep that order when adding members.
class Connection : public ::testing::Test {
protected:
    // This runs before the test body, so the discard function is in place before a connection can
    // post its first delivery.
    void SetUp() override { deliveries.SetDiscard(DiscardDelivery); }

    // Both ends must agree before a test goes on: Connect has returned 1 and the peer has seen its
    // client. Without the second wait a test could send from a peer that has no client yet. May be
    // called again after Close.
    bool Open(int mode = 0) {
        return client.Connect("127.0.0.1", peer.Port(), 5, &deliveries, mode, kGreeting, kGreetingSize, 2000) == 1 &&
               peer.WaitForClient(5000);
    }

    // On timeout the result is empty, with a null head and message, so callers check one of them
    // first. Short timeouts are used to show that nothing more arrives.
    WydDelivery NextDelivery(int timeoutMs = 3000) {
        platform::Message m;
        if (!deliveries.Wait(m, static_cast<uint32_t>(timeoutMs))) return {};
        return AdoptDelivery(m);
    }

    // The next delivery must be this connection event, and no second one follows.
    void ExpectOneEvent(uint32_t event, const char* what) {
        WydDelivery d = NextDelivery();
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(d.head) << what << ": nothing delivered";
        EXPECT_TRUE(d.IsEvent()) << what;
        EXPECT_EQ(d.message->Id(), event) << what;
        // Close sets the client's serial back to 0, so this comparison works only while the client
        // has not been closed.
        EXPECT_EQ(d.head->serial, client.GetSerial()) << what;
        EXPECT_FALSE(NextDelivery(150).head) << what << ": reported twice";
    }

    // Key, key length and cipher match those of the client below, or neither side could read the
    // other. The last argument is true where the client sends a greeting and false in the
    // waiting-mode test, where it sends none.
    TestPeer peer{{kTestKey, 128, WYD_CIPHER_AES, true}};
    platform::MessageQueue deliveries;
    CWydSocketClient client{kTestKey, 128, WYD_CIPHER_AES, 0, 1, WYD_MAX_FRAGMENT};
};

TEST_F(Connection, GreetsThenAnswersRequestsOfOneAndThreeFragments) {
    peer.SetResponder([](const test_peer::ReceivedMessage& r) {
        const size_t size = Text(r.message.data.empty() ? WydMessage{} : r.message) == "big" ? 9000 : 10;
        return std::optional<WydMessage>(Message(0, std::string(size, 'r')));
    });
    ASSERT_TRUE(Open());
    EXPECT_EQ(peer.Greeting(), std::string(kGreeting, kGreetingSize));
    EXPECT_TRUE(client.IsConnected());
    // Guards the premise of the test: if the fragment limit grew so that 9000 bytes fitted in
    // fewer packets, the "big" case would no longer cover three fragments.
    ASSERT_EQ(peer.BuildPackets(WYD_PACKET_RESPONSE, 1, Message(0, std::string(9000, 'r')), {}).size(), 3u);

    for (const char* what : {"small", "big"}) {
        WydMessage response;
        // Starts at -1, so the 0 expected below proves that the call wrote it.
        int timedOut = -1;
        ASSERT_EQ(client.SendAndWait(WantsReply(true), Message(40, what), &response, &timedOut, 3000), 1) << what;
        EXPECT_EQ(timedOut, 0);
        EXPECT_EQ(response.data.size(), std::string(what) == "big" ? 9000u : 10u);
        // The answer's own id is 0 and still reaches the request with id 40: requests and answers
        // are paired by the packet's message id, not by the id in the head.
        EXPECT_EQ(response.head, (WydMessageHead{7, 0, 0x11, 0x22, 0x33, 0x44}));
        const auto request = peer.WaitForRequest(1000);
        ASSERT_TRUE(request);
        EXPECT_EQ(Text(request->message), what);
        EXPECT_EQ(request->message.Id(), 40u);
    }
}

TEST_F(Connection, RequestWithoutReplyReturnsOnceSent) {
    ASSERT_TRUE(Open());
    // Filled beforehand, so that any write to the response by a request that wants no reply would
    // show.
    WydMessage untouched = Message(99, "keep");
    int timedOut = -1;
    EXPECT_EQ(client.SendAndWait(WantsReply(false), Message(5, "go"), &untouched, &timedOut, 10000), 1);
    EXPECT_EQ(timedOut, 0);
    EXPECT_EQ(Text(untouched), "keep");
    const auto request = peer.WaitForRequest(2000);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->wantsReply, 0u);
}

TEST_F(Connection, ALateResponseNeverAnswersTheNextRequest) {
    ASSERT_TRUE(Open());
    WydMessage response;
    int timedOut = 0;
    // No responder is set yet, so the peer stays silent and the wait runs out after 200 ms.
    EXPECT_EQ(client.SendAndWait(WantsReply(true), Message(1, "first"), &response, &timedOut, 200), 0);
    EXPECT_EQ(timedOut, 1);
    // This is the packet's message id, which differs for each request, while Id() is 1 for all
    // four requests here.
    const uint32_t firstId = peer.WaitForRequest(1000)->messageId;

    // The first request's answer comes while the second waits: it is older and ignored.
    peer.SetResponder([&](const test_peer::ReceivedMessage&) {
        // Sent from inside the responder, so "stale" goes out before the returned "fresh" and
        // meets the second request while it waits.
        peer.SendResponse(firstId, Message(0, "stale"));
        return std::optional<WydMessage>(Message(0, "fresh"));
    });
    ASSERT_EQ(client.SendAndWait(WantsReply(true), Message(1, "second"), &response, &timedOut, 3000), 1);
    EXPECT_EQ(Text(response), "fresh");

    // An answer that comes before the next request is sent is taken, but not for it.
    peer.SetResponder(nullptr);
    EXPECT_EQ(client.SendAndWait(WantsReply(true), Message(1, "third"), &response, &timedOut, 200), 0);
    // The peer keeps requests in order until they are taken. Only the first was taken so far, so
    // the second must be removed before the third can be read.
    peer.WaitForRequest(1000);  // the second request
    const uint32_t thirdId = peer.WaitForRequest(1000)->messageId;
    peer.SendResponse(thirdId, Message(0, "late"));
    // The socket thread reads in order: once this notification is delivered, the late
    // answer has been taken.
    peer.SendNotification(Message(9, "marker"));
    ASSERT_TRUE(NextDelivery().message);
    peer.SetResponder([](const test_peer::ReceivedMessage&) { return std::optional<WydMessage>(Message(0, "own")); });
    ASSERT_EQ(client.SendAndWait(WantsReply(true), Message(1, "fourth"), &response, &timedOut, 3000), 1);
    EXPECT_EQ(Text(response), "own");
    // An answer with an older id is dropped in silence. One with a newer id is an error, as the
    // scripted faults below show.
    EXPECT_FALSE(NextDelivery(100).head) << "no framing error for any of this";
}

TEST_F(Connection, ClosingEndsAWaitingRequestAtOnce) {
    ASSERT_TRUE(Open());
    // Written by the sender thread and read only after join, which makes plain ints enough.
    int result = -1, timedOut = -1;
    const auto started = std::chrono::steady_clock::now();
    std::thread sender([&] {
        WydMessage response;
        result = client.SendAndWait(WantsReply(true), Message(1, "wait"), &response, &timedOut, 20000);
    });
    // Once the peer has the request, the sender is past sending, so Close meets it at or near its
    // wait.
    peer.WaitForRequest(2000);
    client.Close();
    sender.join();
    EXPECT_EQ(result, 0);
    // timedOut is also 1 when Close ends the wait, so it does not prove that the time ran out. The
    // 5-second bound against a 20-second timeout shows the early end.
    EXPECT_EQ(timedOut, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(client.GetSocket(), platform::kNoSocket);
    EXPECT_EQ(client.GetSerial(), 0u);
    EXPECT_EQ(client.SendAndWait(WantsReply(false), Message(1, "x"), nullptr, &timedOut, 10), 0);
}

TEST_F(Connection, NotificationsOfOneAndSeveralFragmentsAlsoWhileAResponseIsAwaited) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(peer.SendNotification(Message(1, "one")));  // id 1 is a message, not "closed"
    ASSERT_TRUE(peer.SendNotification(Message(2, std::string(12000, 'n'))));
    // The sizes are those of "one" and of the 12000-byte text, in the order they were sent.
    for (size_t size : {3u, 12000u}) {
        WydDelivery d = NextDelivery();
        ASSERT_TRUE(d.head);
        EXPECT_FALSE(d.IsEvent());
        EXPECT_EQ(d.message->data.size(), size);
        EXPECT_EQ(d.head->serial, client.GetSerial());
        EXPECT_EQ(d.head->wantsReply, 0u);
    }
    peer.SetResponder([&](const test_peer::ReceivedMessage&) {
        // Sent before the answer is returned, so its fragments arrive while the client waits. They
        // must go to the queue and neither end the wait nor mix with the response.
        peer.SendNotification(Message(300, std::string(5000, 'w')));
        return std::optional<WydMessage>(Message(0, "answer"));
    });
    WydMessage response;
    int timedOut = 0;
    ASSERT_EQ(client.SendAndWait(WantsReply(true), Message(1, "q"), &response, &timedOut, 3000), 1);
    EXPECT_EQ(Text(response), "answer");
    WydDelivery during = NextDelivery();
    ASSERT_TRUE(during.message);
    EXPECT_EQ(during.message->Id(), 300u);
    EXPECT_EQ(during.message->data.size(), 5000u);
}

// TCP keeps no write boundaries, so the client must build packets from whatever pieces a read
// returns. Single bytes split even the length field; whole packets per write are the easy case to
// compare with.
TEST_F(Connection, ByteByByteAndPacketByPacketGiveTheSameMessages) {
    ASSERT_TRUE(Open());
    SendOptions byteByByte, packetPerWrite;
    byteByByte.oneByteWrites = true;
    packetPerWrite.packetPerWrite = true;
    for (SendOptions options : {byteByByte, packetPerWrite}) {
        // options is a copy made by the loop, so both variants get the same limit here.
        options.maxFragment = 1000;
        const size_t sizes[] = {10, 1500, 2500};  // one, two and three fragments
        // All three are sent before one is read, so the client has to find where each message ends
        // in a continuous stream. Each has its own letter and size to show any mixing.
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(peer.SendNotification(Message(10 + i, std::string(sizes[i], 'a' + i)), options));
        for (int i = 0; i < 3; ++i) {
            WydDelivery d = NextDelivery();
            ASSERT_TRUE(d.message) << "one byte at a time: " << options.oneByteWrites;
            EXPECT_EQ(d.message->Id(), 10u + i);
            EXPECT_EQ(Text(*d.message), std::string(sizes[i], 'a' + i));
        }
    }
}

// The client was built with AES on and no compression, yet must accept both messages: how to
// decode comes from the flags in the received layers, not from the client's own settings.
TEST_F(Connection, StoredAndCompressedLayersBothDecode) {
    ASSERT_TRUE(Open());
    SendOptions zlib;
    zlib.compressFlags = WYD_COMPRESS_ZLIB;
    SendOptions stored;
    stored.cipherFlags = 0;
    ASSERT_TRUE(peer.SendNotification(Message(1, std::string(3000, 'z')), zlib));
    ASSERT_TRUE(peer.SendNotification(Message(2, "plain"), stored));
    EXPECT_EQ(Text(*NextDelivery().message), std::string(3000, 'z'));
    EXPECT_EQ(Text(*NextDelivery().message), "plain");
}

TEST_F(Connection, OutOfOrderNotificationFragmentsAreDroppedAndLaterOnesDelivered) {
    ASSERT_TRUE(Open());
    SendOptions wrongSecond;
    wrongSecond.maxFragment = 1000;
    // The 1500 bytes make two fragments, and the second travels under message id 777, so it cannot
    // complete the message begun by the first.
    wrongSecond.fragmentIds = {{2, 777}};
    ASSERT_TRUE(peer.SendNotification(Message(1, std::string(1500, 'x')), wrongSecond));
    // A first fragment that arrives while another message is unfinished starts anew.
    SendOptions firstOnly;
    firstOnly.maxFragment = 1000;
    firstOnly.dropFragments = {2};
    ASSERT_TRUE(peer.SendNotification(Message(2, std::string(1500, 'y')), firstOnly));
    ASSERT_TRUE(peer.SendNotification(Message(3, "after")));
    WydDelivery d = NextDelivery();
    ASSERT_TRUE(d.message);
    EXPECT_EQ(Text(*d.message), "after");
    // A broken notification is given up without an event, whereas a gap in a response ends the
    // connection with an error.
    EXPECT_FALSE(NextDelivery(150).head);
}

TEST_F(Connection, RepeatedResponseFragmentIsIgnored) {
    ASSERT_TRUE(Open());
    SendOptions repeat;
    repeat.maxFragment = 1000;
    // The 2500 bytes make three fragments. Appending the repeated second one would give 3500
    // bytes, which the exact comparison below would catch.
    repeat.repeatFragments = {2};
    peer.SetResponder([&](const test_peer::ReceivedMessage& r) {
        peer.SendResponse(r.messageId, Message(0, std::string(2500, 'p')), repeat);
        return std::nullopt;
    });
    WydMessage response;
    int timedOut = 0;
    ASSERT_EQ(client.SendAndWait(WantsReply(true), Message(1, "q"), &response, &timedOut, 3000), 1);
    EXPECT_EQ(Text(response), std::string(2500, 'p'));
    EXPECT_FALSE(NextDelivery(150).head);
}

// Bytes that break the protocol: each gives one error event, the sender's wait ends,
// and nothing crashes.
TEST_F(Connection, EveryScriptedFaultGivesTheErrorEvent) {
    // Only the length is meant to be wrong; 64 zero bytes follow it. For 56 there is more than
    // enough data, so the length itself must be refused. For the too large lengths the rest never
    // comes, so the client must refuse at once instead of waiting for it. 0x80000000 would be
    // negative as a signed 32-bit number.
    auto packetWithLength = [](uint32_t length) {
        std::string bytes(4, '\0');
        StoreLe32(reinterpret_cast<uint8_t*>(bytes.data()), length);
        return bytes + std::string(64, '\0');
    };
    const struct {
        const char* what;
        std::function<void(TestPeer&, uint32_t requestId)> fault;
    } cases[] = {
        {"bad CRC", [](TestPeer& p, uint32_t) { SendOptions o; o.badCrc = true; p.SendNotification(Message(1, "x"), o); }},
        {"length 0", [&](TestPeer& p, uint32_t) { p.SendBytes(packetWithLength(0)); }},
        {"length 0x80000000", [&](TestPeer& p, uint32_t) { p.SendBytes(packetWithLength(0x80000000u)); }},
        {"length below a packet", [&](TestPeer& p, uint32_t) { p.SendBytes(packetWithLength(56)); }},
        {"length above a fragment", [&](TestPeer& p, uint32_t) { p.SendBytes(packetWithLength(WYD_MAX_FRAGMENT + 57)); }},
        {"payload size disagrees", [](TestPeer& p, uint32_t) {
             // One byte of text fits in one packet, so element 0 is the whole message. The bit is
             // flipped after building, which leaves the packet's length as it was and makes the
             // two sizes disagree.
             std::string bytes = p.BuildPackets(WYD_PACKET_REQUEST, 9, Message(1, "x"), {})[0];
             bytes[kWydPacketPayloadSizeOffset] ^= 1;
             p.SendBytes(bytes);
         }},
        {"unknown packet type", [](TestPeer& p, uint32_t) { p.SendBytes(p.BuildPackets(3, 9, Message(1, "x"), {})[0]); }},
        {"message id 0", [](TestPeer& p, uint32_t) { p.SendBytes(p.BuildPackets(WYD_PACKET_REQUEST, 0, Message(1, "x"), {})[0]); }},
        {"response nobody awaits", [](TestPeer& p, uint32_t) { p.SendResponse(5, Message(0, "x")); }},
        {"response gap", [](TestPeer& p, uint32_t id) {
             // Fragments 1 and 3 of three arrive, so the gap shows when the third comes.
             SendOptions o; o.maxFragment = 1000; o.dropFragments = {2};
             p.SendResponse(id, Message(0, std::string(2500, 'g')), o);
         }},
        {"response of a newer id", [](TestPeer& p, uint32_t id) { p.SendResponse(id + 1, Message(0, "x")); }},
        {"reset by the peer", [](TestPeer& p, uint32_t) { p.CloseClient(true); }},
    };
    // Each fault ends its connection, so every case gets its own peer, queue and client.
    for (const auto& c : cases) {
        TestPeer faulty({kTestKey, 128, WYD_CIPHER_AES, true});
        platform::MessageQueue queue;
        queue.SetDiscard(DiscardDelivery);
        CWydSocketClient victim(kTestKey, 128, WYD_CIPHER_AES, 0, 1, WYD_MAX_FRAGMENT);
        ASSERT_EQ(victim.Connect("127.0.0.1", faulty.Port(), 5, &queue, 0, kGreeting, kGreetingSize, 0), 1);
        ASSERT_TRUE(faulty.WaitForClient(3000));
        // The fault is triggered by the request itself, so it strikes while the sender waits, and
        // the response cases can use the real message id.
        faulty.SetResponder([&](const test_peer::ReceivedMessage& r) {
            c.fault(faulty, r.messageId);
            return std::nullopt;
        });
        WydMessage response;
        int timedOut = 0;
        const auto started = std::chrono::steady_clock::now();
        // The timeout is 10 seconds and the bound below 5, so a pass means that the fault ended
        // the wait. timedOut is 1 all the same.
        EXPECT_EQ(victim.SendAndWait(WantsReply(true), Message(1, "q"), &response, &timedOut, 10000), 0) << c.what;
        EXPECT_EQ(timedOut, 1) << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << c.what;
        platform::Message m;
        ASSERT_TRUE(queue.Wait(m, 3000)) << c.what;
        WydDelivery d = AdoptDelivery(m);
        EXPECT_TRUE(d.IsEvent()) << c.what;
        EXPECT_EQ(d.message->Id(), WYD_EVENT_ERROR) << c.what;
        EXPECT_FALSE(queue.Wait(m, 100)) << c.what << ": reported twice";
        victim.Close();
    }
}

TEST_F(Connection, EndOfStreamGivesTheClosedEventAndSendsFailQuietly) {
    ASSERT_TRUE(Open());
    peer.CloseClient(false);
    // An orderly close gives the closed event, a reset the error event. Waiting for it first makes
    // sure that the client knows of the end before it sends again.
    ExpectOneEvent(WYD_EVENT_CLOSED, "end of stream");
    int timedOut = -1;
    EXPECT_EQ(client.SendAndWait(WantsReply(true), Message(1, "x"), nullptr, &timedOut, 500), 0);
    // Nothing was sent, so nothing was waited for: the call fails with timedOut 0, unlike a wait
    // that is cut off, which gives 1.
    EXPECT_EQ(timedOut, 0);
}

TEST_F(Connection, EveryConnectionGetsANewSerial) {
    ASSERT_TRUE(Open());
    const uint32_t first = client.GetSerial();
    // 0 is what GetSerial returns after Close, so a live connection must have another value.
    EXPECT_GT(first, 0u);
    client.Close();
    ASSERT_TRUE(Open());
    const uint32_t second = client.GetSerial();
    EXPECT_GT(second, first);
    peer.SendNotification(Message(8, "n"));
    // The delivery carries the serial of its connection, which lets the owner tell messages of an
    // earlier connection from those of the current one.
    EXPECT_EQ(NextDelivery().head->serial, second);
}

TEST_F(Connection, WaitingModeTakesThePeersFirstDataAsItsHello) {
    TestPeer speaker({kTestKey, 128, WYD_CIPHER_AES, false});
    // In mode 1 Connect blocks until the peer speaks, so the peer has to send from another thread.
    std::thread hello([&] {
        if (speaker.WaitForClient(3000)) speaker.SendBytes("any first bytes at all");
    });
    EXPECT_EQ(client.Connect("127.0.0.1", speaker.Port(), 5, &deliveries, 1, nullptr, 0, 3000), 1);
    hello.join();
    // The hello must be consumed whole. Read as a packet, its first four bytes "any " would be the
    // length 0x20796E61, far above the limit, and would end the connection.
    speaker.SendNotification(Message(4, "then messages"));
    WydDelivery d = NextDelivery();
    ASSERT_TRUE(d.message);
    EXPECT_EQ(Text(*d.message), "then messages");

    TestPeer silent({kTestKey, 128, WYD_CIPHER_AES, false});
    CWydSocketClient waiting(kTestKey, 128, WYD_CIPHER_AES, 0, 1, WYD_MAX_FRAGMENT);
    // The result 0 means here that no hello came within 200 ms, not that there is no connection. A
    // refused connection, as in the next test, also gives 0 but leaves no socket.
    EXPECT_EQ(waiting.Connect("127.0.0.1", silent.Port(), 5, &deliveries, 1, nullptr, 0, 200), 0);
    EXPECT_TRUE(waiting.IsConnected()) << "a silent peer leaves the connection running";
}

TEST_F(Connection, ConnectFailsCleanlyWhenNobodyListens) {
    CWydSocketClient lonely(kTestKey, 128, WYD_CIPHER_AES, 0, 1, WYD_MAX_FRAGMENT);
    lonely.Close();  // harmless before any start
    uint16_t port = 0;
    // Port 0 lets the system pick a free port. Closing the listener at once leaves a number on
    // which nobody listens.
    platform::CloseSocket(platform::ListenTcp(platform::kLoopbackAddress, 0, 1, &port));
    EXPECT_EQ(lonely.Connect("127.0.0.1", port, 2, &deliveries, 0, kGreeting, kGreetingSize, 0), 0);
    EXPECT_EQ(lonely.GetSocket(), platform::kNoSocket);
    EXPECT_FALSE(lonely.IsConnected());
}

TEST_F(Connection, TwoSendersNeverInterleaveTheirPackets) {
    ASSERT_TRUE(Open());
    constexpr int kEach = 40;
    // Each message takes three packets, which gives the other thread a chance to cut in between
    // unless the client holds a message's packets together.
    auto send = [&](char fill) {
        for (int i = 0; i < kEach; ++i)
            client.SendAndWait(WantsReply(false), Message(1, std::string(9000, fill)), nullptr, nullptr, 0);
    };
    std::thread a(send, 'a'), b(send, 'b');
    a.join();
    b.join();
    int received = 0;
    // Interleaved fragments would drop messages and mix the letters.
    while (auto r = peer.WaitForRequest(2000)) {
        EXPECT_TRUE(Text(r->message) == std::string(9000, 'a') || Text(r->message) == std::string(9000, 'b'));
        // Stops at 80 messages. If some are lost, the 2-second wait ends the loop instead and the
        // count below fails.
        if (++received == 2 * kEach) break;
    }
    EXPECT_EQ(received, 2 * kEach);
}

// The peer resets the connection while a sender floods it with messages of three
// packets: whichever thread meets the reset first, the owner hears of it once, as an
// error, from the socket thread.
TEST_F(Connection, AResetDuringAFloodOfSendsIsReportedOnceAsAnError) {
    const WydMessage big = Message(1, std::string(9000, 'f'));
    // Which thread meets the reset first depends on timing, so one run proves little; many runs
    // make both orders likely.
    for (int run = 0; run < 200; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(Open());
        std::atomic<bool> flooding{true};
        std::thread sender([&] {
            // Ends by the flag or by the first failed send, whichever comes first.
            while (flooding && client.SendAndWait(WantsReply(false), big, nullptr, nullptr, 0) == 1) {
            }
        });
        // One complete message has arrived, so the reset falls into the running flood.
        ASSERT_TRUE(peer.WaitForRequest(2000));
        peer.CloseClient(true);
        WydDelivery d = NextDelivery(3000);
        flooding = false;
        // Joined before the ASSERT below: leaving the test with a joinable std::thread would end
        // the whole program.
        sender.join();
        ASSERT_TRUE(d.head) << "nothing reported";
        EXPECT_TRUE(d.IsEvent());
        EXPECT_EQ(d.message->Id(), WYD_EVENT_ERROR);
        EXPECT_FALSE(NextDelivery(20).head) << "reported twice";
        client.Close();
        // Empties the peer's list of requests. One left over would satisfy the next run's wait
        // before its own flood had begun.
        while (peer.WaitForRequest(0)) {
        }
    }
}

}  // namespace
