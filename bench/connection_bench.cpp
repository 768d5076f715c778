// Requests and notifications over loopback between a connection and the test peer,
// each beside a raw TCP baseline of the same framed bytes on the same two cores:
// a blocking ping-pong for the round trips, a one-way stream for the notifications.
// The run ends with one ratio per size (the connection's rate over the raw rate).
#include <benchmark/benchmark.h>
#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "framework/comm_thread.h"
#include "framework/delivery_route.h"
#include "framework/game_app.h"
#include "framework/game_client.h"
#include "framework/game_frame.h"
#include "framework/notification_ids.h"
#include "framework/notify_sink.h"
#include "framework/sign_requests.h"
#include "net/wyd_codec.h"
#include "net/wyd_message_codec.h"
#include "net/wyd_packet.h"
#include "net/wyd_socket_client.h"
#include "platform/core/ini_file.h"
#include "platform/ui/message_window.h"
#include "ratio_reporter.h"
#include "tools/table_server/table_server.h"
#include "tools/test_peer/test_peer.h"
#include "tools/test_peer/wire_io.h"

namespace {

using test_peer::kTestKey;
using test_peer::ReadExactly;
using test_peer::WriteBytes;
constexpr const char* kGreeting = kWydClientGreeting;
constexpr size_t kGreetingSize = sizeof kWydClientGreeting;
constexpr int kBatch = 1000;

// The round trips run, raw and ours alike, with every thread on the same two cores (set
// by WYD_BENCH_CORES as "a,b", default 2,3), so the scheduler places them as it would
// on a two-core machine. Threads started meanwhile inherit the cores.
class OnTwoCores {
public:
    OnTwoCores() {
        sched_getaffinity(0, sizeof before_, &before_);
        int first = 2, second = 3;
        if (const char* set = std::getenv("WYD_BENCH_CORES")) std::sscanf(set, "%d,%d", &first, &second);
        const int cores = static_cast<int>(std::thread::hardware_concurrency());
        cpu_set_t mask;
        CPU_ZERO(&mask);
        CPU_SET(first % cores, &mask);
        CPU_SET(second % cores, &mask);
        sched_setaffinity(0, sizeof mask, &mask);
    }
    ~OnTwoCores() { sched_setaffinity(0, sizeof before_, &before_); }
    OnTwoCores(const OnTwoCores&) = delete;
    OnTwoCores& operator=(const OnTwoCores&) = delete;

private:
    cpu_set_t before_;
};

// The packets of one message as the connection frames them.
std::string Framed(uint32_t type, uint32_t id, size_t dataBytes) {
    CWydMessageCodec codec(kTestKey, 128);
    const std::string data(dataBytes, 'd');
    const WydBytes encoded = codec.Encode({1, id, 0, 0, 0, 0}, data.data(), data.size(), WYD_CIPHER_AES, 0);
    WydPacketHeader header;
    header.type = type;
    header.messageId = id;
    WydBuffer wire;
    AppendPackets(encoded, WYD_MAX_FRAGMENT, header, 1, 0, 1, wire);
    return std::string(reinterpret_cast<const char*>(wire.GetData()), wire.GetSize());
}

// A connected pair of blocking loopback sockets.
struct RawPair {
    RawPair() {
        uint16_t port = 0;
        const platform::SocketHandle listener = platform::ListenTcp(platform::kLoopbackAddress, 0, 1, &port);
        client = platform::CreateTcpSocket();
        platform::ConnectWithin(client, platform::kLoopbackAddress, port, 2000, nullptr);
        server = platform::AcceptConnection(listener, nullptr, nullptr);
        platform::CloseSocket(listener);
        platform::SetNoDelay(client);
        platform::SetNoDelay(server);
    }
    ~RawPair() {
        platform::CloseSocket(client);
        platform::CloseSocket(server);
    }
    platform::SocketHandle client = platform::kNoSocket;
    platform::SocketHandle server = platform::kNoSocket;
};

// The connection and the test peer; the deliveries go to the owner's port when one is
// given.
struct Loopback {
    explicit Loopback(platform::MessagePort* owner = nullptr) {
        peer = std::make_unique<test_peer::TestPeer>(test_peer::TestPeer::Config{kTestKey, 128, WYD_CIPHER_AES, true});
        peer->SetResponder([this](const test_peer::ReceivedMessage&) { return std::optional<WydMessage>(reply); });
        deliveries.SetDiscard(DiscardDelivery);
        connected = client.Connect("127.0.0.1", peer->Port(), 5, owner ? owner : &deliveries, 0, kGreeting,
                                   kGreetingSize, 0) == 1 &&
                    peer->WaitForClient(5000);
    }
    ~Loopback() { client.Close(); }
    WydMessage reply;
    std::unique_ptr<test_peer::TestPeer> peer;
    platform::MessageQueue deliveries;
    CWydSocketClient client{kTestKey, 128, WYD_CIPHER_AES, 0, 1, WYD_MAX_FRAGMENT};
    bool connected = false;
};

void BM_RequestRoundTrip(benchmark::State& state) {
    OnTwoCores twoCores;
    Loopback loop;
    if (!loop.connected) {
        state.SkipWithError("no connection to the test peer");
        return;
    }
    const auto size = static_cast<size_t>(state.range(0));
    loop.reply.data.assign(size, 'a');
    WydMessage request, response;
    request.head[1] = 30;
    request.data.assign(size, 'r');
    WydDeliveryHead head;
    head.wantsReply = 1;
    for (auto _ : state) {
        int timedOut = 0;
        if (!loop.client.SendAndWait(head, request, &response, &timedOut, 5000)) {
            state.SkipWithError("request failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// The framework's client and the table server, each side on its own core: a folder
// with the program's ini holding the test key, the application and the client.
struct FrameworkLoopback {
    FrameworkLoopback() {
        char folder[] = "/tmp/wydbench-XXXXXX";
        if (mkdtemp(folder)) folder_ = std::string(folder) + "/";
        table_server::TableServer::Config config;
        config.key = kTestKey;
        server = std::make_unique<table_server::TableServer>(std::move(config));
        AppEnvironment environment;
        environment.programFolder = environment.machine.systemFolder = folder_;
        app = std::make_unique<CGameApp>("vemk", 21286, 3, 1, environment);
        platform::IniFile(app->GetIniPath()).WriteString("SERVER", "ConnectionKey", "000102030405060708090a0b0c0d0e0f");
        client = std::make_unique<CGameClient>(*app);
        deliveries.SetDiscard(DiscardDelivery);
        client->InitTransform();
        client->SetNotifyThread(&deliveries);
        int proxyFailed = 0;
        connected = client->ConnectServer("", "127.0.0.1", server->Port(), proxyFailed) == 1;
    }
    ~FrameworkLoopback() {
        client.reset();
        server.reset();
        std::filesystem::remove_all(folder_);
    }
    std::string folder_;
    std::unique_ptr<table_server::TableServer> server;
    platform::MessageQueue deliveries;
    std::unique_ptr<CGameApp> app;
    std::unique_ptr<CGameClient> client;
    bool connected = false;
};

// BM_RequestRoundTrip's exchange through the framework's SendRequest and the table
// server's scripted reply.
void BM_SendRequest(benchmark::State& state) {
    OnTwoCores twoCores;
    FrameworkLoopback loop;
    if (!loop.connected) {
        state.SkipWithError("no connection to the table server");
        return;
    }
    const auto size = static_cast<size_t>(state.range(0));
    constexpr uint32_t kId = 30;
    loop.server->Script(kId, {10, table_server::Bytes(size, 'a'), 0, false});
    const std::vector<uint8_t> body(size, 'r');
    std::string text;
    int code = 0;
    std::vector<uint8_t> reply;
    for (auto _ : state) {
        if (!loop.client->SendRequest(text, kId, body, code, reply, 1) || reply.size() != size) {
            state.SkipWithError("request failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// The same framed bytes as a request and its response, by plain blocking sockets.
void BM_RawPingPong(benchmark::State& state) {
    OnTwoCores twoCores;
    const auto size = static_cast<size_t>(state.range(0));
    const std::string request = Framed(WYD_PACKET_REQUEST, 1, size);
    const std::string response = Framed(WYD_PACKET_RESPONSE, 1, size);
    RawPair pair;
    std::thread server([&] {
        std::vector<uint8_t> buffer(request.size());
        while (ReadExactly(pair.server, buffer.data(), buffer.size()) && WriteBytes(pair.server, response)) {
        }
    });
    std::vector<uint8_t> buffer(response.size());
    for (auto _ : state) {
        if (!WriteBytes(pair.client, request) || !ReadExactly(pair.client, buffer.data(), buffer.size())) {
            state.SkipWithError("raw round trip failed");
            break;
        }
    }
    platform::ShutdownSocket(pair.client);
    server.join();
    state.SetItemsProcessed(state.iterations());
}

// Notifications written as framed packets, one write each, until the owner's port
// has them all.
void BM_NotificationThroughput(benchmark::State& state) {
    Loopback loop;
    if (!loop.connected) {
        state.SkipWithError("no connection to the test peer");
        return;
    }
    const std::string packet = Framed(WYD_PACKET_REQUEST, 1, static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        std::thread writer([&] {
            for (int i = 0; i < kBatch; ++i) loop.peer->SendBytes(packet);
        });
        for (int i = 0; i < kBatch; ++i) {
            platform::Message m;
            if (!loop.deliveries.Wait(m, 5000)) {
                state.SkipWithError("notification lost");
                writer.join();
                return;
            }
            AdoptDelivery(m);
        }
        writer.join();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// The frame's end of the road: each delivery of the current connection goes to the
// receiver, whose chat hook counts it.
class ReceiverFrame : public QObject, public platform::MessageWindow, public GameFrame {
public:
    ReceiverFrame(CGameApp& app, const CWydSocketClient& client)
        : platform::MessageWindow(static_cast<QObject&>(*this), DiscardDelivery), sink_(app), client_(client) {}
    ChatPaneHooks* GetChatView() override { return &chat_; }
    platform::WindowId GetWindowId() const override { return Id(); }
    platform::MessagePort& GetPort() override { return *Port(); }
    std::intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        const WydDelivery delivery = AdoptDelivery({message, wParam, lParam});
        if (RouteDelivery(delivery, client_.GetSerial()) == DeliveryRoute::Notification)
            sink_.DispatchNotification(delivery.message->Id(), delivery.message->data);
        if (chat_.chats == expected && loop) loop->quit();
        return 0;
    }
    int Chats() const { return chat_.chats; }

    int expected = 0;
    QEventLoop* loop = nullptr;  // ended once the chats expected came

private:
    struct CountingChat : ChatPaneHooks {
        void OnChat(Body) override { ++chats; }
        int chats = 0;
    };
    CGameNotifySink sink_;
    const CWydSocketClient& client_;
    CountingChat chat_;
};

// BM_NotificationThroughput's notifications all the way to the receiver: the socket
// thread, the comm thread's relay, the frame's queue on the UI thread, the dispatch.
void BM_NotificationsToReceiver(benchmark::State& state) {
    AppEnvironment environment;
    environment.programFolder = environment.machine.systemFolder = "/nonexistent/";
    CGameApp app("vemk", 21286, 3, 1, environment);
    constexpr HallKey kNoHallKey = {};
    CGameCommThread comm(std::make_shared<SignRequests>(), kNoHallKey, nullptr);
    comm.Start();
    Loopback loop(&comm.Port());
    if (!loop.connected) {
        state.SkipWithError("no connection to the test peer");
        return;
    }
    ReceiverFrame frame(app, loop.client);
    app.RegisterMainWindow(frame);
    comm.Port().Post(WM_COMM_SETWINDOW, frame.GetWindowId(), 0);
    const std::string packet = Framed(WYD_PACKET_REQUEST, NTF_CHAT, static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        std::thread writer([&] {
            for (int i = 0; i < kBatch; ++i) loop.peer->SendBytes(packet);
        });
        frame.expected += kBatch;
        QEventLoop loop;  // the UI thread's own loop, as the program runs it
        frame.loop = &loop;
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        if (frame.Chats() < frame.expected) loop.exec();
        frame.loop = nullptr;
        writer.join();
        if (frame.Chats() < frame.expected) {
            state.SkipWithError("notification lost");
            break;
        }
    }
    app.ForgetMainWindow();
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// The same packets over a plain socket, read in large pieces by one thread.
void BM_RawOneWay(benchmark::State& state) {
    const std::string packet = Framed(WYD_PACKET_REQUEST, 1, static_cast<size_t>(state.range(0)));
    RawPair pair;
    std::vector<char> buffer(65536);
    for (auto _ : state) {
        std::thread writer([&] {
            for (int i = 0; i < kBatch; ++i) WriteBytes(pair.server, packet);
        });
        for (size_t got = 0; got < packet.size() * kBatch;) {
            const ssize_t n = platform::ReceiveSome(pair.client, buffer.data(), buffer.size(), nullptr);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        writer.join();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

BENCHMARK(BM_RequestRoundTrip)->Arg(104)->Arg(1000)->Arg(5612)->UseRealTime();
BENCHMARK(BM_SendRequest)->Arg(104)->Arg(1000)->Arg(5612)->UseRealTime();
BENCHMARK(BM_RawPingPong)->Arg(104)->Arg(1000)->Arg(5612)->UseRealTime();
BENCHMARK(BM_NotificationThroughput)->Arg(100)->Arg(5612)->UseRealTime();
BENCHMARK(BM_NotificationsToReceiver)->Arg(100)->Arg(5612)->UseRealTime();
BENCHMARK(BM_RawOneWay)->Arg(100)->Arg(5612)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication qt(argc, argv);  // the frame's queue is a Qt object's
    // Raw time over the connection's time: the connection's rate as a share of raw TCP's.
    bench_support::RatioReporter reporter(
        "the connection's rate over raw TCP's (goal: at least 0.75 for round trips, 0.3 for notifications),\n"
        "the framework's requests over the connection's (goal: at least 0.9),\n"
        "notifications to the receiver over those to the connection's port (goal: at least 0.8)",
        {{"round trips", "BM_RawPingPong", "BM_RequestRoundTrip", {104, 1000, 5612}, "/real_time"},
         {"framework", "BM_RequestRoundTrip", "BM_SendRequest", {104, 1000, 5612}, "/real_time"},
         {"notifications", "BM_RawOneWay", "BM_NotificationThroughput", {100, 5612}, "/real_time"},
         {"receiver", "BM_NotificationThroughput", "BM_NotificationsToReceiver", {100, 5612}, "/real_time"}});
    return bench_support::RunWithRatios(argc, argv, reporter);
}
