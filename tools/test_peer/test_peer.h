#pragma once
// A game server stand-in on 127.0.0.1 for the connection tests: it reads the greeting,
// reads requests through the same reassembler as the client, answers those that want
// a reply, pushes notifications at any time, and can be told to break the protocol in
// every way a client must survive. A client that breaks the protocol loses its
// connection; the next one is served.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/wyd_message.h"
#include "net/wyd_message_codec.h"
#include "net/wyd_packet.h"
#include "platform/core/socket.h"
#include "tools/test_peer/wire_io.h"

namespace test_peer {

// The key of the FIPS-197 AES-128 example: a published test vector that tests and the
// benchmarks share, never a deployment key.
inline constexpr uint8_t kTestKey[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                         0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f};

struct ReceivedMessage {
    uint32_t messageId = 0;
    uint32_t wantsReply = 0;
    WydMessage message;
};

class TestPeer {
public:
    struct Config {
        const uint8_t* key = nullptr;  // 16 bytes, kept by the caller
        int keyBits = 128;
        uint32_t cipherFlags = 0;
        bool readGreeting = true;  // the client speaks first with a greeting block
    };
    // Answers a request that wants a reply; nothing means no answer.
    using Responder = std::function<std::optional<WydMessage>(const ReceivedMessage&)>;

    explicit TestPeer(Config config);
    ~TestPeer();
    TestPeer(const TestPeer&) = delete;
    TestPeer& operator=(const TestPeer&) = delete;

    uint16_t Port() const { return port_; }
    int Connections() const { return connections_.load(); }
    // Connections ended because the client's bytes broke the protocol.
    int FramingErrors() const { return framingErrors_.load(); }

    bool WaitForClient(int timeoutMs);
    std::string Greeting();
    std::optional<ReceivedMessage> WaitForRequest(int timeoutMs);
    void SetResponder(Responder responder);

    // Everything below writes to the newest client.
    bool SendNotification(const WydMessage& message, const SendOptions& options = {});
    bool SendResponse(uint32_t messageId, const WydMessage& message, const SendOptions& options = {});
    bool SendBytes(const std::string& bytes, bool oneByteWrites = false);
    // Ends the newest client's connection, with a reset instead of a clean close.
    void CloseClient(bool reset);

    // The packets of one message as they go on the wire.
    std::vector<std::string> BuildPackets(uint32_t type, uint32_t messageId, const WydMessage& message,
                                          const SendOptions& options) const;
    uint32_t NextNotificationId() { return ++notificationIds_; }

private:
    class Requests;

    void AcceptLoop();
    void ServeClient(platform::SocketHandle client);
    void OnRequest(ReceivedMessage received);
    bool SendPackets(uint32_t type, uint32_t messageId, const WydMessage& message, const SendOptions& options);
    // The writer's lock is held, so one message's packets are never split by another's.
    bool WriteLocked(const std::string& bytes, bool oneByteWrites);

    Config config_;
    platform::SocketHandle listener_ = platform::kNoSocket;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::atomic<int> framingErrors_{0};
    std::atomic<uint32_t> notificationIds_{0};
    std::thread acceptor_;
    std::vector<std::thread> clients_;

    std::mutex lock_;
    std::condition_variable changed_;
    platform::SocketHandle client_ = platform::kNoSocket;
    bool resetClient_ = false;
    std::string greeting_;
    std::deque<ReceivedMessage> requests_;
    Responder responder_;

    std::mutex writeLock_;            // one message's bytes at a time
    mutable std::mutex encodeLock_;   // guards the encoder
    mutable CWydMessageCodec encoder_;
};

}  // namespace test_peer
