// Hostile proxy replies through the proxy socket's read loop on a real loopback
// socket: the first byte picks the proxy type, the mode, the credentials and the
// target, the second how the reply is cut into writes; the rest is what the proxy
// says, and then it hangs up. However the replies come, the handshake ends with its
// socket closed and an error from 1 to 7, or ready.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/wyd_proxy_socket.h"

namespace {

class Probe final : public CProxySocket {
public:
    bool ended = false;
    bool failed = false;

protected:
    void OnProxyFailed(int) override { ended = failed = true; }
    void OnProxyReady() override { ended = true; }
    void OnProxyAccepted() override { ended = true; }
};

struct Proxy {
    Proxy() { listener = platform::ListenTcp(platform::kLoopbackAddress, 0, 64, &port); }
    platform::SocketHandle listener = platform::kNoSocket;
    uint16_t port = 0;
};

bool WaitReadable(platform::SocketHandle s) {
    platform::WaitItem item{s, platform::kReadable, 0};
    return platform::WaitForReadiness(&item, 1, 1000) > 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Every reply ends well within this; an HTTP head is read a byte at a time, and its
    // cap is a unit test's.
    if (size < 2 || size > 1024) return 0;
    static Proxy proxy;
    Probe socket;
    const int type = 1 + data[0] % 4;
    if (data[0] & 0x10)
        socket.SetProxy(type, "127.0.0.1", proxy.port, (data[0] & 0x20) ? "user" : "", "password");
    else
        socket.SetProxy(type, "127.0.0.1", proxy.port);
    // A name the resolver refuses at once goes to the proxy as a name.
    const std::string target = (data[0] & 0x40) ? "127.0.0.1" : std::string(64, 'n') + ".test";
    const bool bind = (data[0] & 0x80) && type != PROXY_HTTP;
    if (!(bind ? socket.ListenThroughProxy(0x0100007F) : socket.Connect(target, 8080))) return 0;
    const platform::SocketHandle server = platform::AcceptConnection(proxy.listener, nullptr, nullptr);
    if (server < 0) std::abort();
    platform::SetNoDelay(server);  // each piece goes at once, not after the last one's acknowledgement
    socket.OnConnect(0);

    // At most 64 writes, each followed by a read.
    const size_t piece = std::max<size_t>(1 + data[1] % 32, size / 64);
    for (size_t at = 2; at < size && !socket.ended;) {
        const size_t n = size - at < piece ? size - at : piece;
        if (platform::SendSome(server, data + at, n, nullptr) != static_cast<ssize_t>(n)) break;
        at += n;
        if (WaitReadable(socket.GetSocket())) socket.OnReceive();
    }
    platform::CloseSocket(server);
    while (!socket.ended && socket.GetSocket() != platform::kNoSocket && WaitReadable(socket.GetSocket()))
        socket.OnReceive();
    if (!socket.ended) std::abort();  // a hang-up ends every handshake
    if (socket.failed && (socket.GetSocket() != platform::kNoSocket || socket.GetLastError() < 1 ||
                          socket.GetLastError() > 7))
        std::abort();
    return 0;
}
