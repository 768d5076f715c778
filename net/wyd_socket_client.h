#pragma once
// One TCP connection of the game protocol. It connects (or takes over a socket a proxy
// handshake connected), greets, and runs a socket thread of its own that reads the
// bytes through the connection's reassembler and delivers messages and connection
// events to its owner's port. Senders send on their own threads; SendAndWait waits
// for the response that carries its own message id, reading the socket itself while it
// waits. Every end of a connection is reported exactly once, by the socket thread: a
// failed send or a sender that read the end tells that thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "net/wyd_buffer.h"
#include "net/wyd_lock.h"
#include "net/wyd_message.h"
#include "net/wyd_message_codec.h"
#include "net/wyd_packet.h"
#include "net/wyd_reassembler.h"
#include "platform/core/event.h"
#include "platform/core/message_queue.h"
#include "platform/core/socket.h"

// The most one read takes from the socket.
inline constexpr size_t WYD_RECV_CHUNK = 65536;

// The program-wide connection serial: a new value for every connection, from 1.
uint32_t NextConnectionSerial();
// "host:port", an absent host counting as empty.
std::string MakePeerKey(const std::string& host, uint16_t port);
// Seconds the socket has been connected as far as known (0 here), 1 on systems that
// cannot tell, -1 for no socket or one that is not connected.
int GetSocketConnectTime(platform::SocketHandle socket);

// One remote end of a connection and the state of its messages.
struct WydPeer {
    explicit WydPeer(const CWydReassembler::Settings& settings) : reassembler(settings) {}

    std::atomic<int32_t> closed{0};
    std::atomic<uint32_t> messageIdCounter{0};
    std::atomic<uint32_t> fragmentSerialCounter{0};
    // Fed by the socket thread; the sender names the response it awaits.
    CWydReassembler reassembler;

    // Shared by the sender and the socket thread, under the lock.
    std::mutex lock;
    std::condition_variable changed;
    std::optional<WydMessage> response;  // the last response that arrived whole
    uint32_t responseId = 0;             // its message id
    bool firstDataSeen = false;          // waiting mode: the peer spoke first
};

class CWydSocketClient {
public:
    // The key is not copied: it must outlive the connection.
    CWydSocketClient(const uint8_t* key, int keyBits, uint32_t cipherFlags, uint32_t compressFlags, int alwaysCrc,
                     uint32_t maxFragment);
    virtual ~CWydSocketClient();
    CWydSocketClient(const CWydSocketClient&) = delete;
    CWydSocketClient& operator=(const CWydSocketClient&) = delete;

    // Mode 0 greets first; any other mode waits up to waitMs for the peer's first
    // data, which is dropped. 1 when the connection runs.
    virtual int Connect(const std::string& host, uint16_t port, int connectTimeoutSeconds, platform::MessagePort* owner,
                        int mode, const void* greeting, uint32_t greetingLength, uint32_t waitMs);
    // The same on a socket that is already connected (a proxy's tunnel); the
    // connection owns the socket from here on, also when the start fails.
    virtual int Attach(platform::SocketHandle socket, platform::MessagePort* owner, int mode, const void* greeting,
                       uint32_t greetingLength, uint32_t waitMs, const std::string& host = {}, uint16_t port = 0);
    // Ends the connection; harmless when it never started. Waits up to 3 s for
    // senders still inside SendAndWait to leave.
    virtual void Close();

    // Sends the request and, when head.wantsReply is set, waits up to waitMs for its
    // response. 1 on success (with the response when one was awaited); 0 on failure,
    // with *timedOut 1 when the response did not come or the connection closed
    // while waiting, else 0.
    virtual int SendAndWait(const WydDeliveryHead& head, const WydMessage& request, WydMessage* response,
                            int* timedOut, uint32_t waitMs, uint32_t cipherFlags = 0, uint32_t compressFlags = 0,
                            int crcFlag = 0, const std::string& host = {}, uint16_t port = 0);

    platform::SocketHandle GetSocket() const;
    uint32_t GetSerial() const { return serial_.load(); }
    void SetSerial(uint32_t serial) { serial_.store(serial); }
    bool IsConnected() const;
    // Called before a start.
    int SetTransform(const uint8_t* key, int keyBits, uint32_t cipherFlags, uint32_t compressFlags);

private:
    struct Link;  // one started connection, shared by its socket thread and its senders
    class Reader;

    int Start(platform::SocketHandle socket, platform::MessagePort* owner, int mode, const void* greeting,
              uint32_t greetingLength, uint32_t waitMs, const std::string& host, uint16_t port);
    std::shared_ptr<Link> CurrentLink() const;
    std::shared_ptr<WydPeer> AddPeer(const std::string& host, uint16_t port, uint32_t socket);
    std::shared_ptr<WydPeer> FindPeerOrFirst(const std::string& host, uint16_t port) const;
    void MarkPeersClosed();
    void RemoveAllPeers();
    bool WaitPeerEvent(uint32_t ms, const std::string& host, uint16_t port);

    enum class StreamState { kOpen, kEnded, kBroken };  // kBroken: a socket or framing error

    void SocketThreadMain(std::shared_ptr<Link> link);
    // Reads what the socket holds now (the link's read lock held).
    StreamState ReadAvailable(Link& link, WydPeer& peer, Reader& reader);
    // The waiting sender reads the socket until its answer came; false when the time ran
    // out or the connection closed first.
    bool ReadUntilAnswered(Link& link, WydPeer& peer, uint32_t messageId, uint32_t waitMs);
    int DeliverEvent(uint32_t event);

    // Encodes the message and sends its packets in one go; 1 or 0. The send lock is held.
    int SendMessage(Link& link, WydPeer& peer, const WydMessage& request, uint32_t wantsReply, uint32_t cipherFlags,
                    uint32_t compressFlags, int crcFlag, uint32_t& messageId);
    int SendRaw(Link& link, const void* data, uint32_t length);
    // All bytes or false. A send that breaks the stream (a socket error, or part of a
    // packet out) marks the peers closed and tells the socket thread.
    bool SendAll(Link& link, const WydBuffer& bytes);

    const uint8_t* key_;
    int keyBits_;
    uint32_t cipherFlags_;
    uint32_t compressFlags_;
    int alwaysCrc_;
    uint32_t maxFragment_;

    int mode_ = 0;
    platform::MessagePort* owner_ = nullptr;
    std::atomic<uint32_t> serial_{0};
    std::atomic<bool> stopping_{false};

    mutable std::mutex linkLock_;
    std::shared_ptr<Link> link_;

    // One sender's packets at a time; the encoder and its packet buffer go with it.
    CWydLock sendLock_;
    CWydMessageCodec encoder_;
    WydBuffer wire_;

    // Senders inside SendAndWait, which Close waits for.
    std::mutex sendersLock_;
    std::condition_variable sendersLeft_;
    int activeSenders_ = 0;

    platform::Event ready_{platform::EventReset::Manual};
    std::thread thread_;

    mutable CWydLock peerLock_;
    std::map<std::string, std::shared_ptr<WydPeer>> peers_;
};
