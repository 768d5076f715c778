// The proxy socket through real proxy servers, each started here on a free loopback
// port from a configuration written for the test, tunnelling to a target on loopback.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "net/wyd_codec.h"
#include "net/wyd_proxy_socket.h"
#include "net/wyd_socket_client.h"
#include "platform/core/process.h"
#include "support/loopback_server.h"
#include "support/temp_dir.h"
#include "tools/test_peer/test_peer.h"

namespace {

using test_peer::kTestKey;
constexpr const char* kGreeting = kWydClientGreeting;
constexpr size_t kGreetingSize = sizeof kWydClientGreeting;

std::string FindProgram(const std::string& name) {
    for (const char* folder : {"/usr/sbin/", "/usr/bin/", "/sbin/"})
        if (platform::ProgramExists(folder + name)) return folder + name;
    return platform::ProgramExists(name) ? name : std::string();
}

// A port for a proxy, free a moment ago and below the range from which the kernel hands
// out the ports of bind(0) and of outgoing connections: no other test's server or
// connection can take it while the proxy starts, only another proxy by chance.
uint16_t ProxyPort() {
    int low = 32768;
    std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> low;
    static std::mt19937 random{std::random_device{}()};
    while (true) {
        const auto port = static_cast<uint16_t>(std::max(1024, low - 12000) + random() % 11000);
        const platform::SocketHandle probe = platform::ListenTcp(platform::kLoopbackAddress, port, 1, nullptr);
        if (probe == platform::kNoSocket) continue;
        platform::CloseSocket(probe);
        return port;
    }
}

// One proxy server program for the length of a test.
class ProxyServer {
public:
    // Starts the program with the arguments; "@CONF" stands for the written
    // configuration file and "@PORT" for the port it must listen on.
    bool Start(const std::string& name, const std::string& config, const std::vector<std::string>& arguments) {
        program_ = FindProgram(name);
        if (program_.empty()) {
            ADD_FAILURE() << name << " is not installed (scripts/setup installs it)";
            return false;
        }
        // A port another test took in the meantime makes the proxy give up: try anew.
        for (int attempt = 0; attempt < 5; ++attempt) {
            port_ = ProxyPort();
            if (!process_.Start(program_, Filled(arguments, Filled(name, config)), dir_.File(name + ".log"))) {
                ADD_FAILURE() << name << " could not be started";
                return false;
            }
            if (Listening()) return true;
            process_.Stop();
        }
        ADD_FAILURE() << name << " did not start listening:\n" << testing_support::ReadFile(dir_.File(name + ".log"));
        return false;
    }

    uint16_t Port() const { return port_; }

private:
    static void Replace(std::string& text, const std::string& from, const std::string& to) {
        for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
    }

    // Writes the configuration with the port filled in; answers its file.
    std::string Filled(const std::string& name, std::string config) const {
        Replace(config, "@PORT", std::to_string(port_));
        const std::string file = dir_.File(name + ".conf");
        testing_support::WriteFile(file, config);
        return file;
    }
    std::vector<std::string> Filled(std::vector<std::string> arguments, const std::string& configFile) const {
        for (std::string& a : arguments) {
            Replace(a, "@CONF", configFile);
            Replace(a, "@PORT", std::to_string(port_));
        }
        return arguments;
    }

    // Up to 5 s for the proxy to listen; false at once when it gave up.
    bool Listening() {
        for (int i = 0; i < 100 && process_.Running(); ++i) {
            platform::SocketHandle probe = platform::CreateTcpSocket();
            const bool up = platform::ConnectWithin(probe, platform::kLoopbackAddress, port_, 200, nullptr);
            platform::CloseSocket(probe);
            if (up) return process_.Running();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    testing_support::TempDir dir_;
    std::string program_;
    uint16_t port_ = 0;
    platform::ChildProcess process_;
};

bool RunningAsRoot() { return ::geteuid() == 0; }

// danted for SOCKS4 and SOCKS5 without authentication; connections to port 9 are
// refused by its rules.
std::string DantedConfig() {
    std::string config =
        "logoutput: stderr\n"
        "internal: 127.0.0.1 port = @PORT\n"
        "external: 127.0.0.1\n"
        "clientmethod: none\n"
        "socksmethod: none\n";
    if (RunningAsRoot()) config += "user.privileged: root\nuser.unprivileged: nobody\n";
    config +=
        "client pass {\n  from: 127.0.0.0/8 to: 0.0.0.0/0\n}\n"
        "socks block {\n  from: 0.0.0.0/0 to: 127.0.0.1/32 port = 9\n}\n"
        "socks pass {\n  from: 0.0.0.0/0 to: 0.0.0.0/0\n  protocol: tcp\n  command: connect\n}\n";
    return config;
}

std::string TinyproxyConfig(const std::string& extra) {
    std::string config = "Port @PORT\nListen 127.0.0.1\nTimeout 30\nLogLevel Error\nMaxClients 20\nAllow 127.0.0.1\n";
    if (RunningAsRoot()) config += "User nobody\nGroup nogroup\n";
    return config + extra;
}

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
    platform::MessageQueue deliveries;
    deliveries.SetDiscard(DiscardDelivery);
    CWydSocketClient connection(kTestKey, 128, WYD_CIPHER_AES, 0, 1, WYD_MAX_FRAGMENT);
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
    for (int type : {PROXY_SOCKS4, PROXY_SOCKS5}) {
        const Outcome ok = Tunnel(type, danted.Port(), target.Port());
        EXPECT_EQ(ok.result, 1) << type;
        EXPECT_EQ(ok.answer, kAnswer) << type;
        const Outcome blocked = Tunnel(type, danted.Port(), 9);
        EXPECT_EQ(blocked.result, 0) << type;
        EXPECT_EQ(blocked.error, PROXY_ERR_PROTOCOL) << type;
    }
}

TEST_F(RealProxies, MicrosocksChecksTheUserNameAndPassword) {
    ProxyServer microsocks;
    ASSERT_TRUE(microsocks.Start("microsocks", "", {"-i", "127.0.0.1", "-p", "@PORT", "-u", "alice", "-P", "s3cret"}));
    const Outcome ok = Tunnel(PROXY_SOCKS5, microsocks.Port(), target.Port(), "alice", "s3cret");
    EXPECT_EQ(ok.result, 1);
    EXPECT_EQ(ok.answer, kAnswer);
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
    EXPECT_EQ(Tunnel(PROXY_HTTP, guarded.Port(), target.Port(), "alice", "wrong").error, PROXY_ERR_PROTOCOL);
    EXPECT_EQ(Tunnel(PROXY_HTTP, guarded.Port(), target.Port()).error, PROXY_ERR_PROTOCOL);
}

TEST_F(RealProxies, TinyproxyRefusesPortsItDoesNotAllow) {
    ProxyServer tinyproxy;
    ASSERT_TRUE(tinyproxy.Start("tinyproxy", TinyproxyConfig("ConnectPort 443\n"), {"-d", "-c", "@CONF"}));
    const Outcome refused = Tunnel(PROXY_HTTP, tinyproxy.Port(), target.Port());
    EXPECT_EQ(refused.result, 0);
    EXPECT_EQ(refused.error, PROXY_ERR_PROTOCOL);
}

}  // namespace
