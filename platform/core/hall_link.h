#pragma once
// The hall link: the local socket between the client and the hall program, which stands
// in for the hall's window messages and WM_COPYDATA records. Each hall listens on a
// SOCK_SEQPACKET socket in the user's runtime folder, named by the launch record's hall
// window; "GameHallFrame" is a fixed endpoint beside it. Both ends take a peer only
// when it runs as the same user (SO_PEERCRED). A link's reader thread decodes the
// frames (hall_link_frames.h), answers sends and copy-data with acks, and hands
// everything to the link's handler; a sender waits for its ack within a time-out.
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/hall_link_frames.h"
#include "platform/core/window_ids.h"

namespace platform {

// The message that brings a copy-data record to a window: lParam is a HallCopyData*,
// new and the receiver's (DiscardCopyData frees one that is not handled).
inline constexpr uint32_t WM_COPYDATA = 0x004A;

struct HallCopyData {
    uint32_t kind = 0;
    WindowId sender = kNoWindow;
    std::vector<uint8_t> bytes;
};
void DiscardCopyData(const Message& posted);

// The folder of the endpoints: $XDG_RUNTIME_DIR, else a folder of this user's own (mode
// 0700) in the temp folder. Empty when neither can be had safely.
std::string HallEndpointFolder();
// The endpoint of the hall whose window the launch record names, and the fixed one.
std::string HallEndpoint(uint32_t hallWindow);
std::string HallFrameEndpoint();

struct HallMessage {
    uint32_t message = 0;
    uint32_t wParam = 0;
    uint32_t lParam = 0;
};

class HallLink;

// What a link does with what its peer sends; called on the link's reader thread, which
// must not wait there for an ack of its own (no Send or SendCopyData from a handler).
class HallLinkHandler {
public:
    virtual ~HallLinkHandler() = default;
    virtual void OnPost(HallLink& link, const HallMessage& message);
    // The ack's result, or nothing to leave the send unanswered.
    virtual std::optional<uint32_t> OnSend(HallLink& link, const HallMessage& message);
    // By default the record goes to the target window's port as WM_COPYDATA and is acked
    // on receipt: 1 when the window took it, 0 when there is no such window.
    virtual std::optional<uint32_t> OnCopyData(HallLink& link, WindowId target, HallCopyData&& data);
    virtual void OnHangUp(HallLink& link);
};

struct HallLinkOptions {
    uid_t peerUid = ::geteuid();  // the only user whose peer is taken
};

class HallLink {
public:
    // Connects to a hall's endpoint; null when none listens there or its peer is
    // another user.
    static std::unique_ptr<HallLink> Connect(const std::string& endpoint, HallLinkHandler& handler,
                                             HallLinkOptions options = {});
    // Takes an accepted socket (closed when its peer is another user, and then null).
    static std::unique_ptr<HallLink> Adopt(int socket, HallLinkHandler& handler, HallLinkOptions options = {});

    ~HallLink();
    HallLink(const HallLink&) = delete;
    HallLink& operator=(const HallLink&) = delete;

    bool Post(const HallMessage& message);
    // The ack's result; nothing when none came within the time-out or the link broke.
    std::optional<uint32_t> Send(const HallMessage& message, uint32_t timeoutMs);
    std::optional<uint32_t> SendCopyData(WindowId target, uint32_t kind, WindowId sender,
                                         std::span<const uint8_t> bytes, uint32_t timeoutMs);
    // Writes one datagram as it is (the stand-in hall's broken frames).
    bool SendDatagram(std::span<const uint8_t> datagram);

    // The process at the other end.
    pid_t PeerPid() const { return peerPid_; }

    // False once either end hung up.
    bool IsConnected() const { return connected_.load(); }
    // Ends the link; the peer sees it at once.
    void HangUp();

private:
    HallLink(int socket, pid_t peerPid, HallLinkHandler& handler);
    void ReadLoop();
    void Dispatch(HallFrame&& frame);
    std::optional<uint32_t> SendAndWait(HallFrame& frame, uint32_t timeoutMs);
    bool Write(const HallFrame& frame);

    const int socket_;
    const pid_t peerPid_;
    HallLinkHandler& handler_;
    std::atomic<bool> connected_{true};
    std::atomic<uint32_t> sequence_{0};
    std::mutex writeLock_;
    std::mutex acksLock_;
    std::condition_variable acked_;
    std::map<uint32_t, std::optional<uint32_t>> pending_;  // sequence -> ack's result
    int stopFd_ = -1;
    std::thread reader_;
};

// A hall's listening end: every peer of the same user that connects gets a link with the
// handler; the links live as long as the listener.
class HallListener {
public:
    // Null when the endpoint cannot be bound.
    static std::unique_ptr<HallListener> Listen(const std::string& endpoint, HallLinkHandler& handler,
                                                HallLinkOptions options = {});
    ~HallListener();
    HallListener(const HallListener&) = delete;
    HallListener& operator=(const HallListener&) = delete;

    const std::string& Endpoint() const { return endpoint_; }
    // Waits until at least count peers were taken; the links in the order they came.
    bool WaitForLinks(size_t count, uint32_t timeoutMs);
    std::vector<HallLink*> Links() const;
    int RefusedPeers() const { return refused_.load(); }

private:
    HallListener(int socket, std::string endpoint, HallLinkHandler& handler, HallLinkOptions options);
    void AcceptLoop();

    const int socket_;
    const std::string endpoint_;
    HallLinkHandler& handler_;
    const HallLinkOptions options_;
    std::atomic<int> refused_{0};
    mutable std::mutex lock_;
    std::condition_variable added_;
    std::vector<std::unique_ptr<HallLink>> links_;
    int stopFd_ = -1;
    std::thread acceptor_;
};

}  // namespace platform
