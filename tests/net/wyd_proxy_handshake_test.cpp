#include "net/wyd_proxy_handshake.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Progress = ProxyHandshake::Progress;

constexpr uint32_t kAddress = 0x0401A8C0;  // 192.168.1.4 in network byte order, never contacted

ProxyRequestSettings Settings(int type, const std::string& name, uint32_t address, uint16_t port) {
    ProxyRequestSettings s;
    s.type = type;
    s.targetName = name;
    s.targetAddress = address;
    s.targetPort = port;
    return s;
}

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// Feeds a reply the way a careful reader does: never more than the handshake asks for.
Progress FeedAll(ProxyHandshake& h, const std::string& reply) {
    Progress p = Progress::Waiting;
    size_t at = 0;
    while (at < reply.size() && p == Progress::Waiting) {
        const size_t n = std::min(h.BytesWanted(), reply.size() - at);
        if (n == 0) break;
        p = h.Feed(reinterpret_cast<const uint8_t*>(reply.data() + at), n);
        at += n;
    }
    return p;
}

TEST(ProxyRequests, FirstRequestOfEveryType) {
    const struct {
        const char* what;
        ProxyRequestSettings settings;
        std::string request;
    } cases[] = {
        {"socks4 address", Settings(PROXY_SOCKS4, "gs.example", kAddress, 0x1F90),
         Bytes({4, 1, 0x1F, 0x90, 192, 168, 1, 4, 0})},
        {"socks4a name", Settings(PROXY_SOCKS4A, "gs.example", 0, 8080),
         Bytes({4, 1, 0x1F, 0x90, 0, 0, 0, 1, 0}) + "gs.example" + Bytes({0})},
        {"socks5 no auth", Settings(PROXY_SOCKS5, "gs.example", 0, 8080), Bytes({5, 1, 0})},
        {"http", Settings(PROXY_HTTP, "gs.example", kAddress, 8080),
         "CONNECT gs.example:8080 HTTP/1.1\r\nHost: gs.example:8080\r\n\r\n"},
        {"http address only", Settings(PROXY_HTTP, "", kAddress, 80),
         "CONNECT 192.168.1.4:80 HTTP/1.1\r\nHost: 192.168.1.4:80\r\n\r\n"},
    };
    for (const auto& c : cases) {
        ProxyHandshake h;
        ASSERT_TRUE(h.Begin(c.settings)) << c.what;
        EXPECT_EQ(h.TakeRequest(), c.request) << c.what;
        EXPECT_EQ(h.TakeRequest(), "") << c.what;
        EXPECT_EQ(h.Step(), 1);
    }
}

TEST(ProxyRequests, HttpCredentialsGoOnlyToTheProxy) {
    ProxyRequestSettings s = Settings(PROXY_HTTP, "gs.example", 0, 443);
    s.authenticate = true;
    s.user = "Aladdin";
    s.password = "open sesame";
    ProxyHandshake h;
    ASSERT_TRUE(h.Begin(s));
    EXPECT_EQ(h.TakeRequest(),
              "CONNECT gs.example:443 HTTP/1.1\r\nHost: gs.example:443\r\n"
              "Proxy-Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n\r\n");
}

TEST(ProxyRequests, RefusesWhatCannotGoOnTheWire) {
    const std::string longText(256, 'u');
    ProxyRequestSettings cases[] = {
        Settings(PROXY_HTTP, "gs.example\r\nX-Evil: 1", 0, 80),
        Settings(PROXY_HTTP, "gs example", 0, 80),
        Settings(PROXY_SOCKS5, longText, 0, 80),
        Settings(PROXY_SOCKS4A, "", 0, 80),  // neither a name nor an address
        Settings(99, "gs.example", 0, 80),
    };
    cases[2].targetName = longText;
    ProxyRequestSettings longUser = Settings(PROXY_SOCKS5, "gs.example", 0, 80);
    longUser.authenticate = true;
    longUser.user = longText;
    ProxyRequestSettings longPassword = longUser;
    longPassword.user = "u";
    longPassword.password = longText;
    for (const auto& s : {cases[0], cases[1], cases[2], cases[3], cases[4], longUser, longPassword}) {
        ProxyHandshake h;
        EXPECT_FALSE(h.Begin(s)) << s.targetName.substr(0, 20);
        EXPECT_EQ(h.Error(), PROXY_ERR_PROTOCOL);
        EXPECT_EQ(h.TakeRequest(), "");
    }
    ProxyRequestSettings longest = Settings(PROXY_SOCKS5, std::string(255, 'h'), 0, 80);
    EXPECT_TRUE(ProxySettingsAreSendable(longest));
}

TEST(Socks4Replies, GrantedOrRefused) {
    ProxyHandshake ok;
    ok.Begin(Settings(PROXY_SOCKS4, "", kAddress, 80));
    EXPECT_EQ(ok.BytesWanted(), 8u);
    EXPECT_EQ(FeedAll(ok, Bytes({0, 90, 0, 0, 0, 0, 0, 0})), Progress::Done);
    EXPECT_FALSE(ok.Running());

    for (const std::string& reply : {Bytes({0, 91, 0, 0, 0, 0, 0, 0}), Bytes({4, 90, 0, 0, 0, 0, 0, 0})}) {
        ProxyHandshake h;
        h.Begin(Settings(PROXY_SOCKS4A, "gs.example", 0, 80));
        EXPECT_EQ(FeedAll(h, reply), Progress::Failed);
        EXPECT_EQ(h.Error(), PROXY_ERR_PROTOCOL);
    }
}

TEST(Socks5Replies, MethodChoiceAndTheirErrors) {
    const struct {
        std::string methodReply;
        bool authenticate;
        std::string user;
        int error;
    } cases[] = {
        {Bytes({4, 0}), false, "", PROXY_ERR_VERSION},
        {Bytes({5, 255}), false, "", PROXY_ERR_METHOD},
        {Bytes({5, 1}), true, "u", PROXY_ERR_METHOD},
        {Bytes({5, 2}), false, "", PROXY_ERR_AUTH_REQUIRED},
        // Authentication on but no user name: only "none" is offered, so a proxy
        // that still wants a user name and password cannot be satisfied.
        {Bytes({5, 2}), true, "", PROXY_ERR_AUTH_REQUIRED},
    };
    for (const auto& c : cases) {
        ProxyRequestSettings s = Settings(PROXY_SOCKS5, "gs.example", 0, 80);
        s.authenticate = c.authenticate;
        s.user = c.user;
        ProxyHandshake h;
        ASSERT_TRUE(h.Begin(s));
        EXPECT_EQ(h.TakeRequest(), c.user.empty() ? Bytes({5, 1, 0}) : Bytes({5, 2, 2, 0}));
        EXPECT_EQ(FeedAll(h, c.methodReply), Progress::Failed);
        EXPECT_EQ(h.Error(), c.error);
    }
}

TEST(Socks5Replies, UserPasswordThenConnectByName) {
    ProxyRequestSettings s = Settings(PROXY_SOCKS5, "game.example.net", 0, 0x1F90);
    s.authenticate = true;
    s.user = "bob";
    s.password = "pw";
    ProxyHandshake h;
    ASSERT_TRUE(h.Begin(s));
    h.TakeRequest();
    EXPECT_EQ(FeedAll(h, Bytes({5, 2})), Progress::Waiting);
    EXPECT_EQ(h.TakeRequest(), Bytes({1, 3}) + "bob" + Bytes({2}) + "pw");
    EXPECT_EQ(FeedAll(h, Bytes({1, 0})), Progress::Waiting);
    EXPECT_EQ(h.TakeRequest(), Bytes({5, 1, 0, 3, 16}) + "game.example.net" + Bytes({0x1F, 0x90}));
    // A reply naming a 12-character host is 19 bytes long.
    const std::string reply = Bytes({5, 0, 0, 3, 12}) + "proxy.local." + Bytes({0x12, 0x34});
    ASSERT_EQ(reply.size(), 19u);
    EXPECT_EQ(h.BytesWanted(), 5u);
    EXPECT_EQ(FeedAll(h, reply), Progress::Done);
}

TEST(Socks5Replies, RefusedPasswordAndEveryConnectReplyShape) {
    ProxyRequestSettings s = Settings(PROXY_SOCKS5, "", kAddress, 80);
    s.authenticate = true;
    s.user = "bob";
    ProxyHandshake refused;
    refused.Begin(s);
    FeedAll(refused, Bytes({5, 2}));
    EXPECT_EQ(FeedAll(refused, Bytes({1, 1})), Progress::Failed);
    EXPECT_EQ(refused.Error(), PROXY_ERR_AUTH_FAILED);

    const struct {
        std::string reply;
        Progress expected;
    } replies[] = {
        {Bytes({5, 0, 0, 1, 127, 0, 0, 1, 0, 80}), Progress::Done},
        {Bytes({5, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 80}), Progress::Done},  // IPv6
        {Bytes({5, 0, 0, 9, 0, 0, 0, 0, 0, 0}), Progress::Failed},  // unknown address type
        {Bytes({5, 2, 0, 1, 0, 0, 0, 0, 0, 0}), Progress::Failed},  // not allowed by the rules
        {Bytes({4, 0, 0, 1, 0, 0, 0, 0, 0, 0}), Progress::Failed},
    };
    for (const auto& r : replies) {
        ProxyHandshake h;
        h.Begin(Settings(PROXY_SOCKS5, "", kAddress, 80));
        h.TakeRequest();
        FeedAll(h, Bytes({5, 0}));
        EXPECT_EQ(h.TakeRequest(), Bytes({5, 1, 0, 1, 192, 168, 1, 4, 0, 80}));
        EXPECT_EQ(FeedAll(h, r.reply), r.expected) << int(r.reply[3]);
        if (r.expected == Progress::Failed) {
            EXPECT_EQ(h.Error(), PROXY_ERR_PROTOCOL);
        }
        EXPECT_EQ(h.BytesWanted(), 0u) << "the handshake asks for nothing more";
    }
}

TEST(HttpReplies, StatusDecidesAtTheFirstLineEnd) {
    const struct {
        std::string reply;
        Progress expected;
        size_t bytesTaken;  // how far the reply is read before the outcome
    } cases[] = {
        {"HTTP/1.0 200 Connection established\r\n\r\n", Progress::Done, 39},
        {"HTTP/1.1 200 OK\r\nProxy-agent: x\r\n\r\nTUNNEL", Progress::Done, 35},
        {"HTTP/1.0 407 Proxy Authentication Required\r\n\r\n", Progress::Failed, 44},
        {"<html>", Progress::Failed, 1},
        {"HTTP/1.1\r\n", Progress::Failed, 10},
    };
    for (const auto& c : cases) {
        ProxyHandshake h;
        h.Begin(Settings(PROXY_HTTP, "gs.example", 0, 80));
        size_t taken = 0;
        Progress p = Progress::Waiting;
        while (p == Progress::Waiting && taken < c.reply.size()) {
            ASSERT_EQ(h.BytesWanted(), 1u);
            p = h.Feed(reinterpret_cast<const uint8_t*>(c.reply.data() + taken++), 1);
        }
        EXPECT_EQ(p, c.expected) << c.reply;
        EXPECT_EQ(taken, c.bytesTaken) << c.reply;
    }
}

TEST(HttpReplies, EndlessHeadIsCut) {
    ProxyHandshake h;
    h.Begin(Settings(PROXY_HTTP, "gs.example", 0, 80));
    std::string reply = "HTTP/1.1 200 OK\r\n";
    while (reply.size() <= kProxyMaxHttpReply) reply += "X-Padding: yes\r\n";
    EXPECT_EQ(FeedAll(h, reply), Progress::Failed);
    EXPECT_EQ(h.Error(), PROXY_ERR_PROTOCOL);
}

TEST(ProxyBind, BothSocksVersionsReportTheBoundPortThenThePeer) {
    ProxyRequestSettings s4 = Settings(PROXY_SOCKS4, "", kAddress, 0);
    s4.mode = PROXY_MODE_BIND;
    ProxyHandshake h4;
    h4.Begin(s4);
    EXPECT_EQ(h4.TakeRequest()[1], 2) << "the bind command";
    EXPECT_EQ(FeedAll(h4, Bytes({0, 90, 0x30, 0x39, 0, 0, 0, 0})), Progress::Bound);
    EXPECT_EQ(h4.BoundPort(), 12345);
    EXPECT_EQ(h4.BoundAddress(), 0u);
    EXPECT_EQ(FeedAll(h4, Bytes({0, 90, 0, 0, 0, 0, 0, 0})), Progress::Done);

    ProxyRequestSettings s5 = Settings(PROXY_SOCKS5, "", kAddress, 0);
    s5.mode = PROXY_MODE_BIND;
    ProxyHandshake h5;
    h5.Begin(s5);
    FeedAll(h5, Bytes({5, 0}));
    EXPECT_EQ(h5.TakeRequest()[1], 2);
    EXPECT_EQ(FeedAll(h5, Bytes({5, 0, 0, 1, 10, 0, 0, 7, 0x30, 0x39})), Progress::Bound);
    EXPECT_EQ(h5.BoundAddress(), 0x0700000Au);
    EXPECT_EQ(h5.BoundPort(), 12345);
    EXPECT_EQ(FeedAll(h5, Bytes({5, 0, 0, 1, 10, 0, 0, 9, 0, 1})), Progress::Done);
}

TEST(ProxyFeeding, BytesNobodyAskedForBreakTheHandshake) {
    ProxyHandshake idle;
    const uint8_t byte = 0;
    EXPECT_EQ(idle.Feed(&byte, 1), Progress::Failed);

    ProxyHandshake h;
    h.Begin(Settings(PROXY_SOCKS4, "", kAddress, 80));
    const std::string tooMuch = Bytes({0, 90, 0, 0, 0, 0, 0, 0, 'x'});
    EXPECT_EQ(h.Feed(reinterpret_cast<const uint8_t*>(tooMuch.data()), tooMuch.size()), Progress::Failed);
}

}  // namespace
