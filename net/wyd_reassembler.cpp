/*
 * Cuts a byte stream into packets and joins their fragments into decoded messages for a sink.
 * Bytes enter at the end of stream_, through Feed or through WriteSpace followed by Commit. Commit
 * takes off each complete packet and passes it by type to the request or the response path, which
 * gather fragments in separate buffers. The response state is also set by the sending thread, so
 * it is touched under expectLock_. Once failed_ is set it stays set, and further input is refused.
 */
#include "net/wyd_reassembler.h"

#include <cstring>

#include "net/wyd_le.h"

CWydReassembler::CWydReassembler(const Settings& settings)
    : maxFragment_(ClampMaxFragment(settings.maxFragment)),
      codec_(settings.key, settings.keyBits),
      awaitingHello_(settings.firstDataIsHello) {}

void CWydReassembler::SetConnection(uint32_t socket, uint32_t serial) {
    socket_ = socket;
    serial_ = serial;
}

void CWydReassembler::ExpectResponse(uint32_t id) {
    std::lock_guard lock(expectLock_);
    ExpectLocked(id);
}

// The caller holds expectLock_. Index 0 makes fragment 1 the next one taken, and id 0 means that
// no response is awaited.
void CWydReassembler::ExpectLocked(uint32_t id) {
    responseBytes_.Clear();
    expectedResponseId_ = id;
    responseLastIndex_ = 0;
}

uint8_t* CWydReassembler::WriteSpace(size_t n) {
    // Example: with 100 bytes of room, start_ 60, end_ 90 and n 50, only 10 are free; moving the
    // 30 remaining bytes to the front frees 70 and no growth is needed.
    if (start_ > 0 && stream_.size() - end_ < n) {
        // Move what is left to the front before growing.
        std::memmove(stream_.data(), stream_.data() + start_, end_ - start_);
        end_ -= start_;
        start_ = 0;
    }
    if (stream_.size() - end_ < n) stream_.resize(end_ + n);
    return stream_.data() + end_;
}

bool CWydReassembler::Feed(const uint8_t* data, size_t n, WydReassemblySink& sink) {
    if (failed_) return false;
    if (n > 0) std::memcpy(WriteSpace(n), data, n);
    return Commit(n, sink);
}

bool CWydReassembler::Commit(size_t n, WydReassemblySink& sink) {
    if (failed_) return false;
    end_ += n;
    if (awaitingHello_) {
        // However long, the first data only says the peer is there.
        awaitingHello_ = false;
        start_ = end_ = 0;
        sink.OnFirstData();
        return true;
    }
    while (end_ - start_ >= 4) {
        uint8_t* packet = stream_.data() + start_;
        // A length no packet may have ends the stream at once instead of waiting for
        // its bytes.
        const uint32_t length = LoadLe32(packet);
        if (!PacketLengthFits(length, maxFragment_)) {
            failed_ = true;
            return false;
        }
        // The length does not count its own four bytes: 100 means 104 on the wire.
        const size_t whole = size_t{length} + 4;
        if (end_ - start_ < whole) break;
        WydPacketView view;
        if (!ParsePacket(packet, whole, maxFragment_, view) || !TakePacket(view, sink)) {
            failed_ = true;
            return false;
        }
        // Moved on only now, because the view points into stream_ while the packet is handled.
        start_ += whole;
    }
    if (start_ == end_) start_ = end_ = 0;
    return true;
}

bool CWydReassembler::TakePacket(const WydPacketView& packet, WydReassemblySink& sink) {
    const WydPacketHeader& h = packet.header;
    // Both must be positive as signed numbers. Zero has to be refused, because an id of 0 marks
    // nothing in progress or awaited.
    if (static_cast<int32_t>(h.messageId) <= 0 || static_cast<int32_t>(h.fragmentIndex) <= 0) return false;
    if (h.type == WYD_PACKET_REQUEST) return TakeRequestFragment(packet, sink);
    if (h.type == WYD_PACKET_RESPONSE) return TakeResponseFragment(packet, sink);
    return false;
}

bool CWydReassembler::Decode(WydBytes encoded, WydMessage& message) {
    return codec_.Decode(encoded, message.head, message.data);
}

void CWydReassembler::DropRequest() {
    requestId_ = 0;
    requestLastIndex_ = 0;
    requestBytes_.Clear();
}

bool CWydReassembler::TakeRequestFragment(const WydPacketView& packet, WydReassemblySink& sink) {
    const WydPacketHeader& h = packet.header;
    const WydBytes payload(packet.payload, packet.payloadSize);
    if (h.fragmentIndex == 1) {
        // A first fragment always starts a message: a message whose last fragment
        // never came does not take the next one with it.
        DropRequest();
        requestHead_ = WydDeliveryHead{};
        requestHead_.socket = socket_;
        requestHead_.messageId = h.messageId;
        requestHead_.wantsReply = h.wantsReply;
        requestHead_.serial = serial_;
        if (h.lastFlag) {
            // A message of one packet is decoded where it lies.
            WydMessage message;
            if (Decode(payload, message)) sink.OnMessage(requestHead_, std::move(message));
            return true;
        }
        requestId_ = h.messageId;
    } else if (requestId_ == 0) {
        // With no message in progress, a later fragment is skipped; that is no framing error.
        return true;
    } else if (h.messageId != requestId_ || h.fragmentIndex != requestLastIndex_ + 1) {
        DropRequest();
        return true;
    }
    requestLastIndex_ = h.fragmentIndex;
    if (requestBytes_.GetSize() + payload.size() > kMaxMessageBytes) {
        DropRequest();
        return false;
    }
    requestBytes_.Append(payload.data(), payload.size());
    if (!h.lastFlag) return true;
    WydMessage message;
    const bool decoded = Decode({requestBytes_.GetData(), requestBytes_.GetSize()}, message);
    // Clears the bytes only after decoding; requestHead_ is left alone and still goes to the sink.
    DropRequest();
    // One that does not decode is dropped without a word.
    if (decoded) sink.OnMessage(requestHead_, std::move(message));
    return true;
}

bool CWydReassembler::TakeResponseFragment(const WydPacketView& packet, WydReassemblySink& sink) {
    const WydPacketHeader& h = packet.header;
    WydMessage message;
    bool decoded = false;
    {
        // Held through decoding, so a sender's ExpectResponse cannot clear the bytes midway, and
        // released before the sink is called, so the sink's own locks are never taken under it.
        std::lock_guard lock(expectLock_);
        const uint32_t expected = expectedResponseId_;
        // With 7 awaited, id 6 is ignored and id 8 fails the stream. After fragment 2, another 2
        // is ignored, 3 is taken and 4 fails it.
        if (expected == 0) return false;
        if (h.messageId < expected) return true;  // an older request's answer
        if (h.messageId > expected || h.fragmentIndex > responseLastIndex_ + 1) {
            ExpectLocked(0);
            return false;
        }
        if (h.fragmentIndex <= responseLastIndex_) return true;  // a repeat
        ++responseLastIndex_;
        const WydBytes payload(packet.payload, packet.payloadSize);
        if (h.fragmentIndex == 1 && h.lastFlag) {
            decoded = Decode(payload, message);
        } else {
            if (responseBytes_.GetSize() + payload.size() > kMaxMessageBytes) {
                ExpectLocked(0);
                return false;
            }
            responseBytes_.Append(payload.data(), payload.size());
            if (!h.lastFlag) return true;
            decoded = Decode({responseBytes_.GetData(), responseBytes_.GetSize()}, message);
        }
        // Answered, or undecodable: then the sender runs into its time-out.
        ExpectLocked(0);
    }
    if (decoded) sink.OnResponse(h.messageId, std::move(message));
    return true;
}
