// Hostile proxy replies against the handshake: the first byte picks the proxy type,
// the mode and the credentials, the second how the reply is cut into reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "net/wyd_proxy_handshake.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    ProxyRequestSettings settings;
    settings.type = 1 + data[0] % 4;
    settings.mode = (data[0] & 0x10) ? PROXY_MODE_BIND : PROXY_MODE_CONNECT;
    settings.targetName = "game.example";
    settings.targetAddress = (data[0] & 0x20) ? 0x0100007F : 0;
    settings.targetPort = 8080;
    settings.authenticate = (data[0] & 0x40) != 0;
    settings.user = (data[0] & 0x80) ? "user" : "";
    settings.password = "password";
    const size_t readSize = 1 + data[1] % 16;
    data += 2;
    size -= 2;

    ProxyHandshake handshake;
    if (!handshake.Begin(settings)) return 0;
    size_t at = 0;
    while (at < size && handshake.Running()) {
        handshake.TakeRequest();
        size_t n = handshake.BytesWanted();
        if (n > readSize) n = readSize;
        if (n > size - at) n = size - at;
        const ProxyHandshake::Progress p = handshake.Feed(data + at, n);
        at += n;
        if (p == ProxyHandshake::Progress::Failed && handshake.Error() == 0) std::abort();
    }
    if (!handshake.Running() && handshake.BytesWanted() != 0) std::abort();
    return 0;
}
