// Requests and notifications over loopback between a connection and the test peer.
#include <benchmark/benchmark.h>

#include "net/wyd_codec.h"
#include "net/wyd_socket_client.h"
#include "tools/test_peer/test_peer.h"

namespace {

using test_peer::kTestKey;
constexpr const char* kGreeting = kWydClientGreeting;
constexpr size_t kGreetingSize = sizeof kWydClientGreeting;

struct Loopback {
    Loopback() {
        deliveries.SetDiscard(DiscardDelivery);
        peer.SetResponder([](const test_peer::ReceivedMessage& r) { return std::optional<WydMessage>(r.message); });
        connected = client.Connect("127.0.0.1", peer.Port(), 5, &deliveries, 0, kGreeting, kGreetingSize, 0) == 1 &&
                    peer.WaitForClient(5000);
    }
    test_peer::TestPeer peer{{kTestKey, 128, WYD_CIPHER_AES, true}};
    platform::MessageQueue deliveries;
    CWydSocketClient client{kTestKey, 128, WYD_CIPHER_AES, 0, 1, WYD_MAX_FRAGMENT};
    bool connected = false;
};

void BM_RequestRoundTrip(benchmark::State& state) {
    Loopback loop;
    if (!loop.connected) {
        state.SkipWithError("no connection to the test peer");
        return;
    }
    WydMessage request, response;
    request.head[1] = 30;
    request.data.assign(static_cast<size_t>(state.range(0)), 'r');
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
BENCHMARK(BM_RequestRoundTrip)->Arg(16)->Arg(1000)->Arg(5612)->UseRealTime();

void BM_NotificationThroughput(benchmark::State& state) {
    Loopback loop;
    if (!loop.connected) {
        state.SkipWithError("no connection to the test peer");
        return;
    }
    WydMessage notification;
    notification.head[1] = 500;
    notification.data.assign(static_cast<size_t>(state.range(0)), 'n');
    constexpr int kBatch = 100;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) loop.peer.SendNotification(notification);
        for (int i = 0; i < kBatch; ++i) {
            platform::Message m;
            if (!loop.deliveries.Wait(m, 5000)) {
                state.SkipWithError("notification lost");
                return;
            }
            AdoptDelivery(m);
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.SetBytesProcessed(state.iterations() * kBatch * state.range(0));
}
BENCHMARK(BM_NotificationThroughput)->Arg(100)->Arg(5612)->UseRealTime();

}  // namespace
