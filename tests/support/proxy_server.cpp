#include "support/proxy_server.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "platform/core/socket.h"

namespace testing_support {
namespace {

std::string FindProgram(const std::string& name) {
    for (const char* folder : {"/usr/sbin/", "/usr/bin/", "/sbin/"})
        if (platform::ProgramExists(folder + name)) return folder + name;
    return platform::ProgramExists(name) ? name : std::string();
}

// A port for a proxy, free a moment ago and below the range from which the kernel hands
// out the ports of bind(0) and of outgoing connections: no other test's server or
// connection can take it while the proxy starts, only another proxy by chance.
uint16_t ProxyPort() {
    int low = 32768;
    std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> low;
    static std::mt19937 random{std::random_device{}()};
    while (true) {
        const auto port = static_cast<uint16_t>(std::max(1024, low - 12000) + random() % 11000);
        const platform::SocketHandle probe = platform::ListenTcp(platform::kLoopbackAddress, port, 1, nullptr);
        if (probe == platform::kNoSocket) continue;
        platform::CloseSocket(probe);
        return port;
    }
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
}

bool RunningAsRoot() { return ::geteuid() == 0; }

}  // namespace

bool ProxyServer::Start(const std::string& name, const std::string& config, const std::vector<std::string>& arguments) {
    program_ = FindProgram(name);
    if (program_.empty()) {
        ADD_FAILURE() << name << " is not installed (scripts/setup installs it)";
        return false;
    }
    // A port another test took in the meantime makes the proxy give up: try anew.
    for (int attempt = 0; attempt < 5; ++attempt) {
        port_ = ProxyPort();
        if (!process_.Start(program_, Filled(arguments, Filled(name, config)), dir_.File(name + ".log"))) {
            ADD_FAILURE() << name << " could not be started";
            return false;
        }
        if (Listening()) return true;
        process_.Stop();
    }
    ADD_FAILURE() << name << " did not start listening:\n" << ReadFile(dir_.File(name + ".log"));
    return false;
}

// Writes the configuration with the port filled in; answers its file.
std::string ProxyServer::Filled(const std::string& name, std::string config) const {
    Replace(config, "@PORT", std::to_string(port_));
    const std::string file = dir_.File(name + ".conf");
    WriteFile(file, config);
    return file;
}

std::vector<std::string> ProxyServer::Filled(std::vector<std::string> arguments, const std::string& configFile) const {
    for (std::string& a : arguments) {
        Replace(a, "@CONF", configFile);
        Replace(a, "@PORT", std::to_string(port_));
    }
    return arguments;
}

// Up to 5 s for the proxy to listen; false at once when it gave up.
bool ProxyServer::Listening() {
    for (int i = 0; i < 100 && process_.Running(); ++i) {
        platform::SocketHandle probe = platform::CreateTcpSocket();
        const bool up = platform::ConnectWithin(probe, platform::kLoopbackAddress, port_, 200, nullptr);
        platform::CloseSocket(probe);
        if (up) return process_.Running();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::string DantedConfig() {
    std::string config =
        "logoutput: stderr\n"
        "internal: 127.0.0.1 port = @PORT\n"
        "external: 127.0.0.1\n"
        "clientmethod: none\n"
        "socksmethod: none\n";
    if (RunningAsRoot()) config += "user.privileged: root\nuser.unprivileged: nobody\n";
    config +=
        "client pass {\n  from: 127.0.0.0/8 to: 0.0.0.0/0\n}\n"
        "socks block {\n  from: 0.0.0.0/0 to: 127.0.0.1/32 port = 9\n}\n"
        "socks pass {\n  from: 0.0.0.0/0 to: 0.0.0.0/0\n  protocol: tcp\n  command: connect\n}\n";
    return config;
}

std::string TinyproxyConfig(const std::string& extra) {
    std::string config = "Port @PORT\nListen 127.0.0.1\nTimeout 30\nLogLevel Error\nMaxClients 20\nAllow 127.0.0.1\n";
    if (RunningAsRoot()) config += "User nobody\nGroup nogroup\n";
    return config + extra;
}

}  // namespace testing_support
