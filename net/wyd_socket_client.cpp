#include "net/wyd_socket_client.h"

#include <chrono>
#include <optional>
#include <vector>

#include "net/wyd_codec.h"
#include "net/wyd_os_version.h"
#include "platform/core/wait_set.h"

namespace {

// Posted to the socket thread's queue: Close ends the thread; a sender reports that its
// send broke the stream, or that the stream ended while it read (wParam 1 when it broke).
constexpr uint32_t kQuitThread = 0x12;  // WM_QUIT
constexpr uint32_t kSendFailed = 0x2B13;
constexpr uint32_t kReadEnded = 0x2B15;

// Deliveries of one read go out as one batch, at most this many at a time.
constexpr size_t kMaxBatch = 256;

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
    // Whoever reads the socket holds this: the socket thread, or a sender that waits
    // for its answer. While senders read, the socket thread does not watch the socket;
    // switching its watch off and on does not wake it.
    std::mutex readLock;
    std::atomic<bool> readBroken{false};  // a sender's read took an error (set under the read lock)
    platform::WaitSet waits;              // the socket thread's: its queue and the socket
    std::mutex watchLock;                 // guards the two below and the socket's watch
    int readingSenders = 0;
    bool ended = false;  // the socket thread has told the end: nobody watches any more

    // A sender starts or stops reading for its answer.
    void SenderReads(bool reads) {
        std::lock_guard lock(watchLock);
        readingSenders += reads ? 1 : -1;
        if (!ended && readingSenders == (reads ? 1 : 0)) waits.Watch(fd, !reads);
    }
    bool SendersRead() {
        std::lock_guard lock(watchLock);
        return readingSenders > 0;
    }
    void EndWatching() {
        std::lock_guard lock(watchLock);
        ended = true;
        waits.Watch(fd, false);
    }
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
      maxFragment_(ClampMaxFragment(maxFragment)),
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

CWydSocketClient::StreamState CWydSocketClient::ReadAvailable(Link& link, WydPeer& peer, Reader& reader) {
    // Everything the socket holds now, each read handled as it comes; the messages go
    // to the owner in batches. A read that did not fill its room took all there was:
    // what comes later wakes the reader again, so no read is spent on learning that.
    while (true) {
        uint8_t* space = peer.reassembler.WriteSpace(WYD_RECV_CHUNK);
        int error = 0;
        const ssize_t got = platform::ReceiveSome(link.fd, space, WYD_RECV_CHUNK, &error);
        if (got > 0) {
            if (!peer.reassembler.Commit(static_cast<size_t>(got), reader)) {
                reader.Flush(owner_);
                return StreamState::kBroken;
            }
            if (reader.Full()) reader.Flush(owner_);
            if (static_cast<size_t>(got) < WYD_RECV_CHUNK) break;
            continue;
        }
        reader.Flush(owner_);
        if (got < 0 && error == platform::kWouldBlock) return StreamState::kOpen;
        return got < 0 ? StreamState::kBroken : StreamState::kEnded;
    }
    reader.Flush(owner_);
    return StreamState::kOpen;
}

void CWydSocketClient::SocketThreadMain(std::shared_ptr<Link> link) {
    std::shared_ptr<WydPeer> peer = FindPeerOrFirst(std::string(), 0);
    ready_.Set();
    if (!peer) return;
    Reader reader(*peer);
    bool reading = true;
    // Every end of the connection is told once, and only from here. A sender that took
    // a reset, sending or reading, has consumed the socket's error, so a stream that ends
    // after that was reset: the send lock waits for a send in flight to record its failure.
    auto end = [&](StreamState state) {
        bool reset = state == StreamState::kBroken || link->readBroken.load();
        if (!reset) {
            CWydAutoLock sending(sendLock_);
            reset = link->sendFailed.load();
        }
        reading = false;
        link->EndWatching();
        MarkPeersClosed();
        DeliverEvent(reset ? WYD_EVENT_ERROR : WYD_EVENT_CLOSED);
    };
    link->waits.Add(link->queue.WakeFd());
    link->waits.Add(link->fd);
    while (true) {
        // A socket that is no longer read, or that a waiting sender reads, is not
        // watched, so an ended stream does not wake the thread again and again.
        int ready[2];
        const int count = link->waits.Wait(ready, 2, -1);
        bool socketReady = false;
        for (int i = 0; i < count; ++i) socketReady |= ready[i] == link->fd;
        platform::Message message;
        bool quit = false;
        bool sendFailed = false;
        std::optional<StreamState> endedWhileSenderRead;
        while (link->queue.TryTake(message)) {
            quit |= message.id == kQuitThread;
            sendFailed |= message.id == kSendFailed;
            if (message.id == kReadEnded)
                endedWhileSenderRead = message.wParam ? StreamState::kBroken : StreamState::kEnded;
        }
        if (quit || stopping_) break;

        if (reading && socketReady && !link->SendersRead()) {
            std::lock_guard holding(link->readLock);
            const StreamState state = ReadAvailable(*link, *peer, reader);
            if (state != StreamState::kOpen) end(state);
        }
        if (reading && endedWhileSenderRead) end(*endedWhileSenderRead);
        if (reading && sendFailed) end(StreamState::kBroken);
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
    // A sender that awaits an answer reads the socket itself, so the answer wakes it
    // and not the socket thread first. The socket thread stops watching the socket
    // before the request leaves, without being woken for it.
    struct ReadingSender {
        Link* link;
        ~ReadingSender() {
            if (link) link->SenderReads(false);
        }
    } readingSender{head.wantsReply ? link.get() : nullptr};
    if (head.wantsReply) link->SenderReads(true);
    uint32_t messageId = 0;
    {
        CWydAutoLock oneSender(sendLock_);
        if (!SendMessage(*link, *peer, request, head.wantsReply, cipherFlags ? cipherFlags : cipherFlags_,
                         compressFlags ? compressFlags : compressFlags_, crcFlag, messageId))
            return 0;
    }
    if (!head.wantsReply) return 1;

    if (!ReadUntilAnswered(*link, *peer, messageId, waitMs)) {
        if (timedOut) *timedOut = 1;
        return 0;
    }
    std::lock_guard lock(peer->lock);
    if (response) *response = std::move(*peer->response);
    peer->response.reset();
    return 1;
}

bool CWydSocketClient::ReadUntilAnswered(Link& link, WydPeer& peer, uint32_t messageId, uint32_t waitMs) {
    // Only the response that carries this request's id answers it.
    auto answered = [&] {
        std::lock_guard lock(peer.lock);
        return peer.response && peer.responseId == messageId;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    Reader reader(peer);
    while (true) {
        {
            // The socket thread may have read before it let go of the socket.
            std::lock_guard reading(link.readLock);
            if (answered()) return true;
        }
        if (peer.closed.load() > 0 || stopping_.load()) return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        platform::WaitItem readable{link.fd, platform::kReadable, 0};
        if (platform::WaitForReadiness(&readable, 1, static_cast<int>(left)) <= 0) continue;
        std::lock_guard reading(link.readLock);
        const StreamState state = ReadAvailable(link, peer, reader);
        if (state != StreamState::kOpen) {
            // The stream ended under this sender: the socket thread tells the owner.
            if (!stopping_.load()) {
                if (state == StreamState::kBroken) link.readBroken = true;
                MarkPeersClosed();
                link.queue.Post(kReadEnded, state == StreamState::kBroken ? 1 : 0, 0);
            }
            return answered();
        }
    }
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
