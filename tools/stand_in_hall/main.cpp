// The stand-in hall as a program: serves the hall link for the fixture's table and, when
// asked, launches a client for each user with its launch record and its folders (the
// program folder as WYD_PROGRAM_FOLDER), until it is stopped or, with
// --until-clients-end 1, until every client it launched has ended.
//
//   wyd_stand_in_hall --hall-key <hex> --connection-key <hex> --fixture <ini> --folder <dir>
//                     [--window <n>] [--server-port <port> --client <program> --user <id>...]
//                     [--until-clients-end 1]
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "tools/stand_in_hall/stand_in_hall.h"
#include "tools/test_peer/wire_io.h"

namespace {

volatile std::sig_atomic_t stopped = 0;
void Stop(int) { stopped = 1; }

}  // namespace

int main(int argc, char** argv) {
    std::string hallKeyHex, connectionKeyHex, fixturePath, folder, client;
    uint32_t window = 7001;
    uint16_t serverPort = 0;
    std::vector<int32_t> users;
    bool untilClientsEnd = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--hall-key") hallKeyHex = value;
        if (option == "--connection-key") connectionKeyHex = value;
        if (option == "--fixture") fixturePath = value;
        if (option == "--folder") folder = value + "/";
        if (option == "--window") window = static_cast<uint32_t>(std::stoul(value));
        if (option == "--server-port") serverPort = static_cast<uint16_t>(std::stoul(value));
        if (option == "--client") client = value;
        if (option == "--user") users.push_back(std::stoi(value));
        if (option == "--until-clients-end") untilClientsEnd = value == "1";
    }
    uint8_t hallKey[16];
    std::optional<table_server::Fixture> fixture = table_server::Fixture::Load(fixturePath);
    if (!test_peer::ParseHexKey(hallKeyHex.c_str(), hallKey) || !fixture || folder.size() < 2) {
        std::fprintf(stderr, "usage: %s --hall-key <hex> --connection-key <hex> --fixture <ini> --folder <dir>\n",
                     argv[0]);
        return 2;
    }
    stand_in_hall::StandInHall hall({hallKey, *fixture, window});
    if (!hall.IsListening()) {
        std::fprintf(stderr, "%s: cannot listen at %s\n", argv[0], platform::HallEndpoint(window).c_str());
        return 1;
    }
    std::printf("%s\n", platform::HallEndpoint(window).c_str());
    std::fflush(stdout);
    for (int32_t userId : users) {
        const stand_in_hall::FixtureUser* user = fixture->FindUser(userId);
        const stand_in_hall::ClientFolders folders{folder + "system/", folder + "hall/",
                                                   folder + "client-" + std::to_string(userId) + "/"};
        if (!user || client.empty() ||
            !stand_in_hall::PrepareFolders(folders, *fixture, connectionKeyHex, hallKeyHex) ||
            !hall.Launch(userId, client,
                         stand_in_hall::LaunchRecord(stand_in_hall::LaunchFields(*fixture, *user, window, serverPort)),
                         {"WYD_SYSTEM_FOLDER=" + folders.system, "WYD_PROGRAM_FOLDER=" + folders.program}))
            std::fprintf(stderr, "%s: no client for user %d\n", argv[0], userId);
    }
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    const auto anyRunning = [&] {
        return std::any_of(users.begin(), users.end(), [&](int32_t user) { return hall.IsRunning(user); });
    };
    while (!stopped && (!untilClientsEnd || anyRunning())) {
        if (untilClientsEnd) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a client's end has no other signal here
        } else {
            ::pause();
        }
    }
    return 0;
}
