#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the web view tests: it answers from a table of
// paths, closes every connection after one reply, and records what it was asked.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/loopback_server.h"

namespace testing_support {

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/html; charset=utf-8";
    std::string location;  // for a redirect
};

inline HttpReply HtmlPage(std::string html) { return {200, std::move(html), "text/html; charset=utf-8", ""}; }
inline HttpReply Redirect(std::string location) { return {302, "", "text/plain", std::move(location)}; }

struct HttpRequestSeen {
    std::string method;
    std::string target;  // as on the request line
    std::string host;    // the Host header
    std::map<std::string, std::string> headers;  // by lower-case name
    std::string body;
};

class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    uint16_t Port() const { return server_.Port(); }
    // The reply for a path (the target without its query); other paths get 404.
    void Route(const std::string& path, HttpReply reply);
    std::vector<HttpRequestSeen> Requests() const;
    // Whether any request named a host that starts with the text.
    bool WasAskedFor(const std::string& hostStart) const;

private:
    void Serve(platform::SocketHandle connection);

    mutable std::mutex lock_;
    std::map<std::string, HttpReply> routes_;
    std::vector<HttpRequestSeen> seen_;
    std::atomic<bool> stopping_{false};
    LoopbackServer server_;  // last: its threads use everything above
};

}  // namespace testing_support
