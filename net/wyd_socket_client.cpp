#include "net/wyd_socket_client.h"

#include <chrono>
#include <cstring>

#include "net/wyd_codec.h"
#include "net/wyd_le.h"
#include "net/wyd_message_codec.h"
#include "net/wyd_os_version.h"

namespace {

// Posted to the socket thread's queue by Close.
constexpr uint32_t kQuitThread = 0x12;  // WM_QUIT

// Messages larger than the codec will ever decode are refused while they are still
// arriving: the chunk list of the largest body with its layers and length fields.
constexpr size_t kMaxAssembledSize = 2 * kWydMaxMessageSize;

std::atomic<uint32_t> connectionSerialCounter{0};

}  // namespace

struct CWydSocketClient::Socket {
    explicit Socket(platform::SocketHandle handle) : fd(handle) {}
    ~Socket() { platform::CloseSocket(fd); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    const platform::SocketHandle fd;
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
      maxFragment_(maxFragment == 0 || maxFragment > WYD_MAX_FRAGMENT ? WYD_MAX_FRAGMENT : maxFragment) {}

// A connection still running when its owner lets go is closed here, so its thread
// never outlives the object.
CWydSocketClient::~CWydSocketClient() { CWydSocketClient::Close(); }

int CWydSocketClient::SetTransform(const uint8_t* key, int keyBits, uint32_t cipherFlags, uint32_t compressFlags) {
    key_ = key;
    keyBits_ = keyBits;
    cipherFlags_ = cipherFlags;
    compressFlags_ = compressFlags;
    return 1;
}

platform::SocketHandle CWydSocketClient::GetSocket() const {
    std::lock_guard lock(socketLock_);
    return socket_ ? socket_->fd : platform::kNoSocket;
}

std::shared_ptr<CWydSocketClient::Socket> CWydSocketClient::CurrentSocket() const {
    std::lock_guard lock(socketLock_);
    return socket_;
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
    auto current = std::make_shared<Socket>(socket);
    if (!platform::SetNonBlocking(socket, true)) return 0;
    // A message of several packets must not wait for acknowledgements between them.
    platform::SetNoDelay(socket);
    stopping_ = false;
    mode_ = mode;
    owner_ = owner;
    readEvents_ = 0;
    serial_ = NextConnectionSerial();
    {
        std::lock_guard lock(socketLock_);
        socket_ = current;
    }
    AddPeer(host, port);

    if (mode == 0 && !SendRaw(*current, greeting, greetingLength)) {
        Close();
        return 0;
    }
    threadQueue_ = std::make_unique<platform::MessageQueue>();
    ready_.Reset();
    thread_ = std::thread(&CWydSocketClient::SocketThreadMain, this, current);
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
    std::shared_ptr<Socket> closing;
    {
        std::lock_guard lock(socketLock_);
        closing = std::move(socket_);
    }
    // Shutting the socket down wakes the socket thread and any sender waiting to
    // write; the descriptor itself is closed when its last user lets go of it.
    if (closing) platform::ShutdownSocket(closing->fd);
    if (threadQueue_) threadQueue_->Post(kQuitThread, 0, 0);
    if (thread_.joinable()) thread_.join();
    threadQueue_.reset();
    serial_ = 0;
    readEvents_ = 0;
    MarkPeersClosed();
    for (int i = 0; i < 30 && activeSenders_.load() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    RemoveAllPeers();
}

// ---- peers ----------------------------------------------------------------------

std::shared_ptr<WydPeer> CWydSocketClient::AddPeer(const std::string& host, uint16_t port) {
    auto peer = std::make_shared<WydPeer>();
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

void CWydSocketClient::SocketThreadMain(std::shared_ptr<Socket> socket) {
    platform::MessageQueue& queue = *threadQueue_;
    ready_.Set();
    bool reading = true;
    while (true) {
        // A socket that is no longer read is left out of the wait, so an ended
        // stream does not wake the thread again and again.
        platform::WaitItem items[2] = {{queue.WakeFd(), platform::kReadable, 0},
                                       {reading ? socket->fd : -1, platform::kReadable, 0}};
        platform::WaitForReadiness(items, 2, -1);
        platform::Message message;
        bool quit = false;
        while (queue.TryTake(message)) quit |= message.id == kQuitThread;
        if (quit || stopping_) break;
        if (!reading || items[1].got == 0) continue;

        bool endOfStream = false;
        int socketError = 0;
        const int handled = OnReceive(*socket, endOfStream, socketError);
        if (!handled || socketError != 0 || endOfStream) {
            reading = false;
            MarkPeersClosed();
            if (!handled || socketError != 0)
                OnError();
            else
                OnClose();
        }
    }
}

int CWydSocketClient::OnReceive(Socket& socket, bool& endOfStream, int& socketError) {
    const bool firstNotification = ++readEvents_ == 1;
    std::shared_ptr<WydPeer> peer = FindPeerOrFirst(std::string(), 0);
    if (!peer) return 0;
    std::vector<uint8_t> chunk(GetReceiveChunkSize());
    while (true) {
        const ssize_t got = platform::ReceiveSome(socket.fd, chunk.data(), chunk.size(), &socketError);
        if (got < 0) {
            if (socketError == platform::kWouldBlock) socketError = 0;
            return 1;
        }
        if (got == 0) {
            endOfStream = true;
            return 1;
        }
        if (!OnRawData(*peer, chunk.data(), static_cast<size_t>(got)))
            peer->receiveBuffer.Append(chunk.data(), static_cast<size_t>(got));
        // In the waiting mode the first data, however long, only says the peer is there.
        if (firstNotification && OnFirstData(*peer)) {
            peer->receiveBuffer.Clear();
            continue;
        }
        WydBuffer& buffer = peer->receiveBuffer;
        while (buffer.GetSize() >= 4) {
            // The length is judged as soon as it is there: a length no packet may
            // have ends the connection instead of waiting for its bytes.
            const int64_t length = static_cast<int32_t>(LoadLe32(buffer.GetData()));
            if (length <= WYD_PACKET_OVERHEAD || length > maxFragment_ + WYD_PACKET_OVERHEAD) return 0;
            const size_t whole = static_cast<size_t>(length) + 4;
            if (buffer.GetSize() < whole) break;
            WydPacketView view;
            const bool good = ValidatePacket(buffer.GetData(), whole) &&
                              ParsePacket(buffer.GetData(), whole, maxFragment_, view) && OnPacket(view, *peer);
            buffer.Discard(whole);
            if (!good) return 0;
        }
    }
}

int CWydSocketClient::ValidatePacket(const uint8_t* packet, size_t available) {
    return ::ValidatePacket(packet, available, maxFragment_);
}

int CWydSocketClient::OnRawData(WydPeer&, const uint8_t*, size_t) { return 0; }

int CWydSocketClient::OnFirstData(WydPeer& peer) {
    if (mode_ == 0) return 0;
    std::lock_guard lock(peer.lock);
    peer.firstDataSeen = true;
    peer.changed.notify_all();
    return 1;
}

void CWydSocketClient::AppendFragment(WydBuffer& buffer, const WydPacketView& packet) {
    if (packet.header.fragmentIndex == 1) {
        buffer.Clear();
        WydDeliveryHead head;
        head.socket = static_cast<uint32_t>(GetSocket());
        head.messageId = packet.header.messageId;
        head.wantsReply = packet.header.wantsReply;
        head.serial = GetSerial();
        buffer.Append(&head, sizeof head);
    }
    uint8_t size[4];
    StoreLe32(size, packet.payloadSize);
    buffer.Append(size, 4);
    buffer.Append(packet.payload, packet.payloadSize);
}

namespace {

// Starts awaiting the response with this id (0: none); the peer's lock is held.
void ExpectResponseLocked(WydPeer& peer, uint32_t id) {
    peer.responseBuffer.Clear();
    peer.expectedResponseId = id;
    peer.responseLastIndex = 0;
}

}  // namespace

void CWydSocketClient::SetExpectedResponse(WydPeer& peer, uint32_t id) {
    std::lock_guard lock(peer.lock);
    ExpectResponseLocked(peer, id);
}

int CWydSocketClient::OnPacket(const WydPacketView& packet, WydPeer& peer) {
    const WydPacketHeader& h = packet.header;
    if ((h.type != WYD_PACKET_REQUEST && h.type != WYD_PACKET_RESPONSE) || static_cast<int32_t>(h.messageId) <= 0 ||
        static_cast<int32_t>(h.fragmentIndex) <= 0)
        return 0;

    if (h.type == WYD_PACKET_REQUEST) {
        auto drop = [&peer] {
            peer.requestId = 0;
            peer.requestLastIndex = 0;
            peer.requestBuffer.Clear();
        };
        if (h.fragmentIndex == 1) {
            // A first fragment always starts a message, whatever was in progress.
            peer.requestId = h.messageId;
            peer.requestLastIndex = 1;
        } else if (peer.requestId == 0) {
            return 1;
        } else if (h.messageId != peer.requestId || h.fragmentIndex != peer.requestLastIndex + 1) {
            drop();
            return 1;
        } else {
            ++peer.requestLastIndex;
        }
        AppendFragment(peer.requestBuffer, packet);
        if (peer.requestBuffer.GetSize() > kMaxAssembledSize) {
            drop();
            return 0;
        }
        if (h.lastFlag) {
            OnMessage(peer.requestBuffer.GetData(), peer.requestBuffer.GetSize(), peer);
            drop();
        }
        return 1;
    }

    WydBuffer whole;
    {
        std::lock_guard lock(peer.lock);
        const uint32_t expected = peer.expectedResponseId;
        if (expected == 0) return 0;
        if (h.messageId < expected) return 1;  // an older request's answer
        if (h.messageId > expected || h.fragmentIndex > peer.responseLastIndex + 1) {
            ExpectResponseLocked(peer, 0);
            return 0;
        }
        if (h.fragmentIndex <= peer.responseLastIndex) return 1;  // a repeat
        ++peer.responseLastIndex;
        AppendFragment(peer.responseBuffer, packet);
        if (peer.responseBuffer.GetSize() > kMaxAssembledSize) {
            ExpectResponseLocked(peer, 0);
            return 0;
        }
        if (!h.lastFlag) return 1;
        whole.Append(peer.responseBuffer.GetData(), peer.responseBuffer.GetSize());
    }
    OnResponse(whole.GetData(), whole.GetSize(), h.messageId, peer);
    return 1;
}

int CWydSocketClient::OnMessage(const uint8_t* buffer, size_t size, WydPeer&) {
    std::unique_ptr<WydDeliveryHead> head;
    std::unique_ptr<WydMessage> message;
    if (!DecodeMessage(buffer, size, head, message, key_, keyBits_, maxFragment_)) return 0;
    if (owner_) PostDelivery(*owner_, std::move(head), std::move(message));
    return 1;
}

int CWydSocketClient::OnResponse(const uint8_t* buffer, size_t size, uint32_t messageId, WydPeer& peer) {
    std::unique_ptr<WydDeliveryHead> head;
    std::unique_ptr<WydMessage> message;
    const bool decoded = DecodeMessage(buffer, size, head, message, key_, keyBits_, maxFragment_);
    std::lock_guard lock(peer.lock);
    ExpectResponseLocked(peer, 0);
    if (!decoded) return 0;  // the sender runs into its time-out
    peer.response = std::move(*message);
    peer.responseId = messageId;
    peer.changed.notify_all();
    return 1;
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

int CWydSocketClient::OnError() { return DeliverEvent(WYD_EVENT_ERROR); }
int CWydSocketClient::OnClose() { return DeliverEvent(WYD_EVENT_CLOSED); }

// ---- sending --------------------------------------------------------------------

int CWydSocketClient::SendAndWait(const WydDeliveryHead& head, const WydMessage& request, WydMessage* response,
                                  int* timedOut, uint32_t waitMs, uint32_t cipherFlags, uint32_t compressFlags,
                                  int crcFlag, const std::string& host, uint16_t port) {
    CWydAutoCounter counted(activeSenders_);
    if (timedOut) *timedOut = 0;
    std::shared_ptr<Socket> socket = CurrentSocket();
    std::shared_ptr<WydPeer> peer = FindPeerOrFirst(host, port);
    if (!socket || !peer || peer->closed.load() > 0) return 0;

    WydBuffer chunks;
    if (!EncodeMessageChunks(request.head, request.data.data(), request.data.size(), key_, keyBits_,
                             cipherFlags ? cipherFlags : cipherFlags_, compressFlags ? compressFlags : compressFlags_,
                             maxFragment_, chunks))
        return 0;
    {
        std::lock_guard lock(peer->lock);
        peer->response.reset();
    }
    uint32_t messageId = 0;
    if (!SendFragments(*socket, chunks, head.wantsReply, crcFlag, *peer, messageId)) return 0;
    if (!head.wantsReply) return 1;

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

int CWydSocketClient::SendFragments(Socket& socket, const WydBuffer& chunks, uint32_t wantsReply, int crcFlag,
                                    WydPeer& peer, uint32_t& messageId) {
    CWydAutoLock oneSender(sendLock_);
    if (peer.closed.load() > 0 || !platform::IsSocketConnected(socket.fd)) return 0;
    WydPacketHeader header;
    header.type = WYD_PACKET_REQUEST;
    header.wantsReply = wantsReply;
    header.messageId = messageId = ++peer.messageIdCounter;
    // Expected before the first packet leaves, so even an immediate answer is taken.
    if (wantsReply) SetExpectedResponse(peer, messageId);

    const uint8_t* list = chunks.GetData();
    const size_t size = chunks.GetSize();
    size_t at = 0;
    while (size - at > 4) {
        const uint32_t n = LoadLe32(list + at);
        if (size - at - 4 < n) return 0;
        header.fragmentSerial = ++peer.fragmentSerialCounter;
        ++header.fragmentIndex;
        header.lastFlag = size - (at + 4 + n) <= 4 ? 1 : 0;
        if (!SendPacket(socket, list + at + 4, n, header, crcFlag)) return 0;
        at += 4 + n;
    }
    return 1;
}

int CWydSocketClient::SendPacket(Socket& socket, const uint8_t* payload, uint32_t n, const WydPacketHeader& header,
                                 int crcFlag) {
    WydBuffer packet;
    if (!BuildPacket(payload, n, header, crcFlag, alwaysCrc_, packet)) return 0;
    return SendAll(socket, packet) == packet.GetSize() ? 1 : 0;
}

int CWydSocketClient::SendRaw(Socket& socket, const void* data, uint32_t length) {
    WydBuffer block;
    if (!BuildGreeting(data, length, block)) return 0;
    CWydAutoLock oneSender(sendLock_);
    return SendAll(socket, block) == block.GetSize() ? 1 : 0;
}

size_t CWydSocketClient::SendAll(Socket& socket, const WydBuffer& bytes) {
    size_t sent = 0;
    while (sent < bytes.GetSize()) {
        int error = 0;
        const ssize_t n = platform::SendSome(socket.fd, bytes.GetData(sent), bytes.GetSize() - sent, &error);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && error == platform::kWouldBlock && !stopping_) {
            platform::WaitItem writable{socket.fd, platform::kWritable, 0};
            if (platform::WaitForReadiness(&writable, 1, 1000) > 0 && (writable.got & platform::kWritable)) continue;
        }
        break;
    }
    if (sent > 0 && sent < bytes.GetSize()) {
        // Part of a packet is on the wire: nothing that follows could be read.
        MarkPeersClosed();
        OnError();
    }
    return sent;
}
