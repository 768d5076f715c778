// The side panes against their budgets: a chat notification into the chat pane (its line
// built and appended to a log that grows, 0.5 ms each), and the player list filled when
// the game is entered, from 8 seats and 64 lookers-on (5 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "controls/report_list_ctrl.h"
#include "framework/framework_fixtures.h"
#include "framework/game_chat_view.h"
#include "framework/game_player_view.h"
#include "support/temp_dir.h"

namespace {

constexpr int kChatsPerBatch = 1000;

void ChatNotificationsIntoThePane(benchmark::State& state) {
    testing_support::TempDir dir;
    CGameApp app("vemk", 21286, 3, 1, framework_test::TestEnvironment(dir.Folder()));
    app.SetLaunchData(framework_test::TestLaunch());
    app.Seat(0) = framework_test::MakeSeat(2002, 0, "乙");
    CGameChatView pane(147, 1005);
    pane.resize(300, 400);
    pane.OnInitialUpdate();
    std::vector<uint8_t> chat(128, 0);
    framework_test::PutInt(chat, 0, 2002);
    framework_test::PutGbk(chat, 48, "<c=255>红桃<> 5h 5h 6h 6h 一对对，打得好！");
    for (auto _ : state) {
        for (int i = 0; i < kChatsPerBatch; ++i) pane.OnChat(chat);
        state.PauseTiming();
        pane.ClearLog();
        state.ResumeTiming();
    }
    // An iteration is a thousand chats: its time in ms is one chat's in µs.
    state.SetItemsProcessed(state.iterations() * kChatsPerBatch);
}
BENCHMARK(ChatNotificationsIntoThePane)->Unit(benchmark::kMillisecond);

void PlayerListOnGameEntered(benchmark::State& state) {
    testing_support::TempDir dir;
    CGameApp app("vemk", 21286, 3, 1, framework_test::TestEnvironment(dir.Folder()));
    app.SetLaunchData(framework_test::TestLaunch());
    for (int chair = 0; chair < kSeatCount; ++chair)
        app.Seat(chair) = framework_test::MakeSeat(1000 + chair, chair, "玩家" + std::to_string(chair));
    for (int i = 0; i < kLookerOnCount; ++i)
        app.LookerOn(i) = framework_test::MakeSeat(2000 + i, i % kSeatCount, "旁观" + std::to_string(i), 1);
    CGamePlayerView pane(144);
    pane.resize(440, 300);
    pane.OnInitialUpdate();
    for (auto _ : state) pane.OnGameEntered();
    state.counters["rows"] = pane.List()->GetItemCount();
}
BENCHMARK(PlayerListOnGameEntered)->Unit(benchmark::kMillisecond);

}  // namespace
