// Packets from the network through the connection's reassembly and decoding: the first
// byte says which response id is awaited, the rest is a stream of packets.
#include <cstddef>
#include <cstdint>

#include "net/wyd_codec.h"
#include "net/wyd_le.h"
#include "net/wyd_socket_client.h"
#include "tools/test_peer/test_peer.h"

namespace {

class ReassemblyOnly : public CWydSocketClient {
public:
    ReassemblyOnly() : CWydSocketClient(test_peer::kTestKey, 128, WYD_CIPHER_AES, 0, 1, WYD_MAX_FRAGMENT) {}
    int Take(const WydPacketView& packet, WydPeer& peer) { return OnPacket(packet, peer); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static ReassemblyOnly client;
    WydPeer peer;
    peer.expectedResponseId = data[0] % 4;
    size_t at = 1;
    while (size - at >= 4) {
        const size_t whole = static_cast<size_t>(LoadLe32(data + at)) + 4;
        if (whole > size - at || whole < 4) break;
        WydPacketView view;
        if (ParsePacket(data + at, whole, WYD_MAX_FRAGMENT, view) && !client.Take(view, peer)) break;
        at += whole;
    }
    return 0;
}
