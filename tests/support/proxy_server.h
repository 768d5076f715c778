#pragma once
// Real proxy servers (danted, microsocks, tinyproxy) for the tests, each started on a
// free loopback port from a configuration written for the test, and stopped with it.
#include <string>
#include <vector>

#include "platform/core/process.h"
#include "support/temp_dir.h"

namespace testing_support {

// One proxy server program for the length of a test.
class ProxyServer {
public:
    // Starts the program with the arguments; "@CONF" stands for the written
    // configuration file and "@PORT" for the port it must listen on.
    bool Start(const std::string& name, const std::string& config, const std::vector<std::string>& arguments);

    uint16_t Port() const { return port_; }

private:
    std::string Filled(const std::string& name, std::string config) const;
    std::vector<std::string> Filled(std::vector<std::string> arguments, const std::string& configFile) const;
    bool Listening();

    TempDir dir_;
    std::string program_;
    uint16_t port_ = 0;
    platform::ChildProcess process_;
};

// danted for SOCKS4 and SOCKS5 without authentication; connections to port 9 are
// refused by its rules.
std::string DantedConfig();

// tinyproxy on loopback, with the extra lines given.
std::string TinyproxyConfig(const std::string& extra);

}  // namespace testing_support
