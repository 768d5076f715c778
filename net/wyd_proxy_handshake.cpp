/*
 * Carries out the client's side of opening a connection through a SOCKS4, SOCKS4A, SOCKS5 or HTTP
 * proxy, as a state machine that leaves sending and receiving to its caller. Begin checks the
 * settings and prepares the first request. The caller then sends what TakeRequest hands out, reads
 * no more than BytesWanted and passes it to Feed, until that answers Done or Failed. step_ records
 * which reply is due, replyLength_ how long it must be, and reply_ gathers it across calls. A bind
 * also passes through Bound, when the proxy has named its listening port but the remote end has
 * yet to connect.
 */
#include "net/wyd_proxy_handshake.h"

#include <cstring>
#include <utility>
#include <vector>

#include "net/wyd_base64.h"
#include "platform/core/socket.h"

namespace {

constexpr uint8_t kSocks4Version = 4;
constexpr uint8_t kSocks4Granted = 90;
constexpr uint8_t kSocks5Version = 5;
constexpr uint8_t kMethodNone = 0;
constexpr uint8_t kMethodUserPassword = 2;
constexpr uint8_t kUserPasswordVersion = 1;
constexpr uint8_t kAddressIpv4 = 1;
constexpr uint8_t kAddressName = 3;
constexpr uint8_t kAddressIpv6 = 4;

void PutPort(std::string& out, uint16_t port) {
    // High byte first, as the SOCKS protocols want it: 8080 (0x1F90) becomes 0x1F, 0x90.
    out.push_back(static_cast<char>(port >> 8));
    out.push_back(static_cast<char>(port & 0xFF));
}

void PutAddress(std::string& out, uint32_t networkOrder) {
    char bytes[4];
    // The value already lies in memory in network order, so its bytes are copied without swapping.
    std::memcpy(bytes, &networkOrder, 4);
    out.append(bytes, 4);
}

uint32_t GetAddress(const std::string& reply, size_t at) {
    uint32_t address;
    std::memcpy(&address, reply.data() + at, 4);
    return address;
}

uint16_t GetPort(const std::string& reply, size_t at) {
    return static_cast<uint16_t>((static_cast<uint8_t>(reply[at]) << 8) | static_cast<uint8_t>(reply[at + 1]));
}

uint8_t Byte(const std::string& reply, size_t at) { return static_cast<uint8_t>(reply[at]); }

bool IsHostText(const std::string& host) {
    for (unsigned char c : host)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

bool OffersUserPassword(const ProxyRequestSettings& s) { return s.authenticate && !s.user.empty(); }

// The whole length of a SOCKS5 reply from its first five bytes; 0 for an address
// type that no reply may carry.
size_t Socks5ReplyLength(const std::string& head) {
    switch (Byte(head, 3)) {
    // Four leading bytes, the address and a two-byte port: 4 + 4 + 2 = 10, and 22 with a 16-byte
    // address. A name has its own length byte in front, so 9 characters make 7 + 9 = 16.
    case kAddressIpv4: return 10;
    case kAddressName: return 7u + Byte(head, 4);
    case kAddressIpv6: return 22;
    default: return 0;
    }
}

}  // namespace

bool ProxySettingsAreSendable(const ProxyRequestSettings& s) {
    // SOCKS5 sends each of these lengths in one byte. The limits hold for every proxy type.
    if (s.user.size() > kProxyMaxText || s.password.size() > kProxyMaxText) return false;
    return s.targetName.size() <= kProxyMaxText && IsHostText(s.targetName) &&
           (s.targetAddress != 0 || !s.targetName.empty());
}

bool ProxyHandshake::Begin(const ProxyRequestSettings& settings) {
    *this = ProxyHandshake();
    // The reset above has already dropped any earlier run, so refused settings leave no old
    // request or bound address behind.
    if (!ProxySettingsAreSendable(settings)) {
        error_ = PROXY_ERR_PROTOCOL;
        return false;
    }
    settings_ = settings;
    mode_ = settings.mode;
    const uint8_t command = mode_ == PROXY_MODE_BIND ? 2 : 1;

    switch (settings.type) {
    case PROXY_SOCKS4:
    case PROXY_SOCKS4A:
        request_ = {static_cast<char>(kSocks4Version), static_cast<char>(command)};
        PutPort(request_, settings.targetPort);
        // Both SOCKS4 types take this path: the address wins when there is one, and the name is
        // sent only without it.
        if (settings.targetAddress != 0) {
            PutAddress(request_, settings.targetAddress);
            request_.push_back('\0');  // no user id
        } else {
            // 0.0.0.1 announces that the name follows the (empty) user id.
            request_.append("\0\0\0\x01\0", 5);
            request_ += settings.targetName;
            request_.push_back('\0');
        }
        Expect(8);
        break;
    case PROXY_SOCKS5:
        // Version, number of methods, then the methods: 2 (user and password) and 0 (none), or 0
        // alone. The lengths are spelled out because the text contains NUL bytes.
        request_ = OffersUserPassword(settings) ? std::string("\x05\x02\x02\x00", 4) : std::string("\x05\x01\x00", 3);
        Expect(2);
        break;
    case PROXY_HTTP: {
        // Here the name wins over the address, the other way round from the SOCKS requests.
        const std::string host = settings.targetName.empty() ? platform::FormatIpv4(settings.targetAddress)
                                                             : settings.targetName;
        const std::string target = host + ":" + std::to_string(settings.targetPort);
        request_ = "CONNECT " + target + " HTTP/1.1\r\nHost: " + target + "\r\n";
        if (settings.authenticate) {
            // The credentials are for the proxy alone, never for the target.
            std::vector<uint8_t> token;
            CBase64().EncodeBytes(settings.user + ":" + settings.password, token);
            request_ += "Proxy-Authorization: Basic " + std::string(token.begin(), token.end()) + "\r\n";
        }
        request_ += "\r\n";
        // The length of an HTTP answer is not known beforehand. It is taken byte by byte, so that
        // nothing sent through the tunnel after the blank line is swallowed.
        Expect(1);
        break;
    }
    default:
        mode_ = PROXY_MODE_IDLE;
        error_ = PROXY_ERR_PROTOCOL;
        return false;
    }
    step_ = 1;
    return true;
}

// Handing the request out empties it, so it is sent once. Feed can prepare another while answering
// Waiting, so this has to be asked again after each Feed.
std::string ProxyHandshake::TakeRequest() { return std::exchange(request_, std::string()); }

size_t ProxyHandshake::BytesWanted() const {
    if (!Running()) return 0;
    // Asking for just the rest of the current reply keeps the bytes that follow it unread for
    // their real reader.
    return settings_.type == PROXY_HTTP ? 1 : replyLength_ - reply_.size();
}

void ProxyHandshake::Expect(size_t length) { replyLength_ = length; }

ProxyHandshake::Progress ProxyHandshake::Fail(int error) {
    error_ = error;
    mode_ = PROXY_MODE_IDLE;
    step_ = 0;
    reply_.clear();
    request_.clear();
    return Progress::Failed;
}

ProxyHandshake::Progress ProxyHandshake::Finish() {
    mode_ = PROXY_MODE_IDLE;
    // With step_ at 0 a further Feed fails. The bound address and port are kept for the caller.
    step_ = 0;
    reply_.clear();
    return Progress::Done;
}

ProxyHandshake::Progress ProxyHandshake::Feed(const uint8_t* data, size_t length) {
    // A reply before any request, or bytes beyond the reply asked for, break the protocol.
    if (!Running() || step_ == 0 || length > BytesWanted()) return Fail(PROXY_ERR_PROTOCOL);
    reply_.append(reinterpret_cast<const char*>(data), length);
    // An empty feed must not run the HTTP checks again on bytes already judged.
    if (settings_.type == PROXY_HTTP) return length ? OnHttpByte() : Progress::Waiting;
    if (reply_.size() < replyLength_) return Progress::Waiting;
    return settings_.type == PROXY_SOCKS5 ? OnSocks5Reply() : OnSocks4Reply();
}

ProxyHandshake::Progress ProxyHandshake::OnSocks4Reply() {
    if (Byte(reply_, 0) != 0 || Byte(reply_, 1) != kSocks4Granted) return Fail(PROXY_ERR_PROTOCOL);
    // A connect is done after one reply, a bind only after its second, when step_ is 2.
    if (mode_ == PROXY_MODE_CONNECT || step_ >= 2) return Finish();
    // A bind: the first reply names the port the proxy listens on; the second comes
    // when the remote end has connected.
    boundAddress_ = GetAddress(reply_, 4);
    boundPort_ = GetPort(reply_, 2);
    step_ = 2;
    reply_.clear();
    Expect(8);
    return Progress::Bound;
}

std::string ProxyHandshake::Socks5ConnectRequest() const {
    // A connect to "a.b" at port 80 becomes 5, 1, 0, 3, 3, 'a', '.', 'b', 0, 80: version, command,
    // a zero, address type, name length, name and port.
    std::string out = {static_cast<char>(kSocks5Version), static_cast<char>(mode_ == PROXY_MODE_BIND ? 2 : 1), 0};
    if (settings_.targetAddress != 0) {
        out.push_back(static_cast<char>(kAddressIpv4));
        PutAddress(out, settings_.targetAddress);
    } else {
        out.push_back(static_cast<char>(kAddressName));
        out.push_back(static_cast<char>(settings_.targetName.size()));
        out += settings_.targetName;
    }
    PutPort(out, settings_.targetPort);
    return out;
}

ProxyHandshake::Progress ProxyHandshake::OnSocks5Reply() {
    switch (step_) {
    case 1: {
        if (Byte(reply_, 0) != kSocks5Version) return Fail(PROXY_ERR_VERSION);
        const uint8_t method = Byte(reply_, 1);
        // Without a login, step 2 is skipped and the connect request goes out at once.
        if (method == kMethodNone) {
            request_ = Socks5ConnectRequest();
            step_ = 3;
        } else if (method == kMethodUserPassword) {
            // The proxy picked a method that was not offered, as there is no user to log in with.
            if (!OffersUserPassword(settings_)) return Fail(PROXY_ERR_AUTH_REQUIRED);
            request_ = {static_cast<char>(kUserPasswordVersion), static_cast<char>(settings_.user.size())};
            request_ += settings_.user;
            request_.push_back(static_cast<char>(settings_.password.size()));
            request_ += settings_.password;
            step_ = 2;
            reply_.clear();
            Expect(2);
            // Returns here because the login reply has 2 bytes; the common end below sets up for
            // 5.
            return Progress::Waiting;
        } else {
            return Fail(PROXY_ERR_METHOD);
        }
        break;
    }
    case 2:
        if (Byte(reply_, 1) != 0) return Fail(PROXY_ERR_AUTH_FAILED);
        request_ = Socks5ConnectRequest();
        step_ = 3;
        break;
    default: {  // 3: the connect or bind reply; 4: the bind's second reply
        if (Byte(reply_, 0) != kSocks5Version || Byte(reply_, 1) != 0) return Fail(PROXY_ERR_PROTOCOL);
        // The first five bytes reach as far as the name's length byte, enough to know the whole
        // size. The shortest reply has 7 bytes, so the first pass always asks for more and the
        // second finds it complete: for IPv4, 5 bytes and then 5 more.
        const size_t whole = Socks5ReplyLength(reply_);
        if (whole == 0) return Fail(PROXY_ERR_PROTOCOL);
        if (reply_.size() < whole) {
            Expect(whole);
            return Progress::Waiting;
        }
        if (mode_ == PROXY_MODE_CONNECT || step_ == 4) return Finish();
        // Only an IPv4 address fits the field; for a name or IPv6 it is 0 and the port alone is
        // reported.
        boundAddress_ = Byte(reply_, 3) == kAddressIpv4 ? GetAddress(reply_, 4) : 0;
        // The port is the last two bytes whatever the address type.
        boundPort_ = GetPort(reply_, whole - 2);
        step_ = 4;
        reply_.clear();
        Expect(5);
        return Progress::Bound;
    }
    }
    // Reached with a connect or bind request waiting in request_; the old reply must go before the
    // new one is gathered.
    reply_.clear();
    Expect(5);
    return Progress::Waiting;
}

ProxyHandshake::Progress ProxyHandshake::OnHttpByte() {
    static constexpr std::string_view kVersion = "HTTP/";
    if (reply_.size() > kProxyMaxHttpReply) return Fail(PROXY_ERR_PROTOCOL);
    // Compares the bytes so far with the start of "HTTP/", so an answer from something else fails
    // at its first wrong byte.
    if (reply_.size() <= kVersion.size() && kVersion.substr(0, reply_.size()) != reply_)
        return Fail(PROXY_ERR_PROTOCOL);
    // True once only, when the first line break has just arrived; later header lines are not
    // examined.
    if (reply_.size() >= 2 && reply_.compare(reply_.size() - 2, 2, "\r\n") == 0 &&
        reply_.find("\r\n") == reply_.size() - 2) {
        // The status line is complete: only a 2xx answer opens the tunnel.
        const size_t blank = reply_.find(' ');
        // In "HTTP/1.1 200 OK" the first blank is at 8 and the '2' at 9. The position test keeps
        // the digit from being looked for in the line break itself.
        if (blank == std::string::npos || blank + 1 >= reply_.size() - 2 || reply_[blank + 1] != '2')
            return Fail(PROXY_ERR_PROTOCOL);
    }
    // The blank line ends the headers; the next byte on the connection belongs to the tunnel.
    if (reply_.size() >= 4 && reply_.compare(reply_.size() - 4, 4, "\r\n\r\n") == 0) return Finish();
    return Progress::Waiting;
}
