// Raw byte streams from the network through the one reassembler the connection reads
// with: the first byte says which response is awaited and whether the peer speaks
// first, the second how the stream is cut into reads; the rest is the stream.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "net/wyd_codec.h"
#include "net/wyd_reassembler.h"
#include "tools/test_peer/test_peer.h"

namespace {

class Checking final : public WydReassemblySink {
public:
    void OnMessage(const WydDeliveryHead& head, WydMessage&& message) override {
        if (head.messageId == 0 || message.data.size() > kWydMaxMessageSize) std::abort();
    }
    void OnResponse(uint32_t messageId, WydMessage&& message) override {
        if (messageId == 0 || message.data.size() > kWydMaxMessageSize) std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    CWydReassembler::Settings settings;
    settings.key = test_peer::kTestKey;
    settings.firstDataIsHello = (data[0] & 0x80) != 0;
    CWydReassembler reader(settings);
    reader.ExpectResponse(data[0] & 3);
    const size_t readSize = 1 + data[1] * 37u;
    Checking sink;
    bool open = true;
    for (size_t at = 2; at < size;) {
        const size_t n = size - at < readSize ? size - at : readSize;
        const bool fed = reader.Feed(data + at, n, sink);
        // Nothing is read after a framing error, and nothing unread piles up beyond a packet.
        if ((!open && fed) || reader.Buffered() > WYD_MAX_FRAGMENT + 60 + readSize) std::abort();
        open = fed;
        at += n;
    }
    return 0;
}
