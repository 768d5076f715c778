// The proxy socket through real proxy servers, each started here on a free loopback
// port from a configuration written for the test, tunnelling to a target on loopback.
#include <gtest/gtest.h>

#include "net/wyd_codec.h"
#include "net/wyd_proxy_socket.h"
#include "net/wyd_socket_client.h"
#include "support/loopback_server.h"
#include "support/proxy_server.h"
#include "support/temp_dir.h"
#include "tools/test_peer/test_peer.h"

namespace {

using test_peer::kTestKey;
constexpr const char* kGreeting = kWydClientGreeting;
constexpr size_t kGreetingSize = sizeof kWydClientGreeting;

using testing_support::DantedConfig;
using testing_support::ProxyServer;
using testing_support::TinyproxyConfig;

// A failed connect leaves answer empty and error set from the socket. If the tunnel opens but
// attaching or the request fails, result is 1 and answer is still empty, so the tests of working
// tunnels check both fields.
struct Outcome {
    int result = 0;
    int error = 0;
    std::string answer;  // the game server's answer to a request sent through the tunnel
};

// Connects through the proxy to the game server stand-in, hands the tunnel to a
// connection and sends one request that wants a reply.
Outcome Tunnel(int type, uint16_t proxyPort, uint16_t targetPort, const char* user = nullptr,
               const char* password = nullptr) {
    CBlockingProxySocket socket;
    Outcome o;
    o.result = socket.ConnectWithTimeout("127.0.0.1", targetPort, type, "127.0.0.1", proxyPort, user, password, 10);
    o.error = socket.GetLastError();
    if (o.result != 1) return o;
    // The connection is given a pointer to this queue, so the queue is declared first and
    // destroyed after it.
    platform::MessageQueue deliveries;
    deliveries.SetDiscard(DiscardDelivery);
    // Key, key bits and cipher must match those of the target peer in the fixture, or neither side
    // could read the other's messages.
    CWydSocketClient connection(kTestKey, 128, WYD_CIPHER_AES, 0, 1, WYD_MAX_FRAGMENT);
    // Detach moves the tunnel's handle from the proxy socket to the connection. From here on the
    // exchange is the one used on a direct connection, with the same greeting.
    if (!connection.Attach(socket.Detach(), &deliveries, 0, kGreeting, kGreetingSize, 0)) return o;
    WydMessage request, response;
    request.head[1] = 77;
    request.data.assign(3000, 'q');
    WydDeliveryHead head;
    head.wantsReply = 1;
    int timedOut = 0;
    if (connection.SendAndWait(head, request, &response, &timedOut, 5000))
        o.answer.assign(response.data.begin(), response.data.end());
    return o;
}

// The game server stand-in answers every request with its data reversed and a "!".
class RealProxies : public ::testing::Test {
protected:
    void SetUp() override {
        // The data of a run of equal characters looks the same reversed, so for 3000 times "q" it
        // is the added "!" that tells this answer from a mere echo. The tests compare with that
        // text.
        target.SetResponder([](const test_peer::ReceivedMessage& r) {
            WydMessage answer;
            answer.data.assign(r.message.data.rbegin(), r.message.data.rend());
            answer.data.push_back('!');
            return std::optional<WydMessage>(answer);
        });
    }

    test_peer::TestPeer target{{kTestKey, 128, WYD_CIPHER_AES, true}};
    const std::string kAnswer = std::string(3000, 'q') + "!";
};

TEST_F(RealProxies, DantedCarriesSocks4AndSocks5AndRefusesWhatItsRulesBlock) {
    ProxyServer danted;
    ASSERT_TRUE(danted.Start("danted", DantedConfig(), {"-f", "@CONF", "-N", "1"}));
    // One danted process serves both protocol versions, with an allowed and a blocked tunnel for
    // each.
    for (int type : {PROXY_SOCKS4, PROXY_SOCKS5}) {
        const Outcome ok = Tunnel(type, danted.Port(), target.Port());
        EXPECT_EQ(ok.result, 1) << type;
        EXPECT_EQ(ok.answer, kAnswer) << type;
        // No server is started on port 9 here. The test looks at how the refusal comes back:
        // result 0 and PROXY_ERR_PROTOCOL, alike for SOCKS4 and SOCKS5.
        const Outcome blocked = Tunnel(type, danted.Port(), 9);
        EXPECT_EQ(blocked.result, 0) << type;
        EXPECT_EQ(blocked.error, PROXY_ERR_PROTOCOL) << type;
    }
}

TEST_F(RealProxies, MicrosocksChecksTheUserNameAndPassword) {
    ProxyServer microsocks;
    // The configuration text is empty, as microsocks takes its user name and password from the
    // arguments.
    ASSERT_TRUE(microsocks.Start("microsocks", "", {"-i", "127.0.0.1", "-p", "@PORT", "-u", "alice", "-P", "s3cret"}));
    const Outcome ok = Tunnel(PROXY_SOCKS5, microsocks.Port(), target.Port(), "alice", "s3cret");
    EXPECT_EQ(ok.result, 1);
    EXPECT_EQ(ok.answer, kAnswer);
    // SOCKS5 agrees on a method before any password is sent. A wrong password fails in the later
    // step, as PROXY_ERR_AUTH_FAILED, while a client without credentials has no method this server
    // accepts and stops earlier, with PROXY_ERR_METHOD.
    EXPECT_EQ(Tunnel(PROXY_SOCKS5, microsocks.Port(), target.Port(), "alice", "wrong").error, PROXY_ERR_AUTH_FAILED);
    EXPECT_EQ(Tunnel(PROXY_SOCKS5, microsocks.Port(), target.Port()).error, PROXY_ERR_METHOD);
}

TEST_F(RealProxies, TinyproxyConnectsWithAndWithoutBasicAuthentication) {
    ProxyServer open;
    ASSERT_TRUE(open.Start("tinyproxy", TinyproxyConfig(""), {"-d", "-c", "@CONF"}));
    const Outcome plain = Tunnel(PROXY_HTTP, open.Port(), target.Port());
    EXPECT_EQ(plain.result, 1);
    EXPECT_EQ(plain.answer, kAnswer);

    ProxyServer guarded;
    ASSERT_TRUE(guarded.Start("tinyproxy", TinyproxyConfig("BasicAuth alice s3cret\n"), {"-d", "-c", "@CONF"}));
    const Outcome ok = Tunnel(PROXY_HTTP, guarded.Port(), target.Port(), "alice", "s3cret");
    EXPECT_EQ(ok.result, 1);
    EXPECT_EQ(ok.answer, kAnswer);
    // Over HTTP a wrong password and a missing one both end as PROXY_ERR_PROTOCOL, where SOCKS5
    // tells the two apart.
    EXPECT_EQ(Tunnel(PROXY_HTTP, guarded.Port(), target.Port(), "alice", "wrong").error, PROXY_ERR_PROTOCOL);
    EXPECT_EQ(Tunnel(PROXY_HTTP, guarded.Port(), target.Port()).error, PROXY_ERR_PROTOCOL);
}

TEST_F(RealProxies, TinyproxyRefusesPortsItDoesNotAllow) {
    ProxyServer tinyproxy;
    // With a ConnectPort line tinyproxy allows CONNECT to the listed ports alone, so the target is
    // refused although it is listening.
    ASSERT_TRUE(tinyproxy.Start("tinyproxy", TinyproxyConfig("ConnectPort 443\n"), {"-d", "-c", "@CONF"}));
    const Outcome refused = Tunnel(PROXY_HTTP, tinyproxy.Port(), target.Port());
    EXPECT_EQ(refused.result, 0);
    EXPECT_EQ(refused.error, PROXY_ERR_PROTOCOL);
}

}  // namespace
