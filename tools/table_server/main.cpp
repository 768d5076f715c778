// The table server as a program: listens on 127.0.0.1, prints its port, and serves the
// room and table of a fixture ini until it is stopped. Each line on its input is a
// notification for every client (notices.h); an unknown line is answered on stderr.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "tools/table_server/notices.h"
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
    config.fixture = *fixture;
    table_server::TableServer server(config);
    std::printf("%u\n", server.Port());
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);) {
        if (const std::optional<table_server::Notice> notice = table_server::ParseNotice(line, config.fixture))
            server.NotifyAll(notice->id, notice->body);
        else if (!line.empty())
            std::fprintf(stderr, "%s: not a notice: %s\n", argv[0], line.c_str());
    }
    while (true) std::this_thread::sleep_for(std::chrono::hours(1));
}
