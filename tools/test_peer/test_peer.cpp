#include "tools/test_peer/test_peer.h"

#include <algorithm>
#include <chrono>

#include "net/wyd_le.h"
#include "net/wyd_reassembler.h"

namespace test_peer {
namespace {

constexpr size_t kMaxGreeting = 65536;
constexpr size_t kReadSize = 65536;

// Reads exactly n bytes from a blocking socket; false at the end of the stream.
bool ReadExactly(platform::SocketHandle s, uint8_t* out, size_t n) {
    size_t got = 0;
    while (got < n) {
        const ssize_t r = platform::ReceiveSome(s, out + got, n - got, nullptr);
        if (r <= 0) return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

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

TestPeer::TestPeer(Config config) : config_(config), encoder_(config.key, config.keyBits) {
    listener_ = platform::ListenTcp(platform::kLoopbackAddress, 0, 8, &port_);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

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
        platform::WaitItem item{listener_, platform::kReadable, 0};
        if (platform::WaitForReadiness(&item, 1, 20) <= 0) continue;
        const platform::SocketHandle s = platform::AcceptConnection(listener_, nullptr, nullptr);
        if (s < 0) continue;
        platform::SetNoDelay(s);
        {
            std::lock_guard lock(lock_);
            // One client at a time: a new one ends the serving of the one before.
            if (client_ != platform::kNoSocket) platform::StopReceiving(client_);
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
    uint8_t word[4];
    bool open = true;
    if (config_.readGreeting) {
        open = ReadExactly(s, word, 4);
        const uint32_t n = open ? LoadLe32(word) : 0;
        std::string greeting(n <= kMaxGreeting ? n : 0, '\0');
        open = open && n <= kMaxGreeting && ReadExactly(s, reinterpret_cast<uint8_t*>(greeting.data()), n);
        std::lock_guard lock(lock_);
        greeting_ = greeting;
        changed_.notify_all();
    }
    CWydReassembler reader({config_.key, config_.keyBits, WYD_MAX_FRAGMENT, false});
    Requests requests(*this);
    while (open && !stopping_) {
        uint8_t* space = reader.WriteSpace(kReadSize);
        const ssize_t got = platform::ReceiveSome(s, space, kReadSize, nullptr);
        if (got <= 0) break;
        if (!reader.Commit(static_cast<size_t>(got), requests)) {
            ++framingErrors_;
            break;
        }
    }
    bool reset = false;
    {
        std::lock_guard lock(lock_);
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
    std::lock_guard encoding(encodeLock_);
    const WydBytes encoded =
        encoder_.Encode(message.head, message.data.data(), message.data.size(),
                        options.cipherFlags ? options.cipherFlags : config_.cipherFlags, options.compressFlags);
    const uint32_t count = PacketCount(encoded.size(), options.maxFragment);
    std::vector<std::string> packets;
    for (uint32_t index = 1; index <= count; ++index) {
        const size_t at = size_t{index - 1} * options.maxFragment;
        const auto n = static_cast<uint32_t>(std::min<size_t>(options.maxFragment, encoded.size() - at));
        WydPacketHeader header;
        header.type = type;
        header.fragmentIndex = index;
        header.fragmentSerial = index;
        auto other = options.fragmentIds.find(index);
        header.messageId = other != options.fragmentIds.end() ? other->second : messageId;
        header.lastFlag = index == count ? 1 : 0;
        WydBuffer packet;
        BuildPacket(encoded.data() + at, n, header, options.crc || options.badCrc ? 1 : 0, 0, packet);
        std::string bytes(reinterpret_cast<const char*>(packet.GetData()), packet.GetSize());
        if (options.badCrc) bytes[kWydPacketHeaderOffset + 12] ^= 0x5A;  // the CRC word
        if (options.dropFragments.count(index)) continue;
        packets.push_back(bytes);
        if (options.repeatFragments.count(index)) packets.push_back(bytes);
    }
    return packets;
}

bool TestPeer::SendPackets(uint32_t type, uint32_t messageId, const WydMessage& message, const SendOptions& options) {
    const std::vector<std::string> packets = BuildPackets(type, messageId, message, options);
    std::lock_guard writing(writeLock_);
    if (options.coalesce) {
        std::string all;
        for (const std::string& p : packets) all += p;
        return WriteLocked(all, options.oneByteWrites);
    }
    for (const std::string& p : packets)
        if (!WriteLocked(p, options.oneByteWrites)) return false;
    return true;
}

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

bool TestPeer::WriteLocked(const std::string& bytes, bool oneByteWrites) {
    platform::SocketHandle s;
    {
        std::lock_guard lock(lock_);
        s = client_;
    }
    if (s == platform::kNoSocket) return false;
    const size_t step = oneByteWrites ? 1 : bytes.size();
    for (size_t at = 0; at < bytes.size();) {
        const ssize_t n = platform::SendSome(s, bytes.data() + at, std::min(step, bytes.size() - at), nullptr);
        if (n <= 0) return false;
        at += static_cast<size_t>(n);
        if (oneByteWrites) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

void TestPeer::CloseClient(bool reset) {
    std::lock_guard lock(lock_);
    if (client_ == platform::kNoSocket) return;
    resetClient_ = reset;
    platform::StopReceiving(client_);
}

}  // namespace test_peer
