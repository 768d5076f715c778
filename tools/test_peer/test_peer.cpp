/*
 * Runs a loopback listener with one accepting thread and one serving thread per connection. A
 * serving thread takes the greeting, feeds received bytes to a reassembler, and queues and answers
 * complete messages itself, while test threads wait on the queue or send at any time. The current
 * socket, greeting, queue and responder are shared under lock_, and changed_ wakes the waiters.
 * Senders take writeLock_ first and lock_ inside it, so code holding lock_ must not start a send.
 */
#include "tools/test_peer/test_peer.h"

#include <algorithm>
#include <chrono>

#include "net/wyd_reassembler.h"

namespace test_peer {
namespace {

constexpr size_t kReadSize = 65536;

}  // namespace

// Whole requests from the reassembler, handed to the peer.
class TestPeer::Requests final : public WydReassemblySink {
public:
    explicit Requests(TestPeer& peer) : peer_(peer) {}
    void OnMessage(const WydDeliveryHead& head, WydMessage&& message) override {
        peer_.OnRequest({head.messageId, head.wantsReply, std::move(message)});
    }

private:
    TestPeer& peer_;
};

// Port 0 lets the system pick a free port, which is stored in port_ before the accepting thread
// starts.
TestPeer::TestPeer(Config config) : config_(config), encoder_(config.key, config.keyBits) {
    listener_ = platform::ListenTcp(platform::kLoopbackAddress, 0, 8, &port_);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

// The order matters: once the acceptor is joined, no new client can appear and clients_ no longer
// changes, so it is read without a lock. Stopping reception then wakes a serving thread blocked in
// a read, which would otherwise hold up its join.
TestPeer::~TestPeer() {
    stopping_ = true;
    acceptor_.join();
    {
        std::lock_guard lock(lock_);
        if (client_ != platform::kNoSocket) platform::StopReceiving(client_);
    }
    for (std::thread& t : clients_) t.join();
    platform::CloseSocket(listener_);
}

void TestPeer::AcceptLoop() {
    while (!stopping_) {
        // The 20 ms wait bounds how long the loop takes to notice stopping_.
        const platform::SocketHandle s = AcceptClient(listener_, 20);
        if (s == platform::kNoSocket) continue;
        {
            std::lock_guard lock(lock_);
            // One client at a time: a new one ends the serving of the one before.
            if (client_ != platform::kNoSocket) platform::StopReceiving(client_);
            // From here the earlier serving thread no longer finds its own socket in client_, so
            // its cleanup leaves the new client's state alone.
            client_ = s;
            resetClient_ = false;
            greeting_.clear();
        }
        ++connections_;
        changed_.notify_all();
        clients_.emplace_back([this, s] { ServeClient(s); });
    }
}

void TestPeer::ServeClient(platform::SocketHandle s) {
    bool open = true;
    if (config_.readGreeting) {
        const std::optional<std::string> greeting = ReadGreeting(s);
        open = greeting.has_value();
        std::lock_guard lock(lock_);
        greeting_ = greeting.value_or(std::string());
        changed_.notify_all();
    }
    // Each connection gets its own reassembler, so half a message from a lost client never mixes
    // with the next one's bytes.
    CWydReassembler reader({config_.key, config_.keyBits, WYD_MAX_FRAGMENT, false});
    Requests requests(*this);
    while (open && !stopping_) {
        uint8_t* space = reader.WriteSpace(kReadSize);
        const ssize_t got = platform::ReceiveSome(s, space, kReadSize, nullptr);
        // End of stream, a socket error and a StopReceiving from another thread all end the loop
        // here, without counting as a framing error.
        if (got <= 0) break;
        if (!reader.Commit(static_cast<size_t>(got), requests)) {
            ++framingErrors_;
            break;
        }
    }
    bool reset = false;
    {
        std::lock_guard lock(lock_);
        // Only the thread whose socket is still current clears the handle and takes the reset
        // flag; a replaced one closes its own socket normally.
        if (client_ == s) {
            client_ = platform::kNoSocket;
            reset = resetClient_;
        }
    }
    if (reset)
        platform::AbortSocket(s);
    else
        platform::CloseSocket(s);
}

// The message is queued whether or not it wants a reply. The responder is copied and called
// outside lock_, because it may call back into the peer, and lock_ is not recursive.
void TestPeer::OnRequest(ReceivedMessage received) {
    Responder responder;
    {
        std::lock_guard lock(lock_);
        requests_.push_back(received);
        responder = responder_;
    }
    changed_.notify_all();
    if (received.wantsReply && responder) {
        if (std::optional<WydMessage> reply = responder(received)) SendResponse(received.messageId, *reply);
    }
}

// With readGreeting set, a connected socket is not enough: the greeting must have arrived and be
// non-empty.
bool TestPeer::WaitForClient(int timeoutMs) {
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] {
        return client_ != platform::kNoSocket && (!config_.readGreeting || !greeting_.empty());
    });
}

std::string TestPeer::Greeting() {
    std::lock_guard lock(lock_);
    return greeting_;
}

// Hands out requests oldest first, each once. The queue is not emptied when a client is replaced,
// so a request from an earlier connection can still come out.
std::optional<ReceivedMessage> TestPeer::WaitForRequest(int timeoutMs) {
    std::unique_lock lock(lock_);
    if (!changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !requests_.empty(); }))
        return std::nullopt;
    ReceivedMessage first = std::move(requests_.front());
    requests_.pop_front();
    return first;
}

void TestPeer::SetResponder(Responder responder) {
    std::lock_guard lock(lock_);
    responder_ = std::move(responder);
}

std::vector<std::string> TestPeer::BuildPackets(uint32_t type, uint32_t messageId, const WydMessage& message,
                                                const SendOptions& options) const {
    // The encoder is shared by the serving threads' replies and the tests' own sends, so encoding
    // is serialized.
    std::lock_guard encoding(encodeLock_);
    return test_peer::BuildPackets(encoder_, config_.cipherFlags, type, messageId, message, options);
}

// The packets are built before writeLock_ is taken, then written under it as one unit. When a
// write fails midway, packets already sent stay sent.
bool TestPeer::SendPackets(uint32_t type, uint32_t messageId, const WydMessage& message, const SendOptions& options) {
    const std::vector<std::string> packets = BuildPackets(type, messageId, message, options);
    std::lock_guard writing(writeLock_);
    if (options.packetPerWrite) {
        for (const std::string& p : packets)
            if (!WriteLocked(p, options.oneByteWrites)) return false;
        return true;
    }
    std::string all;
    for (const std::string& p : packets) all += p;
    return WriteLocked(all, options.oneByteWrites);
}

// Notifications travel as request packets with the peer's own ids, the first being 1.
bool TestPeer::SendNotification(const WydMessage& message, const SendOptions& options) {
    return SendPackets(WYD_PACKET_REQUEST, NextNotificationId(), message, options);
}

bool TestPeer::SendResponse(uint32_t messageId, const WydMessage& message, const SendOptions& options) {
    return SendPackets(WYD_PACKET_RESPONSE, messageId, message, options);
}

bool TestPeer::SendBytes(const std::string& bytes, bool oneByteWrites) {
    std::lock_guard writing(writeLock_);
    return WriteLocked(bytes, oneByteWrites);
}

// lock_ is held only to copy the handle, so a slow write does not block accepting or queueing.
bool TestPeer::WriteLocked(const std::string& bytes, bool oneByteWrites) {
    platform::SocketHandle s;
    {
        std::lock_guard lock(lock_);
        s = client_;
    }
    return s != platform::kNoSocket && WriteBytes(s, bytes, oneByteWrites);
}

// Does not close the socket itself: it notes the kind of ending and wakes the serving thread,
// which does the closing. The flag is set before the wake-up so that thread sees it.
void TestPeer::CloseClient(bool reset) {
    std::lock_guard lock(lock_);
    if (client_ == platform::kNoSocket) return;
    resetClient_ = reset;
    platform::StopReceiving(client_);
}

}  // namespace test_peer
