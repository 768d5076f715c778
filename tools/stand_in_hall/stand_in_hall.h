#pragma once
// The stand-in hall: the peer of the client's hall link on the user's runtime folder. It
// launches clients with their launch records and folders, answers a client's game
// window by sending its table data built from the table server's fixture (and tells the
// others of a looker-on who came), answers sign requests as the test chooses, records
// the leave reports, room changes and posts it gets (also those to its main window,
// "GameHallFrame"), and sends whatever records a test asks for, whole, broken or not at
// all acked.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/hall_link.h"
#include "platform/core/process.h"
#include "tools/stand_in_hall/hall_data.h"

namespace stand_in_hall {

enum class SignMode {
    Answer,     // at once, for the asking user
    WrongUser,  // at once, naming another user
    Late,       // only when the test calls AnswerLateSigns
    Never,
};

struct ReceivedRecord {
    int32_t userId = 0;  // of the client that sent it
    uint32_t kind = 0;
    uint32_t sender = 0;
    Bytes bytes;  // deciphered for a room change
};

struct ReceivedMessage {
    int32_t userId = 0;
    uint32_t message = 0;
    uint32_t wParam = 0;
    uint32_t lParam = 0;
    bool toHallFrame = false;  // posted to "GameHallFrame", not to the hall's window
};

class StandInHall final : private platform::HallLinkHandler {
public:
    struct Config {
        const uint8_t* hallKey = nullptr;  // 16 bytes, kept by the caller
        Fixture fixture;
        uint32_t hallWindow = 7001;
    };

    explicit StandInHall(Config config);
    ~StandInHall() override;  // ends the clients it launched
    StandInHall(const StandInHall&) = delete;
    StandInHall& operator=(const StandInHall&) = delete;

    bool IsListening() const { return listener_ != nullptr; }
    uint32_t HallWindow() const { return config_.hallWindow; }
    const Fixture& GetFixture() const { return config_.fixture; }

    // Starts the program with the record as its one argument and the extra "NAME=value"
    // entries in its environment; its output goes to outputFile.
    bool Launch(int32_t userId, const std::string& program, const std::string& record,
                const std::vector<std::string>& environment, const std::string& outputFile = {});
    // A client the test runs itself, in the process with that id (the test's own).
    void ExpectClient(int32_t userId, pid_t pid);
    // The client's exit code once it ended within the time-out.
    std::optional<int> WaitForExit(int32_t userId, int timeoutMs);
    bool IsRunning(int32_t userId);
    // Sends the signal to the client's process (SIGTERM closes it as its close box would).
    bool Signal(int32_t userId, int signal);

    // ---- behaviour
    void SetSignMode(SignMode mode);
    void AnswerLateSigns();
    // Sends and copy-data from the clients go unanswered from now on.
    void WithholdAcks(bool withhold);

    // ---- to a client that registered its game window
    bool WaitForGameWindow(int32_t userId, int timeoutMs);
    // The record enciphered to the client's frame, as the given kind; the ack's result.
    std::optional<uint32_t> SendRecord(int32_t userId, uint32_t kind, const Bytes& plain);
    // The same without enciphering (a broken record).
    std::optional<uint32_t> SendPlainRecord(int32_t userId, uint32_t kind, const Bytes& bytes);
    bool SendDatagram(int32_t userId, const Bytes& datagram);
    // Ends the link of that client: its hall is gone.
    void DropLink(int32_t userId);

    // ---- what came
    bool WaitForRecord(int32_t userId, uint32_t kind, int timeoutMs, ReceivedRecord* out = nullptr);
    std::vector<ReceivedRecord> Records() const;
    std::vector<ReceivedMessage> Messages() const;
    bool WaitForMessage(int32_t userId, uint32_t message, int timeoutMs, ReceivedMessage* out = nullptr);

private:
    struct Client {
        int32_t userId = 0;
        pid_t pid = 0;
        std::unique_ptr<platform::ChildProcess> process;  // null for one the test runs
        platform::HallLink* link = nullptr;
        uint32_t frame = 0;  // its game window, once registered
    };
    // The endpoint of the hall's main window: it only takes posts.
    class HallFrameWindow final : public platform::HallLinkHandler {
    public:
        explicit HallFrameWindow(StandInHall& hall) : hall_(hall) {}
        void OnPost(platform::HallLink& link, const platform::HallMessage& message) override;

    private:
        StandInHall& hall_;
    };
    struct PendingSign {
        platform::HallLink* link;
        uint32_t target;
        uint32_t token;
        int32_t userId;
    };

    void OnPost(platform::HallLink& link, const platform::HallMessage& message) override;
    std::optional<uint32_t> OnSend(platform::HallLink& link, const platform::HallMessage& message) override;
    std::optional<uint32_t> OnCopyData(platform::HallLink& link, platform::WindowId target,
                                       platform::HallCopyData&& data) override;

    // Runs the task on the hall's own thread: a link's reader must not wait for acks.
    void Later(std::function<void()> task);
    void WorkLoop();
    int32_t UserOf(const platform::HallLink& link);
    // The client running in the process, without taking the link as its hall link.
    int32_t UserOfProcess(pid_t pid);
    Client* FindClientLocked(int32_t userId);
    // Sends the client its table data, then tells the others of it when it watches.
    void WelcomeClient(int32_t userId);
    void AnswerSign(const PendingSign& sign, int32_t answeredUser);
    // The latest item that matches, once there is one.
    template <typename Item, typename Matches>
    bool WaitForMatch(const std::vector<Item>& items, Matches matches, int timeoutMs, Item* out);

    const Config config_;
    std::unique_ptr<platform::HallListener> listener_;
    HallFrameWindow hallFrame_{*this};
    std::unique_ptr<platform::HallListener> hallFrameListener_;

    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::vector<Client> clients_;
    std::vector<ReceivedRecord> records_;
    std::vector<ReceivedMessage> messages_;
    std::vector<PendingSign> lateSigns_;
    SignMode signMode_ = SignMode::Answer;
    bool withholdAcks_ = false;

    std::mutex tasksLock_;
    std::condition_variable tasksChanged_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace stand_in_hall
