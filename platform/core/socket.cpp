/*
 * Thin layer over the system's IPv4 TCP calls, with no state between calls. A client resolves a
 * host, creates a socket and connects, either with StartConnect, which leaves the waiting to the
 * caller, or with ConnectWithin, which waits itself. A server goes through ListenTcp and
 * AcceptConnection. Addresses stay in network byte order throughout, and only ports are converted.
 * Sending, receiving, accepting and polling are repeated when a signal interrupts them, so callers
 * don't see EINTR from those.
 */
#include "platform/core/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>
#include <chrono>
#include <vector>

// The header gives these codes as plain numbers; a platform with other values fails to compile
// here instead of comparing wrongly at run time.
static_assert(platform::kWouldBlock == EAGAIN && EAGAIN == EWOULDBLOCK);
static_assert(platform::kInProgress == EINPROGRESS);

namespace platform {
namespace {

sockaddr_in MakeAddress(uint32_t address, uint16_t port) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = address;
    sa.sin_port = htons(port);
    return sa;
}

// Lets a caller that does not need the code pass null.
void SetError(int* error, int value) {
    if (error) *error = value;
}

bool IsNonBlocking(SocketHandle socket) {
    const int flags = ::fcntl(socket, F_GETFL);
    return flags >= 0 && (flags & O_NONBLOCK);
}

}  // namespace

bool ParseDottedIpv4(const std::string& text, uint32_t& address) {
    in_addr parsed{};
    // Only 1 means success; 0 is a malformed text. The caller's address is left untouched then.
    if (::inet_pton(AF_INET, text.c_str(), &parsed) != 1) return false;
    address = parsed.s_addr;
    return true;
}

std::string FormatIpv4(uint32_t address) {
    char text[INET_ADDRSTRLEN] = {};
    in_addr a{};
    a.s_addr = address;
    ::inet_ntop(AF_INET, &a, text, sizeof text);
    return text;
}

std::optional<uint32_t> ResolveIpv4(const std::string& host) {
    if (host.empty()) return htonl(INADDR_ANY);
    uint32_t address = 0;
    if (ParseDottedIpv4(host, address)) return address;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Without a socket type the resolver may list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
    std::optional<uint32_t> result;
    for (addrinfo* ai = found; ai; ai = ai->ai_next) {
        if (ai->ai_family == AF_INET && ai->ai_addrlen >= sizeof(sockaddr_in)) {
            // Copied out by value, because the list is freed before returning.
            result = reinterpret_cast<const sockaddr_in*>(ai->ai_addr)->sin_addr.s_addr;
            break;
        }
    }
    ::freeaddrinfo(found);
    return result;
}

SocketHandle CreateTcpSocket() { return ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP); }

void CloseSocket(SocketHandle socket) {
    if (socket >= 0) ::close(socket);
}

void ShutdownSocket(SocketHandle socket) {
    if (socket >= 0) ::shutdown(socket, SHUT_RDWR);
}

bool SetNoDelay(SocketHandle socket) {
    const int one = 1;
    return ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) == 0;
}

void StopReceiving(SocketHandle socket) {
    if (socket >= 0) ::shutdown(socket, SHUT_RD);
}

void AbortSocket(SocketHandle socket) {
    if (socket < 0) return;
    // Lingering switched on with a time of zero makes close discard unsent data and send a reset.
    const linger reset{1, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    ::close(socket);
}

bool SetNonBlocking(SocketHandle socket, bool nonBlocking) {
    const int flags = ::fcntl(socket, F_GETFL);
    if (flags < 0) return false;
    // Changes just this one bit and writes the other status flags back as they were read.
    const int wanted = nonBlocking ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    return ::fcntl(socket, F_SETFL, wanted) == 0;
}

bool StartConnect(SocketHandle socket, uint32_t address, uint16_t port, int* error) {
    const sockaddr_in sa = MakeAddress(address, port);
    int failure = ::connect(socket, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0 ? 0 : errno;
    if (failure == EINTR) failure = EINPROGRESS;  // the connect goes on in the background
    SetError(error, failure);
    // After kInProgress the caller waits until the socket is writable and then asks
    // PendingSocketError how the attempt ended.
    return failure == 0 || failure == EINPROGRESS;
}

bool ConnectWithin(SocketHandle socket, uint32_t address, uint16_t port, uint32_t timeoutMs, int* error) {
    SetError(error, 0);
    // A blocking connect could not be limited in time, so the socket is switched for the attempt
    // and switched back at the end.
    const bool wasNonBlocking = IsNonBlocking(socket);
    if (!wasNonBlocking && !SetNonBlocking(socket, true)) {
        SetError(error, errno);
        return false;
    }
    const sockaddr_in sa = MakeAddress(address, port);
    bool connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0;
    int failure = connected ? 0 : errno;
    if (!connected && failure == EINPROGRESS) {
        // The deadline is fixed once, so a poll repeated after a signal waits only for the time
        // that is left.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        // Stands unless the poll below reports the socket ready.
        failure = ETIMEDOUT;
        while (true) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // The cast cuts toward zero, so a deadline passed by less than a millisecond still
            // counts as 0. A time-out of 0 thus normally gets one poll.
            if (left.count() < 0) break;
            pollfd p{socket, POLLOUT, 0};
            const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready > 0) {
                // Readiness only says that the attempt is over. A refused connection also wakes
                // the poll, and its code is found here.
                failure = PendingSocketError(socket);
                connected = failure == 0;
            }
            break;
        }
    }
    if (!wasNonBlocking) SetNonBlocking(socket, false);
    // The code was saved in a local before the mode was restored, since that call can change
    // errno.
    SetError(error, failure);
    return connected;
}

ssize_t SendSome(SocketHandle socket, const void* data, size_t length, int* error) {
    ssize_t n;
    do n = ::send(socket, data, length, MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    // A count smaller than length is a success too; sending the rest is up to the caller.
    SetError(error, n < 0 ? errno : 0);
    return n;
}

ssize_t ReceiveSome(SocketHandle socket, void* buffer, size_t length, int* error) {
    ssize_t n;
    do n = ::recv(socket, buffer, length, 0);
    while (n < 0 && errno == EINTR);
    SetError(error, n < 0 ? errno : 0);
    return n;
}

int PendingSocketError(SocketHandle socket) {
    int value = 0;
    socklen_t size = sizeof value;
    // Reading SO_ERROR also clears it, so the same error is not reported twice.
    if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &value, &size) != 0) return errno;
    return value;
}

bool IsSocketConnected(SocketHandle socket) {
    uint32_t address;
    uint16_t port;
    // The system names a peer only for a connected socket, so a connect still under way answers
    // false.
    return PeerEndpoint(socket, address, port);
}

bool PeerEndpoint(SocketHandle socket, uint32_t& address, uint16_t& port) {
    if (socket < 0) return false;
    sockaddr_in sa{};
    socklen_t size = sizeof sa;
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&sa), &size) != 0 || sa.sin_family != AF_INET)
        return false;
    address = sa.sin_addr.s_addr;
    port = ntohs(sa.sin_port);
    return true;
}

SocketHandle ListenTcp(uint32_t address, uint16_t port, int backlog, uint16_t* boundPort) {
    SocketHandle s = CreateTcpSocket();
    if (s < 0) return kNoSocket;
    // Has to be set before the bind: it allows a port whose earlier connections are still in
    // TIME_WAIT.
    const int one = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in sa = MakeAddress(address, port);
    socklen_t size = sizeof sa;
    // The last call overwrites sa with the address really bound, so a request for port 0 yields
    // the chosen port below.
    if (::bind(s, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0 || ::listen(s, backlog) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&sa), &size) != 0) {
        ::close(s);
        return kNoSocket;
    }
    if (boundPort) *boundPort = ntohs(sa.sin_port);
    return s;
}

SocketHandle AcceptConnection(SocketHandle listener, uint32_t* peerAddress, uint16_t* peerPort) {
    sockaddr_in sa{};
    socklen_t size = sizeof sa;
    SocketHandle s;
    // On Linux an accepted socket does not inherit the listener's status flags: it starts out
    // blocking even when the listener is not.
    do s = ::accept4(listener, reinterpret_cast<sockaddr*>(&sa), &size, SOCK_CLOEXEC);
    while (s < 0 && errno == EINTR);
    if (s >= 0) {
        if (peerAddress) *peerAddress = sa.sin_addr.s_addr;
        if (peerPort) *peerPort = ntohs(sa.sin_port);
    }
    return s;
}

int WaitForReadiness(WaitItem* items, size_t count, int timeoutMs) {
    // The usual few descriptors need no allocation.
    pollfd few[4];
    // Stays empty for up to 4 items; with 5 the vector is used instead.
    std::vector<pollfd> many(count > std::size(few) ? count : 0);
    pollfd* fds = many.empty() ? few : many.data();
    for (size_t i = 0; i < count; ++i) {
        fds[i].fd = items[i].fd;
        fds[i].events = static_cast<short>(((items[i].want & kReadable) ? POLLIN : 0) |
                                           ((items[i].want & kWritable) ? POLLOUT : 0));
    }
    int ready;
    do ready = ::poll(fds, count, timeoutMs);
    while (ready < 0 && errno == EINTR);
    for (size_t i = 0; i < count; ++i) {
        // After a time-out or an error every item gets 0. Hang-ups and errors are reported
        // unasked, so an item with want 0 can still come back with kHangup or kFailed.
        const short r = ready > 0 ? fds[i].revents : 0;
        items[i].got = ((r & POLLIN) ? kReadable : 0u) | ((r & POLLOUT) ? kWritable : 0u) |
                       ((r & (POLLHUP | POLLRDHUP)) ? kHangup : 0u) | ((r & (POLLERR | POLLNVAL)) ? kFailed : 0u);
    }
    return ready;
}

}  // namespace platform
