// The proxy socket against scripted proxies on loopback: what real proxy servers
// cannot be made to do.
#include "net/wyd_proxy_socket.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/core/message_queue.h"
#include "support/loopback_server.h"

namespace {

using testing_support::LoopbackServer;
using testing_support::ReadExactly;
using testing_support::WriteAll;

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// A name that no resolver looks up: its first label is too long to send.
const std::string kUnresolvable = std::string(64, 'n') + ".test";

struct Attempt {
    int result = -1;
    int error = -1;
    std::string tunnelled;  // what the target side said first through the tunnel
};

// Connects through the proxy on proxyPort to 127.0.0.1:targetPort (or a name),
// then reads what the tunnel holds.
Attempt ConnectThrough(int type, uint16_t proxyPort, const std::string& host, uint16_t targetPort,
                       const char* user = nullptr, const char* password = nullptr, int timeoutSeconds = 5,
                       size_t expectTunnelBytes = 0) {
    CBlockingProxySocket socket;
    Attempt a;
    a.result = socket.ConnectWithTimeout(host, targetPort, type, "127.0.0.1", proxyPort, user, password,
                                         timeoutSeconds);
    a.error = socket.GetLastError();
    if (a.result == 1 && expectTunnelBytes > 0) {
        platform::SocketHandle s = socket.Detach();
        platform::SetNonBlocking(s, false);
        a.tunnelled = ReadExactly(s, expectTunnelBytes, 2000);
        platform::CloseSocket(s);
    }
    return a;
}

TEST(ProxySocket, Socks4aSendsTheNameTheClientCannotResolve) {
    std::string seen;
    LoopbackServer proxy([&](platform::SocketHandle s) {
        seen = ReadExactly(s, 9 + kUnresolvable.size() + 1);
        // The grant, followed at once by the target's first bytes: they must stay
        // in the socket for whoever takes it over.
        WriteAll(s, Bytes({0, 90, 0, 0, 0, 0, 0, 0}) + "WELCOME");
    });
    const Attempt a = ConnectThrough(PROXY_SOCKS4A, proxy.Port(), kUnresolvable, 7000, nullptr, nullptr, 5, 7);
    EXPECT_EQ(a.result, 1);
    EXPECT_EQ(a.error, 0);
    EXPECT_EQ(seen, Bytes({4, 1, 0x1B, 0x58, 0, 0, 0, 1, 0}) + kUnresolvable + Bytes({0}));
    EXPECT_EQ(a.tunnelled, "WELCOME");
}

// The test is the proxy: it writes each piece of the replies only after the socket
// has read the one before, so every reply really arrives across reads.
TEST(ProxySocket, RepliesSplitAcrossReadsStillComplete) {
    uint16_t port = 0;
    const platform::SocketHandle listener = platform::ListenTcp(platform::kLoopbackAddress, 0, 1, &port);
    struct Watching final : CProxySocket {
        bool ready = false;
        void OnProxyReady() override { ready = true; }
    } socket;
    socket.SetProxy(PROXY_SOCKS5, "127.0.0.1", port, "bob", "pw");
    ASSERT_NE(socket.Connect("127.0.0.1", 80), 0);
    const platform::SocketHandle proxy = platform::AcceptConnection(listener, nullptr, nullptr);
    platform::CloseSocket(listener);
    platform::SetNoDelay(proxy);  // each piece goes at once
    socket.OnConnect(0);
    auto answer = [&](const std::string& piece) {
        ASSERT_TRUE(WriteAll(proxy, piece));
        platform::WaitItem readable{socket.GetSocket(), platform::kReadable, 0};
        ASSERT_EQ(platform::WaitForReadiness(&readable, 1, 2000), 1);
        socket.OnReceive();
    };
    EXPECT_EQ(ReadExactly(proxy, 4), Bytes({5, 2, 2, 0}));
    answer(Bytes({5}));
    answer(Bytes({2}));
    EXPECT_EQ(ReadExactly(proxy, 2 + 3 + 1 + 2), Bytes({1, 3}) + "bob" + Bytes({2}) + "pw");
    answer(Bytes({1, 0}));
    ReadExactly(proxy, 10);
    for (char c : Bytes({5, 0, 0, 3, 12}) + "proxy.local." + Bytes({0, 80})) {
        EXPECT_FALSE(socket.ready);
        answer(std::string(1, c));
    }
    EXPECT_TRUE(socket.ready);
    EXPECT_EQ(socket.GetLastError(), 0);
    platform::CloseSocket(proxy);
}

TEST(ProxySocket, HttpTunnelKeepsTheBytesBehindTheReply) {
    std::string request;
    LoopbackServer proxy([&](platform::SocketHandle s) {
        request = ReadExactly(s, std::string("CONNECT 127.0.0.1:443 HTTP/1.1\r\nHost: 127.0.0.1:443\r\n\r\n").size());
        WriteAll(s, "HTTP/1.0 200 Connection established\r\nProxy-agent: test\r\n\r\nHELLO");
    });
    const Attempt a = ConnectThrough(PROXY_HTTP, proxy.Port(), "127.0.0.1", 443, nullptr, nullptr, 5, 5);
    EXPECT_EQ(a.result, 1);
    EXPECT_EQ(request, "CONNECT 127.0.0.1:443 HTTP/1.1\r\nHost: 127.0.0.1:443\r\n\r\n");
    EXPECT_EQ(a.tunnelled, "HELLO");
}

TEST(ProxySocket, EveryErrorCodeComesBackAtOnce) {
    const uint16_t nobody = testing_support::UnusedPort();
    const struct {
        const char* what;
        int type;
        std::string reply;  // what the proxy answers to the first request
        const char* user;
        int error;
    } cases[] = {
        {"socks4 refused", PROXY_SOCKS4, Bytes({0, 91, 0, 0, 0, 0, 0, 0}), nullptr, PROXY_ERR_PROTOCOL},
        {"socks5 wrong version", PROXY_SOCKS5, Bytes({4, 0}), nullptr, PROXY_ERR_VERSION},
        {"socks5 no acceptable method", PROXY_SOCKS5, Bytes({5, 255}), nullptr, PROXY_ERR_METHOD},
        {"socks5 method not offered", PROXY_SOCKS5, Bytes({5, 1}), "bob", PROXY_ERR_METHOD},
        {"socks5 password refused", PROXY_SOCKS5, Bytes({5, 2, 1, 1}), "bob", PROXY_ERR_AUTH_FAILED},
        {"socks5 wants a user", PROXY_SOCKS5, Bytes({5, 2}), nullptr, PROXY_ERR_AUTH_REQUIRED},
        {"socks5 unknown address type", PROXY_SOCKS5, Bytes({5, 0, 5, 0, 0, 9, 0}), nullptr, PROXY_ERR_PROTOCOL},
        {"http refused", PROXY_HTTP, "HTTP/1.1 403 Forbidden\r\n\r\n", nullptr, PROXY_ERR_PROTOCOL},
        {"http garbage", PROXY_HTTP, "SSH-2.0-OpenSSH\r\n", nullptr, PROXY_ERR_PROTOCOL},
        {"proxy hangs up", PROXY_SOCKS5, "", nullptr, PROXY_ERR_PROTOCOL},
    };
    for (const auto& c : cases) {
        LoopbackServer proxy([&](platform::SocketHandle s) {
            char first[64];
            platform::ReceiveSome(s, first, sizeof first, nullptr);
            WriteAll(s, c.reply);
            if (c.reply.size() > 2 && c.type == PROXY_SOCKS5) {
                platform::ReceiveSome(s, first, sizeof first, nullptr);
            }
            // Open until the refused client hangs up, so it hears the reply, not an end.
            if (!c.reply.empty()) ReadExactly(s, 1, 5000);
        });
        const auto started = std::chrono::steady_clock::now();
        const Attempt a = ConnectThrough(c.type, proxy.Port(), "127.0.0.1", 80, c.user, "pw", 20);
        EXPECT_EQ(a.result, 0) << c.what;
        EXPECT_EQ(a.error, c.error) << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << c.what << " waited for the time-out";
    }

    EXPECT_EQ(ConnectThrough(PROXY_SOCKS5, nobody, "127.0.0.1", 80).error, PROXY_ERR_UNREACHABLE);
    EXPECT_EQ(ConnectThrough(PROXY_SOCKS4, nobody, kUnresolvable, 80).error, PROXY_ERR_UNRESOLVED);
    EXPECT_EQ(ConnectThrough(PROXY_HTTP, nobody, "bad host", 80).error, PROXY_ERR_PROTOCOL);
    EXPECT_EQ(ConnectThrough(7, nobody, "127.0.0.1", 80).result, 0);
}

TEST(ProxySocket, SilentProxyEndsAtTheDeadline) {
    LoopbackServer proxy([](platform::SocketHandle s) { ReadExactly(s, 1000, 3000); });
    const auto started = std::chrono::steady_clock::now();
    const Attempt a = ConnectThrough(PROXY_SOCKS5, proxy.Port(), "127.0.0.1", 80, nullptr, nullptr, 1);
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(a.result, 0);
    EXPECT_EQ(a.error, PROXY_ERR_PROTOCOL);
    EXPECT_GE(waited, std::chrono::milliseconds(900));
}

TEST(ProxySocket, AQuitRequestEndsTheWait) {
    platform::MessageQueue queue;
    // The quit comes once the proxy has the request, while the socket waits for the reply.
    LoopbackServer proxy([&](platform::SocketHandle s) {
        ReadExactly(s, 3);
        queue.Post(0x12, 0, 0);
        ReadExactly(s, 1000, 3000);
    });
    CBlockingProxySocket socket;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(socket.ConnectWithTimeout("127.0.0.1", 80, PROXY_SOCKS5, "127.0.0.1", proxy.Port(), nullptr, nullptr,
                                        20, queue.WakeFd()),
              0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(socket.GetSocket(), platform::kNoSocket);
}

TEST(ProxySocket, DirectConnectCompletesWithoutAProxy) {
    LoopbackServer target([](platform::SocketHandle s) { WriteAll(s, "HI"); });
    const Attempt a = ConnectThrough(PROXY_NONE, 0, "127.0.0.1", target.Port(), nullptr, nullptr, 5, 2);
    EXPECT_EQ(a.result, 1);
    EXPECT_EQ(a.tunnelled, "HI");
}

TEST(ProxySocket, HandshakeBytesAreNotOffered) {
    LoopbackServer proxy([](platform::SocketHandle s) { ReadExactly(s, 1000, 1000); });
    CProxySocket socket;
    socket.SetProxy(PROXY_SOCKS5, "127.0.0.1", proxy.Port());
    ASSERT_NE(socket.Connect("127.0.0.1", 80), 0);
    char buffer[4];
    int error = 0;
    EXPECT_EQ(socket.Receive(buffer, sizeof buffer, &error), -1);
    EXPECT_EQ(error, platform::kWouldBlock);
    EXPECT_EQ(socket.Send("x", 1, &error), -1);
    socket.Close();
}

}  // namespace
