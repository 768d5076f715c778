#include "net/wyd_socket_client.h"

#include <chrono>
#include <vector>

#include "net/wyd_codec.h"
#include "net/wyd_os_version.h"

namespace {

// Posted to the socket thread's queue: Close ends the thread; a sender reports that
// its send broke the stream.
constexpr uint32_t kQuitThread = 0x12;  // WM_QUIT
constexpr uint32_t kSendFailed = 0x2B13;

// Deliveries of one read go out as one batch, at most this many at a time.
constexpr size_t kMaxBatch = 256;

// How long a sender waits actively for its answer before it sleeps.
constexpr auto kActiveWait = std::chrono::microseconds(200);

std::atomic<uint32_t> connectionSerialCounter{0};

}  // namespace

struct CWydSocketClient::Link {
    explicit Link(platform::SocketHandle handle) : fd(handle) {}
    ~Link() { platform::CloseSocket(fd); }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    const platform::SocketHandle fd;
    platform::MessageQueue queue;         // the socket thread's
    std::atomic<bool> sendFailed{false};  // set under the send lock
};

// What the socket thread's reassembler hands on: messages gathered for the owner,
// responses and the first data for the waiting sender.
class CWydSocketClient::Reader final : public WydReassemblySink {
public:
    explicit Reader(WydPeer& peer) : peer_(peer) {}

    void OnMessage(const WydDeliveryHead& head, WydMessage&& message) override {
        batch_.push_back({std::make_unique<WydDeliveryHead>(head), std::make_unique<WydMessage>(std::move(message))});
    }
    void OnResponse(uint32_t messageId, WydMessage&& message) override {
        std::lock_guard lock(peer_.lock);
        peer_.response = std::move(message);
        peer_.responseId = messageId;
        peer_.arrivedId.store(messageId, std::memory_order_release);
        peer_.changed.notify_all();
    }
    void OnFirstData() override {
        std::lock_guard lock(peer_.lock);
        peer_.firstDataSeen = true;
        peer_.changed.notify_all();
    }

    bool Full() const { return batch_.size() >= kMaxBatch; }
    // Hands the gathered messages to the owner in one post; without one they are freed.
    void Flush(platform::MessagePort* owner) {
        if (owner && !batch_.empty()) PostDeliveries(*owner, batch_);
        batch_.clear();
    }

private:
    WydPeer& peer_;
    std::vector<WydDelivery> batch_;
};

uint32_t NextConnectionSerial() { return ++connectionSerialCounter; }

std::string MakePeerKey(const std::string& host, uint16_t port) { return host + ":" + std::to_string(port); }

int GetSocketConnectTime(platform::SocketHandle socket) {
    if (socket == -1 || socket == 0) return -1;
    uint32_t flags = 0;
    if (!GetOsVersionFlags(&flags) || flags < WYD_OS_NT4) return 1;
    return platform::IsSocketConnected(socket) ? 0 : -1;
}

CWydSocketClient::CWydSocketClient(const uint8_t* key, int keyBits, uint32_t cipherFlags, uint32_t compressFlags,
                                   int alwaysCrc, uint32_t maxFragment)
    : key_(key),
      keyBits_(keyBits),
      cipherFlags_(cipherFlags),
      compressFlags_(compressFlags),
      alwaysCrc_(alwaysCrc),
      maxFragment_(maxFragment == 0 || maxFragment > WYD_MAX_FRAGMENT ? WYD_MAX_FRAGMENT : maxFragment),
      encoder_(key, keyBits) {}

// A connection still running when its owner lets go is closed here, so its thread
// never outlives the object.
CWydSocketClient::~CWydSocketClient() { CWydSocketClient::Close(); }

int CWydSocketClient::SetTransform(const uint8_t* key, int keyBits, uint32_t cipherFlags, uint32_t compressFlags) {
    key_ = key;
    keyBits_ = keyBits;
    cipherFlags_ = cipherFlags;
    compressFlags_ = compressFlags;
    CWydAutoLock lock(sendLock_);
    encoder_.SetKey(key, keyBits);
    return 1;
}

platform::SocketHandle CWydSocketClient::GetSocket() const {
    std::lock_guard lock(linkLock_);
    return link_ ? link_->fd : platform::kNoSocket;
}

std::shared_ptr<CWydSocketClient::Link> CWydSocketClient::CurrentLink() const {
    std::lock_guard lock(linkLock_);
    return link_;
}

bool CWydSocketClient::IsConnected() const { return GetSocketConnectTime(GetSocket()) != -1; }

// ---- starting and closing -------------------------------------------------------

int CWydSocketClient::Connect(const std::string& host, uint16_t port, int connectTimeoutSeconds,
                              platform::MessagePort* owner, int mode, const void* greeting, uint32_t greetingLength,
                              uint32_t waitMs) {
    const std::optional<uint32_t> address = platform::ResolveIpv4(host);
    if (!address) return 0;
    const platform::SocketHandle s = platform::CreateTcpSocket();
    if (s == platform::kNoSocket) return 0;
    const uint32_t timeoutMs = connectTimeoutSeconds > 0 ? static_cast<uint32_t>(connectTimeoutSeconds) * 1000u : 0;
    if (!platform::ConnectWithin(s, *address, port, timeoutMs, nullptr)) {
        platform::CloseSocket(s);
        return 0;
    }
    return Start(s, owner, mode, greeting, greetingLength, waitMs, host, port);
}

int CWydSocketClient::Attach(platform::SocketHandle socket, platform::MessagePort* owner, int mode,
                             const void* greeting, uint32_t greetingLength, uint32_t waitMs, const std::string& host,
                             uint16_t port) {
    return Start(socket, owner, mode, greeting, greetingLength, waitMs, host, port);
}

int CWydSocketClient::Start(platform::SocketHandle socket, platform::MessagePort* owner, int mode,
                            const void* greeting, uint32_t greetingLength, uint32_t waitMs, const std::string& host,
                            uint16_t port) {
    Close();
    auto link = std::make_shared<Link>(socket);
    if (!platform::SetNonBlocking(socket, true)) return 0;
    // A message of several packets must not wait for acknowledgements between them.
    platform::SetNoDelay(socket);
    stopping_ = false;
    mode_ = mode;
    owner_ = owner;
    serial_ = NextConnectionSerial();
    {
        std::lock_guard lock(linkLock_);
        link_ = link;
    }
    AddPeer(host, port, static_cast<uint32_t>(socket));

    if (mode == 0 && !SendRaw(*link, greeting, greetingLength)) {
        Close();
        return 0;
    }
    ready_.Reset();
    thread_ = std::thread(&CWydSocketClient::SocketThreadMain, this, link);
    if (!ready_.Wait(5000)) {
        Close();
        return 0;
    }
    if (mode == 0) return 1;
    // The waiting mode's answer; a connection whose peer stays silent keeps running.
    return WaitPeerEvent(waitMs, host, port) ? 1 : 0;
}

void CWydSocketClient::Close() {
    stopping_ = true;
    std::shared_ptr<Link> closing;
    {
        std::lock_guard lock(linkLock_);
        closing = std::move(link_);
    }
    // Shutting the socket down wakes the socket thread and any sender waiting to
    // write; the descriptor itself is closed when its last user lets go of it.
    if (closing) {
        platform::ShutdownSocket(closing->fd);
        closing->queue.Post(kQuitThread, 0, 0);
    }
    if (thread_.joinable()) thread_.join();
    serial_ = 0;
    MarkPeersClosed();
    {
        std::unique_lock lock(sendersLock_);
        sendersLeft_.wait_for(lock, std::chrono::seconds(3), [this] { return activeSenders_ == 0; });
    }
    RemoveAllPeers();
}

// ---- peers ----------------------------------------------------------------------

std::shared_ptr<WydPeer> CWydSocketClient::AddPeer(const std::string& host, uint16_t port, uint32_t socket) {
    CWydReassembler::Settings settings;
    settings.key = key_;
    settings.keyBits = keyBits_;
    settings.maxFragment = maxFragment_;
    settings.firstDataIsHello = mode_ != 0;
    auto peer = std::make_shared<WydPeer>(settings);
    peer->reassembler.SetConnection(socket, serial_.load());
    CWydAutoLock lock(peerLock_);
    peers_[MakePeerKey(host, port)] = peer;
    return peer;
}

std::shared_ptr<WydPeer> CWydSocketClient::FindPeerOrFirst(const std::string& host, uint16_t port) const {
    CWydAutoLock lock(peerLock_);
    auto found = peers_.find(MakePeerKey(host, port));
    if (found != peers_.end()) return found->second;
    return peers_.empty() ? nullptr : peers_.begin()->second;
}

void CWydSocketClient::MarkPeersClosed() {
    CWydAutoLock lock(peerLock_);
    for (auto& [key, peer] : peers_) {
        std::lock_guard peerLock(peer->lock);
        ++peer->closed;
        peer->changed.notify_all();
    }
}

void CWydSocketClient::RemoveAllPeers() {
    CWydAutoLock lock(peerLock_);
    peers_.clear();  // a sender still holding a peer keeps it alive
}

bool CWydSocketClient::WaitPeerEvent(uint32_t ms, const std::string& host, uint16_t port) {
    std::shared_ptr<WydPeer> peer;
    {
        CWydAutoLock lock(peerLock_);
        auto found = peers_.find(MakePeerKey(host, port));
        if (found == peers_.end()) return false;
        peer = found->second;
    }
    std::unique_lock lock(peer->lock);
    if (!peer->changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return peer->firstDataSeen; }))
        return false;
    peer->firstDataSeen = false;
    return true;
}

// ---- the socket thread ----------------------------------------------------------

void CWydSocketClient::SocketThreadMain(std::shared_ptr<Link> link) {
    std::shared_ptr<WydPeer> peer = FindPeerOrFirst(std::string(), 0);
    ready_.Set();
    if (!peer) return;
    Reader reader(*peer);
    bool reading = true;
    // Every end of the connection is told once, and only from here.
    auto end = [&](uint32_t event) {
        reading = false;
        MarkPeersClosed();
        DeliverEvent(event);
    };
    while (true) {
        // A socket that is no longer read is left out of the wait, so an ended
        // stream does not wake the thread again and again.
        platform::WaitItem items[2] = {{link->queue.WakeFd(), platform::kReadable, 0},
                                       {reading ? link->fd : -1, platform::kReadable, 0}};
        platform::WaitForReadiness(items, 2, -1);
        platform::Message message;
        bool quit = false;
        bool sendFailed = false;
        while (link->queue.TryTake(message)) {
            quit |= message.id == kQuitThread;
            sendFailed |= message.id == kSendFailed;
        }
        if (quit || stopping_) break;

        if (reading && items[1].got != 0) {
            // Everything the socket holds now, each read handled as it comes; the
            // messages go to the owner in batches.
            bool more = true;
            while (more && reading) {
                uint8_t* space = peer->reassembler.WriteSpace(WYD_RECV_CHUNK);
                int error = 0;
                const ssize_t got = platform::ReceiveSome(link->fd, space, WYD_RECV_CHUNK, &error);
                if (got > 0) {
                    if (!peer->reassembler.Commit(static_cast<size_t>(got), reader)) {
                        reader.Flush(owner_);
                        end(WYD_EVENT_ERROR);
                    } else if (reader.Full()) {
                        reader.Flush(owner_);
                    }
                    continue;
                }
                reader.Flush(owner_);
                more = false;
                if (got < 0 && error == platform::kWouldBlock) break;
                if (got < 0) {
                    end(WYD_EVENT_ERROR);
                    break;
                }
                // The end of the stream. A sender that took a reset has consumed the
                // socket's error, so a stream that ends while a send failed was reset:
                // the send lock waits for a send in flight to record its failure.
                bool reset = false;
                {
                    CWydAutoLock sending(sendLock_);
                    reset = link->sendFailed.load();
                }
                end(reset ? WYD_EVENT_ERROR : WYD_EVENT_CLOSED);
            }
        }
        if (reading && sendFailed) end(WYD_EVENT_ERROR);
    }
}

int CWydSocketClient::DeliverEvent(uint32_t event) {
    if (!owner_) return 1;
    auto head = std::make_unique<WydDeliveryHead>();
    head->socket = static_cast<uint32_t>(GetSocket());
    head->serial = GetSerial();
    head->kind = WYD_DELIVERY_EVENT;
    auto message = std::make_unique<WydMessage>();
    message->head[1] = event;
    PostDelivery(*owner_, std::move(head), std::move(message));
    return 1;
}

// ---- sending --------------------------------------------------------------------

int CWydSocketClient::SendAndWait(const WydDeliveryHead& head, const WydMessage& request, WydMessage* response,
                                  int* timedOut, uint32_t waitMs, uint32_t cipherFlags, uint32_t compressFlags,
                                  int crcFlag, const std::string& host, uint16_t port) {
    {
        std::lock_guard lock(sendersLock_);
        ++activeSenders_;
    }
    struct Leave {
        CWydSocketClient& client;
        ~Leave() {
            std::lock_guard lock(client.sendersLock_);
            if (--client.activeSenders_ == 0) client.sendersLeft_.notify_all();
        }
    } leave{*this};

    if (timedOut) *timedOut = 0;
    std::shared_ptr<Link> link = CurrentLink();
    std::shared_ptr<WydPeer> peer = FindPeerOrFirst(host, port);
    if (!link || !peer || peer->closed.load() > 0) return 0;
    {
        std::lock_guard lock(peer->lock);
        peer->response.reset();
    }
    uint32_t messageId = 0;
    {
        CWydAutoLock oneSender(sendLock_);
        if (!SendMessage(*link, *peer, request, head.wantsReply, cipherFlags ? cipherFlags : cipherFlags_,
                         compressFlags ? compressFlags : compressFlags_, crcFlag, messageId))
            return 0;
    }
    if (!head.wantsReply) return 1;

    // An answer on loopback or a near server comes within microseconds: waiting for it
    // actively (yielding to the socket thread) spares the sleep and the wake-up that
    // would cost more than the answer took. Then the sender sleeps until it comes.
    const auto spinUntil = std::chrono::steady_clock::now() + kActiveWait;
    while (peer->arrivedId.load(std::memory_order_acquire) != messageId && peer->closed.load() == 0 &&
           !stopping_.load() && std::chrono::steady_clock::now() < spinUntil)
        std::this_thread::yield();

    std::unique_lock lock(peer->lock);
    // Only the response that carries this request's id answers it.
    auto answered = [&] { return peer->response && peer->responseId == messageId; };
    peer->changed.wait_for(lock, std::chrono::milliseconds(waitMs),
                           [&] { return answered() || peer->closed.load() > 0 || stopping_.load(); });
    if (!answered()) {
        if (timedOut) *timedOut = 1;
        return 0;
    }
    if (response) *response = std::move(*peer->response);
    peer->response.reset();
    return 1;
}

int CWydSocketClient::SendMessage(Link& link, WydPeer& peer, const WydMessage& request, uint32_t wantsReply,
                                  uint32_t cipherFlags, uint32_t compressFlags, int crcFlag, uint32_t& messageId) {
    if (peer.closed.load() > 0 || !platform::IsSocketConnected(link.fd)) return 0;
    const WydBytes encoded =
        encoder_.Encode(request.head, request.data.data(), request.data.size(), cipherFlags, compressFlags);
    if (encoded.empty()) return 0;

    WydPacketHeader header;
    header.type = WYD_PACKET_REQUEST;
    header.wantsReply = wantsReply;
    header.messageId = messageId = ++peer.messageIdCounter;
    // Expected before the first packet leaves, so even an immediate answer is taken.
    if (wantsReply) peer.reassembler.ExpectResponse(messageId);
    const uint32_t packets = PacketCount(encoded.size(), maxFragment_);
    const uint32_t firstSerial = peer.fragmentSerialCounter.fetch_add(packets) + 1;
    wire_.Clear();
    if (AppendPackets(encoded, maxFragment_, header, crcFlag, alwaysCrc_, firstSerial, wire_) != packets) return 0;
    return SendAll(link, wire_) ? 1 : 0;
}

int CWydSocketClient::SendRaw(Link& link, const void* data, uint32_t length) {
    WydBuffer block;
    if (!BuildGreeting(data, length, block)) return 0;
    CWydAutoLock oneSender(sendLock_);
    return SendAll(link, block) ? 1 : 0;
}

bool CWydSocketClient::SendAll(Link& link, const WydBuffer& bytes) {
    size_t sent = 0;
    int error = 0;
    while (sent < bytes.GetSize()) {
        const ssize_t n = platform::SendSome(link.fd, bytes.GetData(sent), bytes.GetSize() - sent, &error);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && error == platform::kWouldBlock && !stopping_) {
            platform::WaitItem writable{link.fd, platform::kWritable, 0};
            if (platform::WaitForReadiness(&writable, 1, 1000) > 0 && (writable.got & platform::kWritable)) continue;
            error = 0;  // not writable in time: the stream is whole unless part went out
        }
        break;
    }
    if (sent == bytes.GetSize()) return true;
    // A closing connection says nothing more; otherwise a socket error, or part of a
    // packet on the wire, ends the stream, and the socket thread tells the owner.
    if (!stopping_ && (sent > 0 || (error != 0 && error != platform::kWouldBlock))) {
        link.sendFailed = true;
        MarkPeersClosed();
        link.queue.Post(kSendFailed, 0, 0);
    }
    return false;
}
