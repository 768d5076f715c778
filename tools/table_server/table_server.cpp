/*
 * Serves game clients over loopback with one accepting thread and one thread per connection. A
 * session's thread checks the greeting, feeds received bytes to a reassembler and handles each
 * request, which may change who is at the table, be relayed to the others and be answered. lock_
 * guards the sessions, scripts, logs and threads; a session's writeLock guards what goes out on
 * its socket. Sending works on copied session pointers, so no socket write happens under lock_.
 * changed_ wakes the waiting calls.
 */
#include "tools/table_server/table_server.h"

#include <chrono>
#include <cstring>

#include "net/wyd_codec.h"
#include "net/wyd_message_codec.h"
#include "net/wyd_reassembler.h"
#include "tools/test_peer/wire_io.h"

namespace table_server {
namespace {

constexpr size_t kReadSize = 65536;
constexpr size_t kKeptRequests = 4096;  // the newest, for the tests to look at

}  // namespace

// One client's connection and what it is at the table.
struct TableServer::Session {
    explicit Session(platform::SocketHandle s, const uint8_t* key) : socket(s), encoder(key, 128) {}

    const platform::SocketHandle socket;
    std::mutex writeLock;  // one whole message at a time; guards the three below
    CWydMessageCodec encoder;
    uint32_t notificationIds = 0;
    bool closed = false;  // the descriptor may already name another socket

    // Under the server's lock.
    bool entered = false;
    EnterBlock seat;
    Bytes wire;  // the player as the others are told of them
};

// Whole requests from the reassembler, handled on the session's thread.
class TableServer::Reader final : public WydReassemblySink {
public:
    Reader(TableServer& server, Session& session) : server_(server), session_(session) {}
    void OnMessage(const WydDeliveryHead& head, WydMessage&& message) override {
        server_.OnRequest(session_, head.messageId, head.wantsReply, std::move(message));
    }

private:
    TableServer& server_;
    Session& session_;
};

TableServer::TableServer(Config config) : config_(std::move(config)) {
    listener_ = platform::ListenTcp(platform::kLoopbackAddress, 0, 16, &port_);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

TableServer::~TableServer() {
    stopping_ = true;
    // The acceptor ends first, so no session or thread can be added after the snapshot below.
    acceptor_.join();
    for (const std::shared_ptr<Session>& session : Snapshot()) platform::StopReceiving(session->socket);
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(lock_);
        threads.swap(threads_);
    }
    // The threads are joined outside lock_, since each takes it on its way out and would otherwise
    // wait for this one forever.
    for (std::thread& t : threads) t.join();
    platform::CloseSocket(listener_);
}

void TableServer::AcceptLoop() {
    while (!stopping_) {
        const platform::SocketHandle s = test_peer::AcceptClient(listener_, 20);
        // Without a client the loop goes round to look at stopping_ again, which lets the
        // destructor's join return.
        if (s == platform::kNoSocket) continue;
        auto session = std::make_shared<Session>(s, config_.key);
        std::lock_guard lock(lock_);
        sessions_.push_back(session);
        threads_.emplace_back([this, session] { Serve(session); });
        changed_.notify_all();
    }
}

void TableServer::Serve(std::shared_ptr<Session> session) {
    const std::optional<std::string> greeting = test_peer::ReadGreeting(session->socket);
    // The comparison takes in the closing NUL, 21 bytes in all. A wrong greeting is still logged
    // and counted, and then the session goes straight to its end.
    bool open = greeting && *greeting == std::string(kGreeting, kGreetingSize);
    {
        std::lock_guard lock(lock_);
        if (greeting) greetings_.push_back(*greeting);
        changed_.notify_all();
    }
    if (greeting && !open) ++rejectedGreetings_;
    CWydReassembler reassembler({config_.key, 128, WYD_MAX_FRAGMENT, false});
    Reader reader(*this, *session);
    while (open && !stopping_) {
        // Bytes are received straight into the reassembler's own space; Commit then takes as many
        // as came and passes whole requests to the reader.
        uint8_t* space = reassembler.WriteSpace(kReadSize);
        const ssize_t got = platform::ReceiveSome(session->socket, space, kReadSize, nullptr);
        open = got > 0 && reassembler.Commit(static_cast<size_t>(got), reader);
    }
    // A lost client leaves the table as if it had asked to.
    Leave(*session);
    {
        std::lock_guard lock(lock_);
        std::erase(sessions_, session);
        changed_.notify_all();
    }
    // A sender with an older snapshot may still hold this session. Closing under writeLock lets a
    // write in progress finish, and closed turns away those that come after.
    std::lock_guard writing(session->writeLock);
    session->closed = true;
    platform::CloseSocket(session->socket);
}

void TableServer::OnRequest(Session& session, uint32_t messageId, uint32_t wantsReply, WydMessage&& request) {
    const uint32_t id = request.Id();
    const Bytes body = std::move(request.data);
    {
        std::lock_guard lock(lock_);
        // Logged before it is handled, so a client's first enter request carries user 0, and a
        // waiting test may see a request before its effects.
        requests_.push_back({session.entered ? session.seat.userId : 0, id, wantsReply, body});
        if (requests_.size() > kKeptRequests) requests_.pop_front();
        changed_.notify_all();
    }
    const std::optional<ScriptedReply> reply = Handle(session, id, body);
    // A request that wants no reply never gets one.
    if (!wantsReply || !reply || reply->silent) return;
    // The wait holds up this client's further requests only; relays made by Handle have already
    // gone out.
    if (reply->delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply->delayMs));
    Send(session, WYD_PACKET_RESPONSE, messageId, static_cast<uint32_t>(reply->code), reply->data);
}

// An empty result means no reply at all, which is how relayed and leave requests end.
std::optional<ScriptedReply> TableServer::Handle(Session& session, uint32_t id, const Bytes& body) {
    switch (id) {
    case REQ_VERSION_CHECK: {
        if (std::optional<ScriptedReply> scripted = ScriptFor(id)) return scripted;
        ScriptedReply reply;
        for (size_t i = 0; i < config_.versionReply.size(); ++i) PutInt(reply.data, 4 * i, config_.versionReply[i]);
        return reply;
    }
    case REQ_ENTER_GAME: return Enter(session, body);
    case REQ_CHAT: Relay(session, false, NTF_CHAT, body); return std::nullopt;
    // The sender gets this one back as well, while the chat above goes to the others only.
    case REQ_CHAT_NOECHO: Relay(session, true, NTF_CHAT, body); return std::nullopt;
    case REQ_CALL_PLAYER: Relay(session, false, NTF_CALL_PLAYER, body); return std::nullopt;
    case REQ_LEAVE_SEAT: {
        // The one who leaves may be another user, named by the body.
        if (const std::shared_ptr<Session> leaving = FindSeated(GetInt(body, 0))) Leave(*leaving);
        return std::nullopt;
    }
    case REQ_QUERY_GAME_RUNNING: {
        // The room's options word first, then whatever the script adds.
        ScriptedReply reply = ScriptFor(id).value_or(ScriptedReply{});
        Bytes data;
        PutInt(data, 0, config_.fixture.roomOptions);
        data.insert(data.end(), reply.data.begin(), reply.data.end());
        reply.data = data;
        return reply;
    }
    default: return ScriptFor(id).value_or(ScriptedReply{});
    }
}

std::optional<ScriptedReply> TableServer::Enter(Session& session, const Bytes& body) {
    if (body.size() != kEnterUserBlockSize && body.size() != kEnterWithSeatSize)
        return ScriptedReply{ERR_BAD_PARAMETER, {}, 0, false};
    ScriptedReply reply = ScriptFor(REQ_ENTER_GAME).value_or(ScriptedReply{
        config_.enterReply == EnterReply::Seats ? RES_ENTER_SEATS : RES_ENTER_OK, {}, 0, false});
    // Nothing about the session has changed yet, so a scripted refusal neither seats the client
    // nor tells the others.
    if (reply.code != RES_ENTER_OK && reply.code != RES_ENTER_SEATS) return reply;  // refused

    const EnterBlock block = ReadEnterBlock(body);
    Bytes wire;
    if (body.size() == kEnterWithSeatSize) {
        wire.assign(body.begin() + kEnterUserBlockSize, body.end());
    } else {
        // Without a seat in the request the record is made from the fixture. A user unknown there
        // still gets in, with default values and the id and chair it asked for.
        FixtureUser user;
        if (const FixtureUser* known = config_.fixture.FindUser(block.userId)) user = *known;
        user.id = block.userId;
        user.chair = block.chair;
        wire = SeatWire(user, block.tableNo);
    }
    std::vector<Bytes> seats(kSeats);
    {
        std::lock_guard lock(lock_);
        session.entered = true;
        session.seat = block;
        session.wire = wire;
        // The entering player is marked first and so finds itself among the seats. Lookers-on and
        // chairs outside 0 to 7 are left out.
        for (const std::shared_ptr<Session>& s : sessions_)
            if (s->entered && !s->seat.lookerOn && s->seat.chair >= 0 && s->seat.chair < kSeats)
                seats[s->seat.chair] = s->wire;
        changed_.notify_all();
    }
    // Scripted data wins over the configured game data; in the seats reply either one goes behind
    // the eight records.
    if (reply.data.empty()) reply.data = config_.gameData;
    if (reply.code == RES_ENTER_SEATS) reply.data = SeatRefreshBody(seats, reply.data);
    // The others hear of the new player before it gets its reply, which OnRequest sends.
    if (!block.lookerOn) Relay(session, false, NTF_PLAYER_SEATED, wire);
    return reply;
}

void TableServer::Leave(Session& session) {
    EnterBlock seat;
    {
        std::lock_guard lock(lock_);
        // Only the call that finds entered set announces the leave, so a client that asks to leave
        // and then disconnects is reported once. The connection stays open here and can enter
        // again.
        if (!session.entered) return;
        session.entered = false;
        seat = session.seat;
        changed_.notify_all();
    }
    if (seat.lookerOn)
        Relay(session, false, NTF_LOOKER_LEFT, LookerLeftBody(seat.userId));
    else
        Relay(session, false, NTF_PLAYER_LEFT_TABLE, PlayerLeftBody(seat.userId, seat.chair, seat.tableNo));
}

void TableServer::Relay(const Session& from, bool toSender, uint32_t id, const Bytes& data) {
    for (const std::shared_ptr<Session>& session : Snapshot()) {
        bool atTable;
        {
            std::lock_guard lock(lock_);
            // lock_ is let go before Send, which may block on a slow client.
            atTable = session->entered;
        }
        if ((atTable && session.get() != &from) || (toSender && session.get() == &from))
            Send(*session, WYD_PACKET_REQUEST, 0, id, data);
    }
}

bool TableServer::Send(Session& session, uint32_t type, uint32_t messageId, uint32_t id, const Bytes& data) {
    WydMessage message;
    // This word carries the notification's id or, in a reply, the result code.
    message.head[1] = id;
    message.data = data;
    // Held from the numbering to the write, so that notification numbers leave in rising order and
    // two messages never mix on the socket. The first notification has number 1; a reply keeps the
    // number of its request.
    std::lock_guard writing(session.writeLock);
    if (session.closed) return false;
    if (type == WYD_PACKET_REQUEST) messageId = ++session.notificationIds;
    std::vector<std::string> packets =
        test_peer::BuildPackets(session.encoder, WYD_CIPHER_AES, type, messageId, message, {});
    // One write for the whole message.
    for (size_t i = 1; i < packets.size(); ++i) packets[0] += packets[i];
    return packets.empty() || test_peer::WriteBytes(session.socket, packets[0]);
}

bool TableServer::Notify(int32_t userId, uint32_t id, const Bytes& data) {
    const std::shared_ptr<Session> session = FindSeated(userId);
    return session && Send(*session, WYD_PACKET_REQUEST, 0, id, data);
}

// Unlike Relay this also reaches clients that are connected but have not entered.
void TableServer::NotifyAll(uint32_t id, const Bytes& data) {
    for (const std::shared_ptr<Session>& session : Snapshot()) Send(*session, WYD_PACKET_REQUEST, 0, id, data);
}

void TableServer::Script(uint32_t requestId, ScriptedReply reply) {
    std::lock_guard lock(lock_);
    // A script stays in force until another for the same id replaces it; using it does not remove
    // it.
    scripts_[requestId] = std::move(reply);
}

std::optional<ScriptedReply> TableServer::ScriptFor(uint32_t id) const {
    std::lock_guard lock(lock_);
    const auto found = scripts_.find(id);
    if (found == scripts_.end()) return std::nullopt;
    return found->second;
}

// The copied pointers keep the sessions alive after lock_ is released, even if one ends meanwhile.
std::vector<std::shared_ptr<TableServer::Session>> TableServer::Snapshot() const {
    std::lock_guard lock(lock_);
    return sessions_;
}

bool TableServer::WaitForSessions(int count, int timeoutMs) {
    std::unique_lock lock(lock_);
    // Counts connections, including those that have not greeted or entered yet.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return static_cast<int>(sessions_.size()) >= count; });
}

int TableServer::Sessions() const {
    std::lock_guard lock(lock_);
    return static_cast<int>(sessions_.size());
}

std::vector<std::string> TableServer::Greetings() const {
    std::lock_guard lock(lock_);
    return greetings_;
}

std::optional<ReceivedRequest> TableServer::WaitForRequest(int timeoutMs) {
    std::unique_lock lock(lock_);
    if (!changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !requests_.empty(); }))
        return std::nullopt;
    // Takes the oldest request out, so repeated calls walk the kept requests in order of arrival,
    // each handed over once.
    ReceivedRequest first = std::move(requests_.front());
    requests_.pop_front();
    return first;
}

// For callers that already hold lock_. A looker-on who has entered counts as seated here too.
std::shared_ptr<TableServer::Session> TableServer::FindSeatedLocked(int32_t userId) const {
    for (const std::shared_ptr<Session>& s : sessions_)
        if (s->entered && s->seat.userId == userId) return s;
    return nullptr;
}

std::shared_ptr<TableServer::Session> TableServer::FindSeated(int32_t userId) const {
    std::lock_guard lock(lock_);
    return FindSeatedLocked(userId);
}

bool TableServer::WaitForSeated(int32_t userId, int timeoutMs) {
    std::unique_lock lock(lock_);
    // The condition runs with lock_ held, so it uses the locked variant; FindSeated would take the
    // lock again.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return FindSeatedLocked(userId) != nullptr; });
}

bool TableServer::Drop(int32_t userId) {
    const std::shared_ptr<Session> session = FindSeated(userId);
    if (!session) return false;
    // The call does not wait for that: the user can still count as seated for a moment after it
    // returns.
    platform::StopReceiving(session->socket);  // its reader ends, and the session with it
    return true;
}

bool TableServer::IsSeated(int32_t userId) const { return FindSeated(userId) != nullptr; }

}  // namespace table_server
