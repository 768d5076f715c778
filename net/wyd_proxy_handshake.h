#pragma once
// The client side of the SOCKS4, SOCKS4A, SOCKS5 and HTTP CONNECT handshakes as a
// state machine over bytes: it makes the requests and judges the replies, and the
// socket that carries them lives elsewhere. Reads must never ask for more than
// BytesWanted(), so no byte of the tunnel behind a reply is taken.
#include <cstddef>
#include <cstdint>
#include <string>

enum : int {
    PROXY_NONE = 0,
    PROXY_SOCKS4 = 1,
    PROXY_SOCKS4A = 2,
    PROXY_SOCKS5 = 3,
    PROXY_HTTP = 4,
};

enum : int {
    PROXY_ERR_UNREACHABLE = 1,    // the connection to the proxy could not be made
    PROXY_ERR_PROTOCOL = 2,       // a request could not be sent, or a reply refused or broke the protocol
    PROXY_ERR_VERSION = 3,        // the SOCKS5 proxy answered with a version other than 5
    PROXY_ERR_METHOD = 4,         // the SOCKS5 proxy chose no method that was offered
    PROXY_ERR_AUTH_FAILED = 5,    // the SOCKS5 user name and password were refused
    PROXY_ERR_AUTH_REQUIRED = 6,  // the SOCKS5 proxy wants a user name and none is set
    PROXY_ERR_UNRESOLVED = 7,     // a SOCKS4 target name does not resolve here
};

enum : int { PROXY_MODE_IDLE = 0, PROXY_MODE_CONNECT = 1, PROXY_MODE_BIND = 2 };

struct ProxyRequestSettings {
    int type = PROXY_NONE;
    int mode = PROXY_MODE_CONNECT;
    std::string targetName;      // the caller's host text; empty when only an address is known
    uint32_t targetAddress = 0;  // network byte order; 0 lets the proxy resolve the name
    uint16_t targetPort = 0;
    bool authenticate = false;
    std::string user;
    std::string password;
};

// Longest user name, password or host name the handshakes can carry.
inline constexpr size_t kProxyMaxText = 255;
// Longest HTTP reply head taken before the proxy counts as broken.
inline constexpr size_t kProxyMaxHttpReply = 8192;

// True when the settings can go on the wire as they are: texts of at most 255
// bytes, a host name without blanks or control characters.
bool ProxySettingsAreSendable(const ProxyRequestSettings& settings);

class ProxyHandshake {
public:
    enum class Progress { Waiting, Bound, Done, Failed };

    // Makes the first request; false (error 2) when the settings cannot be sent.
    bool Begin(const ProxyRequestSettings& settings);

    // The request to send now, if any; taking it empties it.
    std::string TakeRequest();
    size_t BytesWanted() const;

    // Takes reply bytes; more than BytesWanted() fails the handshake. Bound: the proxy bound a port for a
    // bind and reported it (BoundAddress() 0 means the proxy's own address); Done: the
    // tunnel is ready; Failed: Error() tells why.
    Progress Feed(const uint8_t* data, size_t length);

    int Error() const { return error_; }
    int Step() const { return step_; }
    int Mode() const { return mode_; }
    bool Running() const { return mode_ != PROXY_MODE_IDLE; }
    uint32_t BoundAddress() const { return boundAddress_; }
    uint16_t BoundPort() const { return boundPort_; }

private:
    Progress Fail(int error);
    Progress Finish();
    Progress OnSocks4Reply();
    Progress OnSocks5Reply();
    Progress OnHttpByte();
    void Expect(size_t length);
    std::string Socks5ConnectRequest() const;

    ProxyRequestSettings settings_;
    int mode_ = PROXY_MODE_IDLE;
    int step_ = 0;
    int error_ = 0;
    std::string request_;
    std::string reply_;
    size_t replyLength_ = 0;
    uint32_t boundAddress_ = 0;
    uint16_t boundPort_ = 0;
};
