#pragma once
// The one reader of the game protocol's byte stream: bytes in, split any way (a byte at
// a time or many packets in one read), whole decoded messages or one framing error
// out. The connection's socket thread and the loopback servers read the wire with it.
//
// A packet's length is judged as soon as its four bytes are there. Requests and
// notifications are put together fragment by fragment: a first fragment starts a
// message, the next must carry the same id and the next index, anything else drops
// the message in progress and is dropped itself. Responses count only for the id the
// sender awaits: an older id or a repeated fragment is ignored; a response nobody
// awaits, a newer id or a gap is a framing error. A message may take at most
// kMaxMessageBytes while it arrives. After a framing error nothing more is read.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "net/wyd_buffer.h"
#include "net/wyd_message.h"
#include "net/wyd_message_codec.h"
#include "net/wyd_packet.h"

class WydReassemblySink {
public:
    virtual ~WydReassemblySink() = default;
    // A request or notification, whole and decoded, with its first fragment's head.
    virtual void OnMessage(const WydDeliveryHead& head, WydMessage&& message) = 0;
    // The awaited response, whole and decoded.
    virtual void OnResponse(uint32_t /*messageId*/, WydMessage&& /*message*/) {}
    // In the waiting mode: the peer's first data came (and was dropped).
    virtual void OnFirstData() {}
};

class CWydReassembler {
public:
    struct Settings {
        const uint8_t* key = nullptr;  // not copied: it must outlive the reassembler
        int keyBits = 128;
        uint32_t maxFragment = WYD_MAX_FRAGMENT;
        bool firstDataIsHello = false;  // the waiting mode: the first read's bytes only say hello
    };
    // The chunks of the largest body the codec decodes, with room for its layers.
    static constexpr size_t kMaxMessageBytes = 2 * kWydMaxMessageSize;

    explicit CWydReassembler(const Settings& settings);
    CWydReassembler(const CWydReassembler&) = delete;
    CWydReassembler& operator=(const CWydReassembler&) = delete;

    // The socket and serial that the heads of delivered messages carry.
    void SetConnection(uint32_t socket, uint32_t serial);

    // Any thread: the id of the response now awaited (0: none). A response in
    // progress is dropped.
    void ExpectResponse(uint32_t id);

    // The reading thread: room for at least n more bytes at the stream's end, for a
    // read straight into it, then Commit of the bytes written there. Commit handles
    // every whole packet buffered; in the waiting mode the first Commit's bytes are
    // the hello. Both Commit and Feed answer false at a framing error.
    uint8_t* WriteSpace(size_t n);
    bool Commit(size_t n, WydReassemblySink& sink);
    bool Feed(const uint8_t* data, size_t n, WydReassemblySink& sink);

    bool Failed() const { return failed_; }
    size_t Buffered() const { return end_ - start_; }

private:
    bool TakePacket(const WydPacketView& packet, WydReassemblySink& sink);
    bool TakeRequestFragment(const WydPacketView& packet, WydReassemblySink& sink);
    bool TakeResponseFragment(const WydPacketView& packet, WydReassemblySink& sink);
    void DropRequest();
    void ExpectLocked(uint32_t id);
    bool Decode(WydBytes encoded, WydMessage& message);

    const uint32_t maxFragment_;
    CWydMessageCodec codec_;  // the reading thread's
    uint32_t socket_ = 0;
    uint32_t serial_ = 0;
    bool awaitingHello_;
    bool failed_ = false;

    // Bytes read but not yet taken: [start_, end_) of stream_.
    std::vector<uint8_t> stream_;
    size_t start_ = 0;
    size_t end_ = 0;

    // The request or notification being put together (the reading thread's).
    WydDeliveryHead requestHead_;
    uint32_t requestId_ = 0;  // 0: none in progress
    uint32_t requestLastIndex_ = 0;
    WydBuffer requestBytes_;

    // The awaited response, shared with the sender that sets the id.
    std::mutex expectLock_;
    uint32_t expectedResponseId_ = 0;
    uint32_t responseLastIndex_ = 0;
    WydBuffer responseBytes_;
};
