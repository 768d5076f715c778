#pragma once
// The local table server, version 1: a game server stand-in on 127.0.0.1 for the
// client's tests and the loopback game. One session per client: it checks the
// greeting, reads requests through the client's own reassembler, answers the version
// check, seats the client when it enters and tells the others, relays chat and calls,
// lets it leave (also when its connection is lost), and answers everything else as the
// test scripts it. It never answers a request that wants no reply; it answers one
// request at a time, with that request's id, and writes each message whole.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/wyd_message.h"
#include "platform/core/socket.h"
#include "tools/table_server/fixture.h"
#include "tools/table_server/protocol.h"
#include "tools/table_server/records.h"

namespace table_server {

// A reply the test chose for a request id: its code and data, after a delay, or none.
struct ScriptedReply {
    int32_t code = RES_OK;
    Bytes data;
    int delayMs = 0;
    bool silent = false;  // no reply at all: the client's wait runs out
};

struct ReceivedRequest {
    int32_t userId = 0;  // of the session, once it entered
    uint32_t id = 0;
    uint32_t wantsReply = 0;
    Bytes body;
};

class TableServer {
public:
    enum class EnterReply { Ok, Seats };

    struct Config {
        const uint8_t* key = nullptr;  // 16 bytes, kept by the caller
        Fixture fixture;
        std::vector<int32_t> versionReply = {3, 1, 0, 0, 0, 0, 0};
        EnterReply enterReply = EnterReply::Ok;
        Bytes gameData;  // what an entering player receives (behind the seats)
    };

    explicit TableServer(Config config);
    ~TableServer();
    TableServer(const TableServer&) = delete;
    TableServer& operator=(const TableServer&) = delete;

    uint16_t Port() const { return port_; }

    // From now on requests with the id get this reply (enter: a code other than the
    // two enter results refuses the entry).
    void Script(uint32_t requestId, ScriptedReply reply);
    // A notification to the session of one user, or to every session.
    bool Notify(int32_t userId, uint32_t id, const Bytes& data);
    void NotifyAll(uint32_t id, const Bytes& data);
    // Ends the connection of a user at the table, as a server that goes away would; false
    // when the user has none.
    bool Drop(int32_t userId);

    // ---- what happened, for the tests
    bool WaitForSessions(int count, int timeoutMs);
    int Sessions() const;
    std::vector<std::string> Greetings() const;
    int RejectedGreetings() const { return rejectedGreetings_.load(); }
    std::optional<ReceivedRequest> WaitForRequest(int timeoutMs);
    bool WaitForSeated(int32_t userId, int timeoutMs);
    bool IsSeated(int32_t userId) const;

private:
    struct Session;
    class Reader;

    void AcceptLoop();
    void Serve(std::shared_ptr<Session> session);
    void OnRequest(Session& session, uint32_t messageId, uint32_t wantsReply, WydMessage&& request);
    std::optional<ScriptedReply> Handle(Session& session, uint32_t id, const Bytes& body);
    std::optional<ScriptedReply> Enter(Session& session, const Bytes& body);
    void Leave(Session& session);
    void Relay(const Session& from, bool toSender, uint32_t id, const Bytes& data);
    bool Send(Session& session, uint32_t type, uint32_t messageId, uint32_t id, const Bytes& data);
    std::vector<std::shared_ptr<Session>> Snapshot() const;
    // The session of a user at the table (a player or a looker-on), or none.
    std::shared_ptr<Session> FindSeated(int32_t userId) const;
    std::shared_ptr<Session> FindSeatedLocked(int32_t userId) const;
    std::optional<ScriptedReply> ScriptFor(uint32_t id) const;

    Config config_;
    platform::SocketHandle listener_ = platform::kNoSocket;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> rejectedGreetings_{0};
    std::thread acceptor_;

    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::shared_ptr<Session>> sessions_;
    std::vector<std::thread> threads_;
    std::vector<std::string> greetings_;
    std::deque<ReceivedRequest> requests_;
    std::map<uint32_t, ScriptedReply> scripts_;
};

}  // namespace table_server
