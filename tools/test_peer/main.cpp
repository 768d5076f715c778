// The test peer as a program: listens on 127.0.0.1, prints its port, and answers
// every request that wants a reply with result 0 and the request's own data.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "net/wyd_codec.h"
#include "tools/test_peer/test_peer.h"

int main(int argc, char** argv) {
    uint8_t key[16];
    const char* hex = argc > 2 && std::strcmp(argv[1], "--key") == 0 ? argv[2] : std::getenv("WYD_CONNECTION_KEY");
    if (!test_peer::ParseHexKey(hex, key)) {
        std::fprintf(stderr, "usage: %s --key <32 hex digits>  (or WYD_CONNECTION_KEY)\n", argv[0]);
        return 2;
    }
    test_peer::TestPeer peer({key, 128, WYD_CIPHER_AES, true});
    peer.SetResponder([](const test_peer::ReceivedMessage& request) {
        WydMessage reply = request.message;
        reply.head[1] = 0;
        return std::optional<WydMessage>(reply);
    });
    std::printf("%u\n", peer.Port());
    std::fflush(stdout);
    while (true) std::this_thread::sleep_for(std::chrono::hours(1));
}
