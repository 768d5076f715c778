// The notification receiver: the first byte picks the notification, the rest is its
// body. On a table with seats and panes, no handler reads outside the body, whatever
// its counts, chairs and texts say.
#include <cstddef>
#include <cstdint>

#include "framework/notification_ids.h"
#include "framework/notify_sink.h"
#include "framework/queue_frame.h"
#include "fuzz_app.h"

namespace {

// The first input byte modulo the table's 33 entries picks the id, so byte 34 gives
// NTF_CALL_PLAYER. Reordering or inserting entries changes which notification a saved input
// reaches.
constexpr uint32_t kIds[] = {
    NTF_SYSTEM_MESSAGE, NTF_CALL_PLAYER,       NTF_CHAT,
    NTF_GAME_ABORTED,   NTF_PLAYER_LEFT_TABLE, NTF_PLAYER_SEATED,
    NTF_LOOKER_LEFT,    NTF_PASS_TO_HALL,      NTF_RANDOM_TABLE,
    NTF_PLAYER_SCORES,  NTF_END_SILVER_LOW,    NTF_END_SCORE_LOW,
    NTF_END_SCORE_HIGH, NTF_END_PLAYER_ROUNDS, NTF_END_TABLE_ROUNDS,
    NTF_END_TIME_LIMIT, NTF_END_SERVER_TEXT,   NTF_TEXT_MESSAGE,
    NTF_RESULT_BOX,     NTF_SILVER_CHANGED,    NTF_CLOTHING_CHANGED,
    NTF_MEMBER_CHANGED, NTF_TABLE_CHANGED,     NTF_MEMBER_AMULET,
    NTF_SEAT_NAMES,     NTF_SHOW_QRCODE,       NTF_LOTTERY_INFO,
    NTF_LOTTERY_INFO2,  NTF_LOTTERY_RESULT,    NTF_LOTTERY_BROADCAST,
    NTF_AWARD,          NTF_SEAT_VALUE,        NTF_OTHER_GAME_RESULT,
};

struct Frame : framework_test::QueueFrame {
    TablePaneHooks* GetTableView() override { return &table; }
    ChatPaneHooks* GetChatView() override { return &chat; }
    PlayerPaneHooks* GetPlayerView() override { return &players; }
    TablePaneHooks table;
    ChatPaneHooks chat;
    PlayerPaneHooks players;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The application, sink and frame are built on the first input and shared by later ones, so
    // whatever the loop below does not reset carries over.
    static CGameApp app("vemk", 21286, 3, 1, FuzzEnvironment());
    static CGameNotifySink sink(app);
    static Frame frame;
    // The comma expression makes the registration part of a static's initialisation, so it runs
    // once, before the first dispatch.
    static const bool registered = (app.RegisterMainWindow(frame), true);
    (void)registered;
    // An earlier input may have changed the seats, so each record is replaced whole: users 100,
    // 101 and 102 sit in chairs 0, 1 and 2.
    for (int chair = 0; chair < 3; ++chair) {
        app.Seat(chair) = SeatRecord{};
        app.Seat(chair).userId = 100 + chair;
        app.Seat(chair).chair = chair;
    }
    app.LookerOn(0) = SeatRecord{};
    app.LookerOn(0).userId = 200;
    // A one-byte input dispatches its notification with an empty body.
    sink.DispatchNotification(kIds[data[0] % std::size(kIds)], Body(data + 1, size - 1));
    return 0;
}
