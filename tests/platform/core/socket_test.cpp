/*
 * Exercises IPv4 text handling, TCP calls and waits for readiness over real loopback connections.
 * Most socket tests build a LoopbackPair, whose constructor listens, connects and accepts in that
 * order and whose destructor closes all three handles. Such a test first asserts that the pair is
 * connected, then plays both ends from one thread, adding a second thread only where a wait or a
 * watch must be changed from outside.
 */
#include "platform/core/socket.h"
#include "platform/core/wait_set.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using namespace platform;

// A name no resolver can look up: its first label is longer than 63 characters,
// so it is refused before any query leaves the machine.
const std::string kUnresolvable = std::string(64, 'a') + ".test";

TEST(Resolve, DottedTextAnyAndNames) {
    EXPECT_EQ(ResolveIpv4("127.0.0.1"), kLoopbackAddress);
    EXPECT_EQ(ResolveIpv4(""), 0u);
    EXPECT_EQ(ResolveIpv4("localhost"), kLoopbackAddress);
    EXPECT_FALSE(ResolveIpv4(kUnresolvable));
    EXPECT_EQ(FormatIpv4(kLoopbackAddress), "127.0.0.1");
    uint32_t a;
    // 300 does not fit in one byte of an address, so the text is refused.
    EXPECT_FALSE(ParseDottedIpv4("300.1.1.1", a));
}

struct LoopbackPair {
    LoopbackPair() {
        // Port 0 lets the system pick a free port, which is written to port. The connect below
        // needs that number, so listening has to come first.
        listener = ListenTcp(kLoopbackAddress, 0, 4, &port);
        client = CreateTcpSocket();
        int error = -1;
        connected = ConnectWithin(client, kLoopbackAddress, port, 2000, &error);
        // The system completes a loopback connect from the listen queue, so one thread can connect
        // first and accept afterwards.
        server = AcceptConnection(listener, nullptr, nullptr);
    }
    ~LoopbackPair() {
        CloseSocket(client);
        CloseSocket(server);
        CloseSocket(listener);
    }
    SocketHandle listener = kNoSocket, client = kNoSocket, server = kNoSocket;
    uint16_t port = 0;
    bool connected = false;
};

TEST(Socket, ConnectsSendsAndReceivesOnLoopback) {
    LoopbackPair pair;
    ASSERT_TRUE(pair.connected);
    ASSERT_NE(pair.server, kNoSocket);
    EXPECT_TRUE(IsSocketConnected(pair.client));
    uint32_t address;
    uint16_t port;
    ASSERT_TRUE(PeerEndpoint(pair.client, address, port));
    EXPECT_EQ(port, pair.port);

    int error = -1;
    EXPECT_EQ(SendSome(pair.client, "hello", 5, &error), 5);
    char buffer[16];
    EXPECT_EQ(ReceiveSome(pair.server, buffer, sizeof buffer, &error), 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");

    // The five bytes are already read, so a blocking receive would hang here. In non-blocking mode
    // it returns -1 with kWouldBlock instead.
    ASSERT_TRUE(SetNonBlocking(pair.server, true));
    EXPECT_EQ(ReceiveSome(pair.server, buffer, sizeof buffer, &error), -1);
    EXPECT_EQ(error, kWouldBlock);
}

TEST(Socket, RefusedConnectFailsWithItsError) {
    uint16_t port = 0;
    SocketHandle listener = ListenTcp(kLoopbackAddress, 0, 1, &port);
    CloseSocket(listener);  // nobody listens on that port any more
    SocketHandle s = CreateTcpSocket();
    int error = 0;
    EXPECT_FALSE(ConnectWithin(s, kLoopbackAddress, port, 2000, &error));
    EXPECT_NE(error, 0);
    EXPECT_FALSE(IsSocketConnected(s));
    CloseSocket(s);
}

TEST(Socket, SendingToAClosedPeerFailsWithoutKillingTheProcess) {
    LoopbackPair pair;
    ASSERT_TRUE(pair.connected);
    CloseSocket(pair.server);
    // Clearing the handle keeps the destructor from closing the same number twice, when it might
    // already belong to another socket.
    pair.server = kNoSocket;
    int error = 0;
    char big[65536] = {};
    ssize_t n = 0;
    // The first sends may still succeed, because the peer's reset comes back only after data has
    // reached it. The loop therefore repeats up to 50 times and stops at the first negative
    // result.
    for (int i = 0; i < 50 && n >= 0; ++i) n = SendSome(pair.client, big, sizeof big, &error);
    EXPECT_EQ(n, -1);
    EXPECT_NE(error, 0);
}

TEST(Socket, WaitSeesDataHangupAndShutdown) {
    LoopbackPair pair;
    ASSERT_TRUE(pair.connected);
    WaitItem item{pair.server, kReadable, 0};
    // A timeout of 0 polls without blocking, and nothing has been sent yet.
    EXPECT_EQ(WaitForReadiness(&item, 1, 0), 0);
    SendSome(pair.client, "x", 1, nullptr);
    EXPECT_EQ(WaitForReadiness(&item, 1, 1000), 1);
    EXPECT_TRUE(item.got & kReadable);

    // A thread waiting on a socket wakes when another thread shuts it down.
    char c;
    // This takes the "x" off the socket. Left there, it would wake the waiter below, which would
    // read 1 byte instead of the 0 that marks the end of the stream.
    ReceiveSome(pair.server, &c, 1, nullptr);
    std::thread waiter([&] {
        WaitItem w{pair.server, kReadable, 0};
        EXPECT_EQ(WaitForReadiness(&w, 1, 5000), 1);
        EXPECT_EQ(ReceiveSome(pair.server, &c, 1, nullptr), 0);
    });
    ShutdownSocket(pair.server);
    waiter.join();
}

// A descriptor whose watch is off does not end the wait however much it holds; switched
// on again, the bytes that came meanwhile are there at once.
TEST(WaitSet, AWatchSwitchedOffAndOnFromAnotherThread) {
    LoopbackPair pair;
    ASSERT_TRUE(pair.connected);
    WaitSet waits;
    ASSERT_TRUE(waits.Add(pair.client));
    int ready[2];
    EXPECT_EQ(waits.Wait(ready, 2, 0), 0);
    ASSERT_TRUE(waits.Watch(pair.client, false));
    ASSERT_EQ(SendSome(pair.server, "x", 1, nullptr), 1);
    // One byte is waiting, yet the call runs out its 50 ms and reports nothing.
    EXPECT_EQ(waits.Wait(ready, 2, 50), 0);
    std::thread other([&] { waits.Watch(pair.client, true); });
    other.join();
    ASSERT_EQ(waits.Wait(ready, 2, 2000), 1);
    EXPECT_EQ(ready[0], pair.client);
    EXPECT_FALSE(waits.Watch(pair.server, true)) << "only what was added can be watched";
}

}  // namespace
