#pragma once
// A TCP socket that reaches its target through a SOCKS4, SOCKS4A, SOCKS5 or HTTP
// CONNECT proxy. CProxySocket runs the handshake from the socket events its owner
// reports; CBlockingProxySocket waits for the whole handshake with one deadline and
// then hands over a socket whose next byte is the target's.
#include <cstdint>
#include <string>
#include <sys/types.h>

#include "net/wyd_proxy_handshake.h"
#include "platform/core/socket.h"

class CProxySocket {
public:
    CProxySocket() = default;
    virtual ~CProxySocket();
    CProxySocket(const CProxySocket&) = delete;
    CProxySocket& operator=(const CProxySocket&) = delete;

    void SetProxyType(int type);
    void SetProxy(int type, const std::string& host, uint16_t port);
    // With a user name and password, also when they are empty.
    void SetProxy(int type, const std::string& host, uint16_t port, const std::string& user,
                  const std::string& password);

    // Non-zero when the connect completed or is under way (its end is reported to
    // OnConnect); 0 with GetLastError() telling why it failed at once.
    int Connect(const std::string& host, uint16_t port);
    int ConnectAddr(uint32_t address, uint16_t port);
    // A SOCKS bind: the proxy listens for the peer at the given address.
    int ListenThroughProxy(uint32_t peerAddress);

    // The owner's event loop reports here: the connect finished (with its error), or
    // the socket became readable.
    void OnConnect(int error);
    void OnReceive();

    // The tunnel's bytes; while the handshake runs both fail with kWouldBlock, so
    // nobody else reads or writes the proxy's bytes.
    ssize_t Receive(void* buffer, size_t length, int* error);
    ssize_t Send(const void* data, size_t length, int* error);

    void Close();
    // Gives the socket away; this object is closed afterwards.
    platform::SocketHandle Detach();

    platform::SocketHandle GetSocket() const { return socket_; }
    int GetLastError() const { return lastError_; }
    int GetProxyType() const { return type_; }
    // True from the start of a connect through a proxy until its handshake ended.
    bool HandshakeRunning() const { return mode_ != PROXY_MODE_IDLE; }

protected:
    void SetLastError(int error) { lastError_ = error; }
    virtual void OnProxyFailed(int /*mode*/) {}
    virtual void OnProxyBound(uint32_t /*address*/, uint16_t /*port*/) {}
    // The tunnel to the target is ready (a direct connect is ready once connected).
    virtual void OnProxyReady() {}
    // The peer of a bind has connected through the proxy.
    virtual void OnProxyAccepted() {}

private:
    int StartProxyConnect(int mode, const std::string& name, uint32_t address, uint16_t port);
    bool EnsureSocket();
    bool SendPendingRequest();
    void FailHandshake(int error);
    void EndHandshake();

    int type_ = PROXY_NONE;
    std::string proxyHost_;
    uint16_t proxyPort_ = 0;
    bool authenticate_ = false;
    std::string user_;
    std::string password_;

    platform::SocketHandle socket_ = platform::kNoSocket;
    int mode_ = PROXY_MODE_IDLE;
    ProxyRequestSettings target_;
    ProxyHandshake handshake_;
    int lastError_ = 0;
};

class CBlockingProxySocket : public CProxySocket {
public:
    // 1 when the tunnel to host:port is ready within the time-out, else 0 with the
    // socket closed and GetLastError() telling why. A user of null means no
    // authentication. When cancelFd becomes readable the wait stops with 0.
    int ConnectWithTimeout(const std::string& host, uint16_t port, int proxyType, const std::string& proxyHost,
                           uint16_t proxyPort, const char* user, const char* password, int timeoutSeconds,
                           int cancelFd = -1);

protected:
    void OnProxyFailed(int mode) override;
    void OnProxyReady() override;

private:
    bool ready_ = false;
    bool failed_ = false;
};
