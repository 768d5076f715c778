/*
 * Carries window-style messages between processes over local packet sockets, one frame to a
 * datagram. A link comes from Connect or from a listener that accepts and keeps it; either way
 * Adopt checks the peer's user and the constructor starts a reader thread. That thread decodes
 * frames, calls the handler and writes the acknowledgement, while a caller of Send or SendCopyData
 * sleeps until the Ack with its sequence number fills its slot in pending_. Handler calls for
 * frames and hang-ups therefore run on reader threads, and the handler must outlive the links and
 * the listener.
 */
#include "platform/core/hall_link.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

int MakeStopFd() { return ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK); }

// The counter is not read back here, so the descriptor stays readable and every later WaitReadable
// on it ends at once.
void Signal(int stopFd) {
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(stopFd, &one, sizeof one);
}

// Waits until the socket is readable or the stop descriptor is signalled; true for the socket.
bool WaitReadable(int socket, int stopFd) {
    pollfd items[2] = {{socket, POLLIN, 0}, {stopFd, POLLIN, 0}};
    while (::poll(items, 2, -1) < 0)
        if (errno != EINTR) return false;
    // A stop wins over waiting data. Any event on the socket counts, a hang-up or error too, so
    // that the following recv or accept4 gets to see it.
    return !(items[1].revents & POLLIN) && items[0].revents != 0;
}

std::optional<ucred> PeerOf(int socket) {
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) return std::nullopt;
    return peer;
}

std::optional<sockaddr_un> EndpointAddress(const std::string& endpoint) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The size must stay below that of sun_path to leave room for the NUL. The empty endpoint of a
    // missing folder is refused here too, which makes Connect and Listen answer null.
    if (endpoint.empty() || endpoint.size() >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path, endpoint.c_str(), endpoint.size() + 1);
    return address;
}

// A folder of this user's own: made with mode 0700, or taken only when it already is one.
bool IsPrivateFolder(const std::string& path) {
    ::mkdir(path.c_str(), 0700);
    struct stat info {};
    // The result of mkdir is ignored because the folder may already exist; what lies there now
    // decides. lstat does not follow a symbolic link, so a link to a folder is refused, as is a
    // mode such as 0750.
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 077) == 0;
}

}  // namespace

// Frees the record that OnCopyData gave to a posted WM_COPYDATA, for a message that no window will
// take over. It must run at most once per message, and not after a receiver has taken the record.
void DiscardCopyData(const Message& posted) {
    if (posted.id == WM_COPYDATA) delete reinterpret_cast<HallCopyData*>(posted.lParam);
}

std::string HallEndpointFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        std::string folder = runtime;
        if (folder.back() != '/') folder += '/';
        return folder;
    }
    const char* temp = std::getenv("TMPDIR");
    std::string folder = std::string(temp && *temp ? temp : "/tmp") + "/wyd-" + std::to_string(::geteuid());
    return IsPrivateFolder(folder) ? folder + "/" : std::string();
}

std::string HallEndpoint(uint32_t hallWindow) {
    const std::string folder = HallEndpointFolder();
    // An empty folder stays empty instead of becoming a relative name. With the folder
    // "/run/user/1000/" and window 42 the endpoint is "/run/user/1000/GameHall-42".
    return folder.empty() ? folder : folder + "GameHall-" + std::to_string(hallWindow);
}

std::string HallFrameEndpoint() {
    const std::string folder = HallEndpointFolder();
    return folder.empty() ? folder : folder + "GameHallFrame";
}

// ---- the handler's defaults ----------------------------------------------------------

void HallLinkHandler::OnPost(HallLink&, const HallMessage&) {}

// Answering 0 still sends an Ack, so the sender returns at once; nullopt would send none from
// Dispatch.
std::optional<uint32_t> HallLinkHandler::OnSend(HallLink&, const HallMessage&) { return 0; }

std::optional<uint32_t> HallLinkHandler::OnCopyData(HallLink&, WindowId target, HallCopyData&& data) {
    auto record = std::make_unique<HallCopyData>(std::move(data));
    // The window gets the record's bare address. If posting fails, record still owns the data and
    // frees it on return; the answer 1 means posted, not yet handled.
    if (!PostToWindow(target, WM_COPYDATA, 0, reinterpret_cast<intptr_t>(record.get()))) return 0;
    record.release();  // the window's now
    return 1;
}

void HallLinkHandler::OnHangUp(HallLink&) {}

// ---- a link ----------------------------------------------------------------------------

std::unique_ptr<HallLink> HallLink::Connect(const std::string& endpoint, HallLinkHandler& handler,
                                            HallLinkOptions options) {
    const std::optional<sockaddr_un> address = EndpointAddress(endpoint);
    if (!address) return nullptr;
    const int s = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (s < 0) return nullptr;
    if (::connect(s, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        ::close(s);
        return nullptr;
    }
    return Adopt(s, handler, options);
}

// Takes over the socket in every case: it is closed here when the peer's user is unknown or not
// the expected one, otherwise the link closes it.
std::unique_ptr<HallLink> HallLink::Adopt(int socket, HallLinkHandler& handler, HallLinkOptions options) {
    const std::optional<ucred> peer = PeerOf(socket);
    if (!peer || peer->uid != options.peerUid) {
        ::close(socket);
        return nullptr;
    }
    return std::unique_ptr<HallLink>(new HallLink(socket, peer->pid, handler));
}

HallLink::HallLink(int socket, pid_t peerPid, HallLinkHandler& handler)
    : socket_(socket), peerPid_(peerPid), handler_(handler), stopFd_(MakeStopFd()) {
    // Started last, when the other members used by the loop are set up. The handler can be called
    // before Connect or Adopt has returned the link.
    reader_ = std::thread([this] { ReadLoop(); });
}

// The reader is joined before its descriptors are closed, so it cannot touch a reused number. A
// handler call must not destroy its own link, as it runs on the very thread joined here.
HallLink::~HallLink() {
    Signal(stopFd_);
    reader_.join();
    ::close(socket_);
    ::close(stopFd_);
}

void HallLink::HangUp() {
    ::shutdown(socket_, SHUT_RDWR);  // the reader sees the end and reports it
}

void HallLink::ReadLoop() {
    std::vector<uint8_t> buffer(kMaxHallDatagram + 1);
    while (WaitReadable(socket_, stopFd_)) {
        // MSG_TRUNC answers a datagram's whole length, so one too long is seen and dropped.
        const ssize_t got = ::recv(socket_, buffer.data(), buffer.size(), MSG_TRUNC | MSG_DONTWAIT);
        // poll can wake without a datagram to fetch; MSG_DONTWAIT then gives EAGAIN instead of
        // blocking where the stop descriptor is not watched.
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (got <= 0) break;
        if (static_cast<size_t>(got) > kMaxHallDatagram) continue;
        if (std::optional<HallFrame> frame = DecodeHallFrame({buffer.data(), static_cast<size_t>(got)}))
            Dispatch(std::move(*frame));
    }
    // Set before the lock is taken: a waiter either sees it false in its test or is already asleep
    // when notify_all comes, so no wake-up is lost and pending sends end before their time-out.
    connected_ = false;
    {
        std::lock_guard guard(acksLock_);
        acked_.notify_all();
    }
    handler_.OnHangUp(*this);
}

// Runs on the reader thread, which also receives the Acks. A handler that calls Send on this same
// link would block the only thread able to deliver its answer and wait out the whole time-out.
void HallLink::Dispatch(HallFrame&& frame) {
    std::optional<uint32_t> ack;
    switch (frame.type) {
    case HallFrameType::Post: handler_.OnPost(*this, {frame.message, frame.wParam, frame.lParam}); return;
    case HallFrameType::Send: ack = handler_.OnSend(*this, {frame.message, frame.wParam, frame.lParam}); break;
    case HallFrameType::CopyData:
        ack = handler_.OnCopyData(*this, frame.target, {frame.kind, frame.sender, std::move(frame.bytes)});
        break;
    case HallFrameType::Ack: {
        std::lock_guard guard(acksLock_);
        const auto waiting = pending_.find(frame.sequence);
        if (waiting != pending_.end()) waiting->second = frame.result;  // a late one finds nobody
        acked_.notify_all();
        return;
    }
    }
    if (ack) {
        HallFrame reply;
        reply.type = HallFrameType::Ack;
        // The request's own number goes back, which is how the other side finds the waiting call.
        reply.sequence = frame.sequence;
        reply.result = *ack;
        Write(reply);
    }
}

bool HallLink::Write(const HallFrame& frame) { return SendDatagram(EncodeHallFrame(frame)); }

// writeLock_ lets callers and the reader's Acks share the socket one at a time. MSG_NOSIGNAL turns
// a closed peer into a failed send instead of a SIGPIPE that could end the process.
bool HallLink::SendDatagram(std::span<const uint8_t> datagram) {
    if (!connected_) return false;
    std::lock_guard guard(writeLock_);
    ssize_t sent;
    do {
        sent = ::send(socket_, datagram.data(), datagram.size(), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent == static_cast<ssize_t>(datagram.size());
}

// No slot is made in pending_, so true means only that the socket took the frame, not that the
// peer handled it.
bool HallLink::Post(const HallMessage& message) {
    HallFrame frame;
    frame.type = HallFrameType::Post;
    frame.sequence = ++sequence_;
    frame.message = message.message;
    frame.wParam = message.wParam;
    frame.lParam = message.lParam;
    return Write(frame);
}

std::optional<uint32_t> HallLink::Send(const HallMessage& message, uint32_t timeoutMs) {
    HallFrame frame;
    frame.type = HallFrameType::Send;
    frame.message = message.message;
    frame.wParam = message.wParam;
    frame.lParam = message.lParam;
    return SendAndWait(frame, timeoutMs);
}

std::optional<uint32_t> HallLink::SendCopyData(WindowId target, uint32_t kind, WindowId sender,
                                               std::span<const uint8_t> bytes, uint32_t timeoutMs) {
    // Refused before a sequence number is used up or anything is copied.
    if (bytes.size() > kMaxHallPayload) return std::nullopt;
    HallFrame frame;
    frame.type = HallFrameType::CopyData;
    frame.target = target;
    frame.kind = kind;
    frame.sender = sender;
    frame.bytes.assign(bytes.begin(), bytes.end());
    return SendAndWait(frame, timeoutMs);
}

std::optional<uint32_t> HallLink::SendAndWait(HallFrame& frame, uint32_t timeoutMs) {
    frame.sequence = ++sequence_;
    std::unique_lock guard(acksLock_);
    // The slot is made before the write because the Ack may arrive before Write returns. The lock
    // is dropped meanwhile so that the reader can fill the slot: request 7 makes pending_[7], and
    // the Ack numbered 7 puts its result there.
    auto& slot = pending_[frame.sequence];
    guard.unlock();
    const bool written = Write(frame);
    guard.lock();
    std::optional<uint32_t> result;
    // The time-out counts from the end of the write. A lost connection also ends the wait; the
    // slot is then still empty unless the Ack came first.
    if (written &&
        acked_.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return slot.has_value() || !connected_; }))
        result = slot;
    // Erased on every outcome, so an Ack that comes after the time-out finds no entry and is
    // ignored.
    pending_.erase(frame.sequence);
    return result;
}

// ---- the listening end -----------------------------------------------------------------

std::unique_ptr<HallListener> HallListener::Listen(const std::string& endpoint, HallLinkHandler& handler,
                                                   HallLinkOptions options) {
    const std::optional<sockaddr_un> address = EndpointAddress(endpoint);
    if (!address) return nullptr;
    const int s = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (s < 0) return nullptr;
    ::unlink(endpoint.c_str());  // a hall that ended without removing it
    // bind fails while the name exists, which is why it is unlinked just before.
    if (::bind(s, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 || ::listen(s, 16) != 0) {
        ::close(s);
        return nullptr;
    }
    return std::unique_ptr<HallListener>(new HallListener(s, endpoint, handler, options));
}

HallListener::HallListener(int socket, std::string endpoint, HallLinkHandler& handler, HallLinkOptions options)
    : socket_(socket), endpoint_(std::move(endpoint)), handler_(handler), options_(options), stopFd_(MakeStopFd()) {
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

HallListener::~HallListener() {
    Signal(stopFd_);
    // With the acceptor gone, no further link can be added while the rest is taken down.
    acceptor_.join();
    ::close(socket_);
    ::unlink(endpoint_.c_str());
    std::vector<std::unique_ptr<HallLink>> links;
    {
        std::lock_guard guard(lock_);
        // The links are moved out under the lock but destroyed without it: each destructor joins a
        // reader whose OnHangUp may call Links, which needs this lock.
        links.swap(links_);
    }
    links.clear();
    ::close(stopFd_);
}

void HallListener::AcceptLoop() {
    while (WaitReadable(socket_, stopFd_)) {
        const int s = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (s < 0) continue;
        // Adopt starts the reader before the link is in links_, so a handler may be called for a
        // link that Links does not list yet.
        std::unique_ptr<HallLink> link = HallLink::Adopt(s, handler_, options_);
        if (!link) {
            ++refused_;
            continue;
        }
        std::lock_guard guard(lock_);
        links_.push_back(std::move(link));
        added_.notify_all();
    }
}

// Counts the links held, whether or not they are still connected; a count of 0 is met at once.
bool HallListener::WaitForLinks(size_t count, uint32_t timeoutMs) {
    std::unique_lock guard(lock_);
    return added_.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return links_.size() >= count; });
}

// The pointers are a snapshot and stay owned by the listener: callers must not delete them or use
// them once it is destroyed.
std::vector<HallLink*> HallListener::Links() const {
    std::lock_guard guard(lock_);
    std::vector<HallLink*> links;
    for (const std::unique_ptr<HallLink>& link : links_) links.push_back(link.get());
    return links;
}

}  // namespace platform
