/*
 * Plays the hall's end of the client link. Two listeners hand incoming posts, sends and copy-data
 * to the handlers, which find the user, log what came, wake waiting tests through changed_ and
 * queue replies for the worker thread. lock_ guards the clients, logs and behaviour switches;
 * tasksLock_ guards only the queue and stopping_. Sends that wait for an ack run without lock_, on
 * the worker or the calling thread. A client must be entered by Launch or ExpectClient before its
 * traffic can be put down to its user.
 */
#include "tools/stand_in_hall/stand_in_hall.h"

#include <signal.h>

#include <chrono>

namespace stand_in_hall {
namespace {

// Upper limit for one ack. A client that stays silent can hold the worker this long for each
// record, and the destructor's join with it.
constexpr uint32_t kAckWaitMs = 5000;

}  // namespace

// The listeners may call back before the worker exists; tasks queued by then wait in tasks_ until
// it starts.
StandInHall::StandInHall(Config config) : config_(std::move(config)) {
    listener_ = platform::HallListener::Listen(platform::HallEndpoint(config_.hallWindow), *this);
    hallFrameListener_ = platform::HallListener::Listen(platform::HallFrameEndpoint(), hallFrame_);
    worker_ = std::thread([this] { WorkLoop(); });
}

// The worker goes first because its tasks use links and clients. lock_ is taken only after the
// listeners are gone, since a handler still running may need it to finish.
StandInHall::~StandInHall() {
    {
        std::lock_guard guard(tasksLock_);
        stopping_ = true;
    }
    tasksChanged_.notify_all();
    worker_.join();
    listener_.reset();  // no reader calls this hall any more
    hallFrameListener_.reset();
    std::lock_guard guard(lock_);
    clients_.clear();  // each client process is ended
}

// The entry is added only after a successful start, so a failed launch leaves no client behind.
// Its link and frame stay empty until UserOf and OnSend fill them in.
bool StandInHall::Launch(int32_t userId, const std::string& program, const std::string& record,
                         const std::vector<std::string>& environment, const std::string& outputFile) {
    auto process = std::make_unique<platform::ChildProcess>();
    if (!process->Start(program, {record}, outputFile, environment)) return false;
    std::lock_guard guard(lock_);
    const pid_t pid = process->Pid();
    clients_.push_back({userId, pid, std::move(process), nullptr, 0});
    return true;
}

// With no process to hold, WaitForExit gives nothing for this client, and IsRunning and Signal
// give false.
void StandInHall::ExpectClient(int32_t userId, pid_t pid) {
    std::lock_guard guard(lock_);
    clients_.push_back({userId, pid, nullptr, nullptr, 0});
}

std::optional<int> StandInHall::WaitForExit(int32_t userId, int timeoutMs) {
    platform::ChildProcess* process = nullptr;
    {
        // Only the pointer is fetched under lock_; waiting with it held would block the handlers
        // the client may still need. The pointer outlives a growing clients_, because the vector
        // moves the unique_ptr and not the process.
        std::lock_guard guard(lock_);
        if (Client* client = FindClientLocked(userId)) process = client->process.get();
    }
    return process ? process->WaitForExit(timeoutMs) : std::nullopt;
}

bool StandInHall::IsRunning(int32_t userId) {
    std::lock_guard guard(lock_);
    Client* client = FindClientLocked(userId);
    return client && client->process && client->process->Running();
}

bool StandInHall::Signal(int32_t userId, int signal) {
    std::lock_guard guard(lock_);
    Client* client = FindClientLocked(userId);
    // The pid must be positive: kill takes 0 or a negative number as a whole group of processes.
    return client && client->process && client->process->Pid() > 0 && ::kill(client->process->Pid(), signal) == 0;
}

void StandInHall::SetSignMode(SignMode mode) {
    std::lock_guard guard(lock_);
    signMode_ = mode;
}

// Takes the whole list under lock_ and answers on the caller's thread without it, so a second call
// finds only requests that came since.
void StandInHall::AnswerLateSigns() {
    std::vector<PendingSign> signs;
    {
        std::lock_guard guard(lock_);
        signs.swap(lateSigns_);
    }
    for (const PendingSign& sign : signs) AnswerSign(sign, sign.userId);
}

void StandInHall::WithholdAcks(bool withhold) {
    std::lock_guard guard(lock_);
    withholdAcks_ = withhold;
}

// The caller holds lock_ and drops the pointer before releasing it, as a later push_back may move
// the entries. With a user entered twice, the first entry is found.
StandInHall::Client* StandInHall::FindClientLocked(int32_t userId) {
    for (Client& client : clients_)
        if (client.userId == userId) return &client;
    return nullptr;
}

int32_t StandInHall::UserOf(const platform::HallLink& link) {
    std::lock_guard guard(lock_);
    for (Client& client : clients_) {
        if (client.link == &link) return client.userId;
        // The first message on a link ties it to the first unlinked entry of that process. If a
        // test enters users 5 and 6 under its own pid, the first link to speak becomes 5 and the
        // next 6.
        if (!client.link && client.pid == link.PeerPid()) {
            client.link = const_cast<platform::HallLink*>(&link);
            return client.userId;
        }
    }
    // 0 stands for a sender that matches no entry; its messages are still logged.
    return 0;
}

int32_t StandInHall::UserOfProcess(pid_t pid) {
    std::lock_guard guard(lock_);
    for (const Client& client : clients_)
        if (client.pid == pid) return client.userId;
    return 0;
}

// ---- from the clients -------------------------------------------------------------------

void StandInHall::HallFrameWindow::OnPost(platform::HallLink& link, const platform::HallMessage& message) {
    // Looked up before the guard, because UserOfProcess takes lock_ itself and a std::mutex can't
    // be locked twice by one thread.
    const int32_t userId = hall_.UserOfProcess(link.PeerPid());
    std::lock_guard guard(hall_.lock_);
    hall_.messages_.push_back({userId, message.message, message.wParam, message.lParam, true});
    hall_.changed_.notify_all();
}

void StandInHall::OnPost(platform::HallLink& link, const platform::HallMessage& message) {
    const int32_t userId = UserOf(link);
    std::lock_guard guard(lock_);
    messages_.push_back({userId, message.message, message.wParam, message.lParam});
    changed_.notify_all();
    if (message.message != MSG_GETSIGN) return;
    // wParam names the window the reply goes to, and lParam is the token given to SignReply.
    const PendingSign sign{&link, message.wParam, message.lParam, userId};
    switch (signMode_) {
    case SignMode::Answer: Later([this, sign] { AnswerSign(sign, sign.userId); }); break;
    // For user 7 the reply names user 8, while its text stays "sign-7".
    case SignMode::WrongUser: Later([this, sign] { AnswerSign(sign, sign.userId + 1); }); break;
    case SignMode::Late: lateSigns_.push_back(sign); break;
    case SignMode::Never: break;
    }
}

std::optional<uint32_t> StandInHall::OnSend(platform::HallLink& link, const platform::HallMessage& message) {
    const int32_t userId = UserOf(link);
    std::lock_guard guard(lock_);
    messages_.push_back({userId, message.message, message.wParam, message.lParam});
    if (message.message == MSG_GAMEWINDOW)
        if (Client* client = FindClientLocked(userId)) {
            // Must be set before the welcome runs, since WelcomeClient leaves out clients without
            // a frame, the newcomer included.
            client->frame = message.wParam;
            Later([this, userId] { WelcomeClient(userId); });
        }
    changed_.notify_all();
    // Withholding affects only the answer: the message is already logged and the welcome queued.
    if (withholdAcks_) return std::nullopt;
    return 1;
}

std::optional<uint32_t> StandInHall::OnCopyData(platform::HallLink& link, platform::WindowId,
                                                platform::HallCopyData&& data) {
    const int32_t userId = UserOf(link);
    std::lock_guard guard(lock_);
    // Only a room change is deciphered; other kinds are logged as they arrived.
    Bytes bytes = data.kind == HALL_ROOM_CHANGE ? Decipher(data.bytes, config_.hallKey) : std::move(data.bytes);
    records_.push_back({userId, data.kind, data.sender, std::move(bytes)});
    changed_.notify_all();
    if (withholdAcks_) return std::nullopt;
    return 1;
}

// ---- to the clients ---------------------------------------------------------------------

void StandInHall::WelcomeClient(int32_t userId) {
    std::vector<FixtureUser> seated, lookers;
    std::vector<int32_t> others;
    const FixtureUser* newcomer = config_.fixture.FindUser(userId);
    if (!newcomer) return;
    {
        std::lock_guard guard(lock_);
        // Collects the clients with a registered window, the newcomer among them. If 1 and 2 are
        // seated and 3 comes to look on, seated is {1, 2}, lookers {3} and others {1, 2}.
        for (const Client& client : clients_) {
            const FixtureUser* user = config_.fixture.FindUser(client.userId);
            if (!user || !client.frame) continue;
            (user->lookerOn ? lookers : seated).push_back(*user);
            if (client.userId != userId) others.push_back(client.userId);
        }
    }
    SendRecord(userId, HALL_SESSION, TableData(config_.fixture, seated, lookers));
    // A seated newcomer is not announced to the others; only a looker-on is.
    if (newcomer->lookerOn)
        for (int32_t other : others)
            SendRecord(other, HALL_LOOKER_ENTER, SeatRecordBytes(config_.fixture, *newcomer));
}

void StandInHall::AnswerSign(const PendingSign& sign, int32_t answeredUser) {
    const Bytes reply = SignReply(answeredUser, "sign-" + std::to_string(sign.userId), sign.token);
    sign.link->SendCopyData(sign.target, HALL_SIGN_REPLY, 0, Encipher(reply, config_.hallKey), kAckWaitMs);
}

// True at once if the window registered earlier. The table data may still be on its way then, as
// the worker sends it separately.
bool StandInHall::WaitForGameWindow(int32_t userId, int timeoutMs) {
    std::unique_lock guard(lock_);
    return changed_.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] {
        const Client* client = FindClientLocked(userId);
        return client && client->frame != 0;
    });
}

std::optional<uint32_t> StandInHall::SendRecord(int32_t userId, uint32_t kind, const Bytes& plain) {
    return SendPlainRecord(userId, kind, Encipher(plain, config_.hallKey));
}

// Gives nothing when the client has no link yet. A client that linked but registered no window is
// sent the record with target 0.
std::optional<uint32_t> StandInHall::SendPlainRecord(int32_t userId, uint32_t kind, const Bytes& bytes) {
    platform::HallLink* link = nullptr;
    uint32_t frame = 0;
    {
        std::lock_guard guard(lock_);
        if (Client* client = FindClientLocked(userId)) {
            link = client->link;
            frame = client->frame;
        }
    }
    if (!link) return std::nullopt;
    return link->SendCopyData(frame, kind, config_.hallWindow, bytes, kAckWaitMs);
}

bool StandInHall::SendDatagram(int32_t userId, const Bytes& datagram) {
    std::lock_guard guard(lock_);
    Client* client = FindClientLocked(userId);
    return client && client->link && client->link->SendDatagram(datagram);
}

void StandInHall::DropLink(int32_t userId) {
    std::lock_guard guard(lock_);
    if (Client* client = FindClientLocked(userId); client && client->link) client->link->HangUp();
}

// ---- records ----------------------------------------------------------------------------

template <typename Item, typename Matches>
bool StandInHall::WaitForMatch(const std::vector<Item>& items, Matches matches, int timeoutMs, Item* out) {
    // items has to be a log guarded by lock_. Nothing empties the logs, so an old entry ends the
    // wait at once, and of several matches the last one wins.
    std::unique_lock guard(lock_);
    const Item* found = nullptr;
    changed_.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] {
        for (const Item& item : items)
            if (matches(item)) found = &item;
        return found != nullptr;
    });
    // Copied while lock_ is still held; a handler's push_back could otherwise move the item away.
    if (found && out) *out = *found;
    return found != nullptr;
}

bool StandInHall::WaitForRecord(int32_t userId, uint32_t kind, int timeoutMs, ReceivedRecord* out) {
    return WaitForMatch(
        records_, [&](const ReceivedRecord& r) { return r.userId == userId && r.kind == kind; }, timeoutMs, out);
}

bool StandInHall::WaitForMessage(int32_t userId, uint32_t message, int timeoutMs, ReceivedMessage* out) {
    return WaitForMatch(
        messages_, [&](const ReceivedMessage& m) { return m.userId == userId && m.message == message; }, timeoutMs,
        out);
}

std::vector<ReceivedRecord> StandInHall::Records() const {
    std::lock_guard guard(lock_);
    return records_;
}

std::vector<ReceivedMessage> StandInHall::Messages() const {
    std::lock_guard guard(lock_);
    return messages_;
}

// ---- the hall's own thread -------------------------------------------------------------

void StandInHall::Later(std::function<void()> task) {
    {
        std::lock_guard guard(tasksLock_);
        tasks_.push_back(std::move(task));
    }
    tasksChanged_.notify_all();
}

// Runs tasks one at a time in the order queued. stopping_ is tested first, so tasks left at
// shutdown are dropped.
void StandInHall::WorkLoop() {
    while (true) {
        std::function<void()> task;
        {
            std::unique_lock guard(tasksLock_);
            tasksChanged_.wait(guard, [this] { return stopping_ || !tasks_.empty(); });
            if (stopping_) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        // Runs with tasksLock_ released: handlers call Later while holding lock_, and a task that
        // wanted lock_ with the queue locked would deadlock with them.
        task();
    }
}

}  // namespace stand_in_hall
