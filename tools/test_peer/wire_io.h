#pragma once
// The server side of the wire, shared by the loopback servers: the client's greeting,
// whole writes, and the packets of one outgoing message, cut and framed.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "net/wyd_message.h"
#include "net/wyd_message_codec.h"
#include "net/wyd_packet.h"
#include "platform/core/socket.h"

namespace test_peer {

// How one outgoing message is cut, framed and written.
struct SendOptions {
    uint32_t maxFragment = WYD_MAX_FRAGMENT;
    uint32_t cipherFlags = 0;    // 0: the server's own
    uint32_t compressFlags = 0;  // 0: stored
    bool crc = false;
    bool badCrc = false;                      // the CRC flag set over a wrong value
    std::set<uint32_t> dropFragments;         // fragment indexes left out
    std::set<uint32_t> repeatFragments;       // fragment indexes sent twice
    std::map<uint32_t, uint32_t> fragmentIds; // fragment index -> another message id
    bool oneByteWrites = false;
    bool packetPerWrite = false;              // each packet in a write of its own, not the whole message in one
};

// The packets of one message as they go on the wire, encoded with the writer's codec
// (cipherFlags are the server's own, used when the options name none).
std::vector<std::string> BuildPackets(CWydMessageCodec& encoder, uint32_t cipherFlags, uint32_t type,
                                      uint32_t messageId, const WydMessage& message, const SendOptions& options);

// A client that connected within the wait, its small writes sent at once; kNoSocket
// when none came (the accept loops look at their stop flag between waits).
platform::SocketHandle AcceptClient(platform::SocketHandle listener, int waitMs);

// Reads exactly n bytes from a blocking socket; false at the end of the stream.
bool ReadExactly(platform::SocketHandle s, uint8_t* out, size_t n);

// The client's greeting: a length word and that many bytes (at most 64 KiB); nothing
// when the stream ends first or the length is larger.
std::optional<std::string> ReadGreeting(platform::SocketHandle s);

// All bytes, one write each when asked; false when the socket refuses.
bool WriteBytes(platform::SocketHandle s, const std::string& bytes, bool oneByteWrites = false);

// A key given as 32 hex digits.
bool ParseHexKey(const char* hex, uint8_t (&key)[16]);

}  // namespace test_peer
