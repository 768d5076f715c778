/*
 * Accepts loopback connections on one thread and gives each to the handler on another, closing the
 * socket when the handler returns. The helpers below move whole byte strings over sockets that may
 * transfer less per call.
 */
#include "support/loopback_server.h"

namespace testing_support {

// Port 0 lets the kernel choose. The thread starts last because Run needs the listener.
LoopbackServer::LoopbackServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = platform::ListenTcp(platform::kLoopbackAddress, 0, 16, &port_);
    acceptor_ = std::thread([this] { Run(); });
}

// The acceptor is joined first, as it alone adds to connections_; after that the list is stable,
// and nothing uses the listener any more.
LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    acceptor_.join();
    for (std::thread& t : connections_) t.join();
    platform::CloseSocket(listener_);
}

void LoopbackServer::Run() {
    while (!stopping_) {
        platform::WaitItem item{listener_, platform::kReadable, 0};
        // The short wait lets the loop notice stopping_ without a new connection.
        if (platform::WaitForReadiness(&item, 1, 50) <= 0) continue;
        platform::SocketHandle s = platform::AcceptConnection(listener_, nullptr, nullptr);
        if (s < 0) continue;
        ++accepted_;
        connections_.emplace_back([this, s] {
            handler_(s);
            platform::CloseSocket(s);
        });
    }
}

std::string ReadExactly(platform::SocketHandle s, size_t n, int timeoutMs) {
    std::string out;
    char buffer[4096];
    while (out.size() < n) {
        platform::WaitItem item{s, platform::kReadable, 0};
        // The time-out applies to each wait, not to the whole read.
        if (platform::WaitForReadiness(&item, 1, timeoutMs) <= 0) break;
        const size_t want = std::min(sizeof buffer, n - out.size());
        const ssize_t got = platform::ReceiveSome(s, buffer, want, nullptr);
        if (got <= 0) break;
        out.append(buffer, static_cast<size_t>(got));
    }
    return out;
}

bool WriteAll(platform::SocketHandle s, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = platform::SendSome(s, bytes.data() + sent, bytes.size() - sent, nullptr);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

uint16_t UnusedPort() {
    uint16_t port = 0;
    platform::CloseSocket(platform::ListenTcp(platform::kLoopbackAddress, 0, 1, &port));
    return port;
}

}  // namespace testing_support
