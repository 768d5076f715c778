// The table server as a program: listens on 127.0.0.1, prints its port, and serves the
// room and table of a fixture ini until it is stopped.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "tools/table_server/table_server.h"
#include "tools/test_peer/wire_io.h"

int main(int argc, char** argv) {
    const char* hex = std::getenv("WYD_CONNECTION_KEY");
    const char* fixturePath = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--key") == 0) hex = argv[i + 1];
        if (std::strcmp(argv[i], "--fixture") == 0) fixturePath = argv[i + 1];
    }
    uint8_t key[16];
    if (!test_peer::ParseHexKey(hex, key) || !fixturePath) {
        std::fprintf(stderr, "usage: %s --key <32 hex digits> --fixture <ini>  (or WYD_CONNECTION_KEY)\n", argv[0]);
        return 2;
    }
    std::optional<table_server::Fixture> fixture = table_server::Fixture::Load(fixturePath);
    if (!fixture) {
        std::fprintf(stderr, "%s: no [ROOM] in %s\n", argv[0], fixturePath);
        return 2;
    }
    table_server::TableServer::Config config;
    config.key = key;
    config.fixture = std::move(*fixture);
    table_server::TableServer server(std::move(config));
    std::printf("%u\n", server.Port());
    std::fflush(stdout);
    while (true) std::this_thread::sleep_for(std::chrono::hours(1));
}
