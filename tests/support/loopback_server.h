#pragma once
// Small servers on 127.0.0.1 for the socket tests: each accepts connections on a
// kernel-chosen port and runs a handler for every one on its own thread until the
// server is destroyed.
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/socket.h"

namespace testing_support {

class LoopbackServer {
public:
    using Handler = std::function<void(platform::SocketHandle connection)>;

    explicit LoopbackServer(Handler handler);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    uint16_t Port() const { return port_; }
    int Accepted() const { return accepted_.load(); }

private:
    void Run();

    Handler handler_;
    platform::SocketHandle listener_ = platform::kNoSocket;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> accepted_{0};
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

// Handlers' helpers on blocking sockets. ReadExactly gives fewer bytes when the peer
// closes or nothing comes within the time-out.
std::string ReadExactly(platform::SocketHandle s, size_t n, int timeoutMs = 5000);
bool WriteAll(platform::SocketHandle s, const std::string& bytes);

// A port on which nothing listens (it was free a moment ago).
uint16_t UnusedPort();

}  // namespace testing_support
