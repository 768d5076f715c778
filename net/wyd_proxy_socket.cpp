/*
 * Carries a proxy handshake over a non-blocking TCP socket, driven by two events that the owner
 * reports: the connect finished, and bytes can be read. Starting a connection stores the request
 * in target_, begins a TCP connect to the proxy and sets mode_. OnConnect then sends the first
 * request, and OnReceive feeds replies to handshake_ and sends its follow-ups until the tunnel
 * stands or the handshake fails. While mode_ is not idle, Send and Receive turn the caller away.
 * The blocking class supplies both events itself from a loop with one deadline.
 */
#include "net/wyd_proxy_socket.h"

#include <chrono>
#include <utility>

CProxySocket::~CProxySocket() { Close(); }

void CProxySocket::SetProxyType(int type) { type_ = type; }

void CProxySocket::SetProxy(int type, const std::string& host, uint16_t port) {
    type_ = type;
    proxyHost_ = host;
    proxyPort_ = port;
    authenticate_ = false;
    user_.clear();
    password_.clear();
}

void CProxySocket::SetProxy(int type, const std::string& host, uint16_t port, const std::string& user,
                            const std::string& password) {
    SetProxy(type, host, port);
    authenticate_ = true;
    user_ = user;
    password_ = password;
}

bool CProxySocket::EnsureSocket() {
    if (socket_ == platform::kNoSocket) {
        socket_ = platform::CreateTcpSocket();
        if (socket_ == platform::kNoSocket) return false;
    }
    return platform::SetNonBlocking(socket_, true);
}

int CProxySocket::Connect(const std::string& host, uint16_t port) {
    lastError_ = 0;
    // The lookup runs here even when a proxy is used. If it fails, a proxy type that can carry
    // names gets address 0 together with the name.
    const std::optional<uint32_t> address = platform::ResolveIpv4(host);
    if (type_ == PROXY_NONE) {
        if (!address) {
            lastError_ = PROXY_ERR_UNREACHABLE;
            return 0;
        }
        return ConnectAddr(*address, port);
    }
    if (!address) {
        // SOCKS4 cannot carry a name; the others let the proxy resolve it.
        if (type_ != PROXY_SOCKS4A && type_ != PROXY_SOCKS5 && type_ != PROXY_HTTP) {
            lastError_ = PROXY_ERR_UNRESOLVED;
            return 0;
        }
        return StartProxyConnect(PROXY_MODE_CONNECT, host, 0, port);
    }
    return StartProxyConnect(PROXY_MODE_CONNECT, host, *address, port);
}

int CProxySocket::ConnectAddr(uint32_t address, uint16_t port) {
    lastError_ = 0;
    if (type_ != PROXY_NONE) return StartProxyConnect(PROXY_MODE_CONNECT, std::string(), address, port);
    int error = 0;
    if (!EnsureSocket() || !platform::StartConnect(socket_, address, port, &error)) {
        lastError_ = PROXY_ERR_UNREACHABLE;
        return 0;
    }
    // A direct connect sets no mode, so no handshake holds back Send and Receive, and OnConnect
    // goes straight to OnProxyReady.
    return 1;
}

int CProxySocket::ListenThroughProxy(uint32_t peerAddress) {
    lastError_ = 0;
    if (type_ == PROXY_NONE || type_ == PROXY_HTTP) {
        lastError_ = PROXY_ERR_PROTOCOL;  // only SOCKS proxies bind
        return 0;
    }
    return StartProxyConnect(PROXY_MODE_BIND, std::string(), peerAddress, 0);
}

int CProxySocket::StartProxyConnect(int mode, const std::string& name, uint32_t address, uint16_t port) {
    target_ = ProxyRequestSettings{};
    target_.type = type_;
    target_.mode = mode;
    target_.targetName = name;
    target_.targetAddress = address;
    target_.targetPort = port;
    target_.authenticate = authenticate_;
    target_.user = user_;
    target_.password = password_;
    // Settings that cannot go on the wire are refused before anything is sent.
    if (!ProxySettingsAreSendable(target_)) {
        lastError_ = PROXY_ERR_PROTOCOL;
        return 0;
    }
    const std::optional<uint32_t> proxyAddress = platform::ResolveIpv4(proxyHost_);
    int error = 0;
    if (!proxyAddress || *proxyAddress == 0 || !EnsureSocket() ||
        !platform::StartConnect(socket_, *proxyAddress, proxyPort_, &error)) {
        lastError_ = PROXY_ERR_UNREACHABLE;
        platform::CloseSocket(std::exchange(socket_, platform::kNoSocket));
        return 0;
    }
    mode_ = mode;
    return 1;
}

void CProxySocket::OnConnect(int error) {
    lastError_ = 0;
    if (error != 0) {
        // The proxy (or, without one, the target) could not be reached.
        const int mode = mode_;
        lastError_ = PROXY_ERR_UNREACHABLE;
        // Close() resets mode_, hence the copy above, and it runs before the hook, so
        // OnProxyFailed finds the socket already closed. lastError_ survives Close().
        Close();
        OnProxyFailed(mode);
        return;
    }
    if (type_ == PROXY_NONE) {
        OnProxyReady();
        return;
    }
    // A repeated report must not call Begin again in the middle of a handshake.
    if (mode_ == PROXY_MODE_IDLE || handshake_.Running()) return;
    if (!handshake_.Begin(target_)) {
        FailHandshake(handshake_.Error());
        return;
    }
    SendPendingRequest();
}

// False means that FailHandshake has already closed the socket and called the hook, so the caller
// must return without going on with the handshake.
bool CProxySocket::SendPendingRequest() {
    const std::string request = handshake_.TakeRequest();
    if (request.empty()) return true;
    int error = 0;
    // A request counts as sent only when every byte went out.
    if (platform::SendSome(socket_, request.data(), request.size(), &error) != static_cast<ssize_t>(request.size())) {
        FailHandshake(PROXY_ERR_PROTOCOL);
        return false;
    }
    return true;
}

void CProxySocket::FailHandshake(int error) {
    const int mode = mode_;
    Close();
    lastError_ = error;
    OnProxyFailed(mode);
}

void CProxySocket::EndHandshake() { mode_ = PROXY_MODE_IDLE; }

void CProxySocket::OnReceive() {
    if (mode_ == PROXY_MODE_IDLE) return;
    if (!handshake_.Running()) {
        FailHandshake(PROXY_ERR_PROTOCOL);  // the proxy spoke before any request
        return;
    }
    uint8_t buffer[512];
    while (handshake_.Running()) {
        // A read stops where the current reply ends, because the bytes behind it belong to the
        // tunnel. If 600 bytes were wanted, this pass would ask for 512 and leave the rest to a
        // later one.
        const size_t wanted = std::min(handshake_.BytesWanted(), sizeof buffer);
        int error = 0;
        const ssize_t got = platform::ReceiveSome(socket_, buffer, wanted, &error);
        if (got < 0 && error == platform::kWouldBlock) return;
        if (got <= 0) {
            // A SOCKS5 proxy that hangs up at step 2 counts as having refused the login, which
            // gives error 5 instead of 2.
            const bool authenticating = target_.type == PROXY_SOCKS5 && handshake_.Step() == 2;
            FailHandshake(authenticating ? PROXY_ERR_AUTH_FAILED : PROXY_ERR_PROTOCOL);
            return;
        }
        switch (handshake_.Feed(buffer, static_cast<size_t>(got))) {
        case ProxyHandshake::Progress::Waiting:
            if (!SendPendingRequest()) return;
            break;
        case ProxyHandshake::Progress::Bound: {
            uint32_t address = handshake_.BoundAddress();
            uint16_t ignoredPort = 0;
            if (address == 0 && !platform::PeerEndpoint(socket_, address, ignoredPort)) {
                FailHandshake(PROXY_ERR_PROTOCOL);
                return;
            }
            // The loop goes on after this, since a bind has a second reply that comes when the
            // peer connects. If the hook calls Close(), the fresh handshake_ is not running and
            // the loop ends.
            OnProxyBound(address, handshake_.BoundPort());
            break;
        }
        case ProxyHandshake::Progress::Done: {
            const int mode = mode_;
            // Ended before the hook is called, so the hook can already use Send and Receive on the
            // tunnel.
            EndHandshake();
            if (mode == PROXY_MODE_BIND)
                OnProxyAccepted();
            else
                OnProxyReady();
            return;
        }
        case ProxyHandshake::Progress::Failed:
            FailHandshake(handshake_.Error());
            return;
        }
    }
}

ssize_t CProxySocket::Receive(void* buffer, size_t length, int* error) {
    if (HandshakeRunning()) {
        if (error) *error = platform::kWouldBlock;
        return -1;
    }
    return platform::ReceiveSome(socket_, buffer, length, error);
}

ssize_t CProxySocket::Send(const void* data, size_t length, int* error) {
    if (HandshakeRunning()) {
        if (error) *error = platform::kWouldBlock;
        return -1;
    }
    return platform::SendSome(socket_, data, length, error);
}

void CProxySocket::Close() {
    // The proxy settings, target_ and lastError_ are kept, so the owner can still read the error
    // and connect again.
    handshake_ = ProxyHandshake();
    mode_ = PROXY_MODE_IDLE;
    platform::CloseSocket(std::exchange(socket_, platform::kNoSocket));
}

platform::SocketHandle CProxySocket::Detach() {
    // Taking the handle out first leaves Close() no socket to close, so it only resets the
    // handshake.
    const platform::SocketHandle detached = std::exchange(socket_, platform::kNoSocket);
    Close();
    return detached;
}

void CBlockingProxySocket::OnProxyFailed(int) { failed_ = true; }
void CBlockingProxySocket::OnProxyReady() { ready_ = true; }

int CBlockingProxySocket::ConnectWithTimeout(const std::string& host, uint16_t port, int proxyType,
                                             const std::string& proxyHost, uint16_t proxyPort, const char* user,
                                             const char* password, int timeoutSeconds, int cancelFd) {
    switch (proxyType) {
    case PROXY_NONE: SetProxyType(PROXY_NONE); break;
    case PROXY_SOCKS4:
    case PROXY_SOCKS4A: SetProxy(proxyType, proxyHost, proxyPort); break;
    case PROXY_SOCKS5:
    case PROXY_HTTP:
        if (user)
            SetProxy(proxyType, proxyHost, proxyPort, user, password ? password : "");
        else
            SetProxy(proxyType, proxyHost, proxyPort);
        break;
    default: return 0;
    }
    Close();
    ready_ = failed_ = false;
    if (!Connect(host, port)) return 0;

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(timeoutSeconds > 0 ? timeoutSeconds : 0);
    bool connected = false;
    while (!ready_ && !failed_) {
        // Measured anew on each pass, so connect and handshake share one budget: with 5 seconds
        // allowed and 3 spent, about 2000 ms are left. A time-out of 0 or less fails on the first
        // pass.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // A non-blocking connect reports its end by making the socket writable; after that only
        // replies matter, so the wait changes to readable.
        platform::WaitItem items[2] = {{GetSocket(), connected ? platform::kReadable : platform::kWritable, 0},
                                       {cancelFd, platform::kReadable, 0}};
        const int ready = left > 0 ? platform::WaitForReadiness(items, cancelFd >= 0 ? 2 : 1, static_cast<int>(left)) : 0;
        if (ready <= 0) {
            // The proxy did not take the connection, or did not answer, in time.
            Close();
            SetLastError(connected ? PROXY_ERR_PROTOCOL : PROXY_ERR_UNREACHABLE);
            return 0;
        }
        // Checked before the socket, so a cancel wins when both are ready. lastError_ is still 0
        // here, which tells a cancel from a time-out.
        if (cancelFd >= 0 && items[1].got) {
            Close();
            return 0;
        }
        if (!connected) {
            connected = true;
            // Writable means success or failure alike; the pending socket error tells which.
            OnConnect(platform::PendingSocketError(GetSocket()));
        } else {
            OnReceive();
        }
    }
    return ready_ ? 1 : 0;
}
