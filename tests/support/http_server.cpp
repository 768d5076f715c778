/*
 * Answers one HTTP request per connection with a canned reply and keeps a record of the request.
 * LoopbackServer calls Serve on a thread of its own for each connection; Serve gathers bytes until
 * head and body are complete, has ParseHead split the head, then looks up the reply and stores the
 * request. Tests add routes and read the record from their own thread meanwhile, so both tables
 * are touched only under lock_.
 */
#include "support/http_server.h"

#include <chrono>
#include <cstdlib>
#include <optional>

#include "platform/core/ascii_case.h"

namespace testing_support {
namespace {

constexpr int kSliceMs = 50;
constexpr auto kRequestTimeLimit = std::chrono::seconds(5);

// For a lone "\r", end is npos and the length wraps round to 0, which gives the empty string.
std::string Trimmed(const std::string& text) {
    const size_t begin = text.find_first_not_of(' ');
    const size_t end = text.find_last_not_of(" \r");
    return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
}

// The head must still end with the line break of its last header, as the loop stops there. Names
// are lowered so that lookups ignore case, and a repeated header keeps its last value. A request
// line without two spaces gives nullopt.
std::optional<HttpRequestSeen> ParseHead(const std::string& head) {
    HttpRequestSeen request;
    size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const size_t firstSpace = requestLine.find(' ');
    const size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    if (firstSpace == std::string::npos || secondSpace == std::string::npos) return std::nullopt;
    request.method = requestLine.substr(0, firstSpace);
    request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    while (lineEnd != std::string::npos && lineEnd + 2 < head.size()) {
        const size_t next = head.find("\r\n", lineEnd + 2);
        const std::string line = head.substr(lineEnd + 2, next - lineEnd - 2);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) request.headers[AsciiLowered(line.substr(0, colon))] = Trimmed(line.substr(colon + 1));
        lineEnd = next;
    }
    request.host = request.headers["host"];
    return request;
}

std::string StatusText(int status) {
    switch (status) {
        case 200: return "OK";
        case 302: return "Found";
        default: return "Not Found";
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() : server_([this](platform::SocketHandle s) { Serve(s); }) {}

// The flag is set before the members go. server_ is destroyed first and joins its threads, and
// each Serve still reading sees the flag within one slice.
LoopbackHttpServer::~LoopbackHttpServer() { stopping_ = true; }

void LoopbackHttpServer::Route(const std::string& path, HttpReply reply) {
    std::lock_guard guard(lock_);
    routes_[path] = std::move(reply);
}

std::vector<HttpRequestSeen> LoopbackHttpServer::Requests() const {
    std::lock_guard guard(lock_);
    return seen_;
}

bool LoopbackHttpServer::WasAskedFor(const std::string& hostStart) const {
    // rfind with position 0 matches only at the start, so an empty text matches any request.
    std::lock_guard guard(lock_);
    for (const HttpRequestSeen& request : seen_)
        if (request.host.rfind(hostStart, 0) == 0) return true;
    return false;
}

void LoopbackHttpServer::Serve(platform::SocketHandle connection) {
    // Reads in short slices so that a connection the browser opens and never uses does not
    // hold up the server's end.
    const auto deadline = std::chrono::steady_clock::now() + kRequestTimeLimit;
    std::string bytes;
    std::optional<HttpRequestSeen> request;
    size_t bodyStart = 0;
    size_t bodyLength = 0;
    while (!stopping_ && std::chrono::steady_clock::now() < deadline) {
        if (request && bytes.size() >= bodyStart + bodyLength) break;
        platform::WaitItem item{connection, platform::kReadable, 0};
        if (platform::WaitForReadiness(&item, 1, kSliceMs) <= 0) continue;
        char buffer[4096];
        const ssize_t got = platform::ReceiveSome(connection, buffer, sizeof buffer, nullptr);
        if (got <= 0) return;
        bytes.append(buffer, static_cast<size_t>(got));
        // The whole buffer is searched, since the blank line may be split between two reads.
        const size_t headEnd = bytes.find("\r\n\r\n");
        if (!request && headEnd != std::string::npos) {
            // For "GET / HTTP/1.1\r\nHost: a\r\n\r\n" headEnd is 23: the head passed on is 25
            // bytes long and the body starts at 27.
            request = ParseHead(bytes.substr(0, headEnd + 2));
            if (!request) return;
            bodyStart = headEnd + 4;
            bodyLength = request->headers.count("content-length") ? std::strtoul(request->headers["content-length"].c_str(), nullptr, 10) : 0;
        }
    }
    // A request cut short by the time limit, the peer or the server's end gets no reply and is not
    // recorded.
    if (!request || bytes.size() < bodyStart + bodyLength) return;
    request->body = bytes.substr(bodyStart, bodyLength);

    HttpReply reply{404, "not found", "text/plain", ""};
    {
        std::lock_guard guard(lock_);
        const std::string path = request->target.substr(0, request->target.find('?'));
        if (const auto it = routes_.find(path); it != routes_.end()) reply = it->second;
        // Recorded before the reply goes out, so a test that has received the reply will find its
        // request in Requests().
        seen_.push_back(*request);
    }
    std::string response = "HTTP/1.1 " + std::to_string(reply.status) + " " + StatusText(reply.status) + "\r\n";
    response += "Content-Type: " + reply.contentType + "\r\n";
    if (!reply.location.empty()) response += "Location: " + reply.location + "\r\n";
    response += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nCache-Control: no-store\r\n";
    response += "Connection: close\r\n\r\n" + reply.body;
    WriteAll(connection, response);
}

}  // namespace testing_support
