#pragma once
// TCP sockets for the connection, the proxy handshakes and the local test servers.
// Handles are plain descriptors, -1 for none. Addresses are IPv4 in network byte
// order; ports are host numbers. Every failing call reports its errno-style code.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>

namespace platform {

using SocketHandle = int;
inline constexpr SocketHandle kNoSocket = -1;
inline constexpr uint32_t kLoopbackAddress = 0x0100007F;  // 127.0.0.1 in network byte order

// A dotted IPv4 text as it is, an empty text as "any address", otherwise the first
// IPv4 address the resolver gives; nothing when the name does not resolve.
std::optional<uint32_t> ResolveIpv4(const std::string& host);
bool ParseDottedIpv4(const std::string& text, uint32_t& address);
std::string FormatIpv4(uint32_t address);

SocketHandle CreateTcpSocket();
void CloseSocket(SocketHandle socket);
// Ends both directions, which wakes a thread that waits on the socket.
void ShutdownSocket(SocketHandle socket);
bool SetNonBlocking(SocketHandle socket, bool nonBlocking);
// Sends small writes at once instead of holding them for the peer's acknowledgement.
bool SetNoDelay(SocketHandle socket);
// Ends the receiving side only: a thread reading the socket sees its end, the peer
// is told nothing.
void StopReceiving(SocketHandle socket);
// Closes with a reset instead of the orderly end of the stream.
void AbortSocket(SocketHandle socket);

// Starts a connect on a non-blocking socket: true when it completed (error 0) or is
// under way (error kInProgress); false with the error when it failed at once.
inline constexpr int kInProgress = 115;  // EINPROGRESS
bool StartConnect(SocketHandle socket, uint32_t address, uint16_t port, int* error);

// Connects within the time-out. The socket may be blocking or not and is left as it
// was. True only when the connection is made and the socket reports no error.
bool ConnectWithin(SocketHandle socket, uint32_t address, uint16_t port, uint32_t timeoutMs, int* error);

// Bytes moved, or -1 with the error (kWouldBlock when a non-blocking socket must wait).
// Sending never raises SIGPIPE. Receiving 0 means the peer closed its side.
inline constexpr int kWouldBlock = 11;  // EAGAIN
ssize_t SendSome(SocketHandle socket, const void* data, size_t length, int* error);
ssize_t ReceiveSome(SocketHandle socket, void* buffer, size_t length, int* error);

int PendingSocketError(SocketHandle socket);
bool IsSocketConnected(SocketHandle socket);
bool PeerEndpoint(SocketHandle socket, uint32_t& address, uint16_t& port);

// A listening socket on the address (kLoopbackAddress in tests) and port (0: the
// kernel picks one, given back in boundPort).
SocketHandle ListenTcp(uint32_t address, uint16_t port, int backlog, uint16_t* boundPort);
SocketHandle AcceptConnection(SocketHandle listener, uint32_t* peerAddress, uint16_t* peerPort);

// Waiting on several descriptors (sockets, queue wake descriptors) at once.
enum : unsigned { kReadable = 1, kWritable = 2, kHangup = 4, kFailed = 8 };
struct WaitItem {
    int fd = -1;
    unsigned want = 0;
    unsigned got = 0;
};
// The number of ready items, 0 when the time-out (ms, -1 for none) passed, -1 on error.
int WaitForReadiness(WaitItem* items, size_t count, int timeoutMs);

}  // namespace platform
