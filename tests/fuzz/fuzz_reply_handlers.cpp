// Replies against every request's handler: the first byte picks the request, the next
// four the result code, the rest is the reply. Nothing is read past the reply, and
// every handler returns.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "framework/scripted_client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    using namespace framework_test;
    static constexpr int kCodes[] = {RES_OK, RES_ENTER_OK, RES_ENTER_SEATS, RES_GAME_RUNNING, RES_SILVER_TOO_LOW,
                                     RES_SILVER_TOO_HIGH, ERR_RANDOM_SEAT_WAIT, ERR_GIFT_KEEP, ERR_DAILY_LIMIT,
                                     ERR_MONTHLY_LIMIT, ERR_ABOVE_ROOM_MAX, ERR_BELOW_ROOM_MIN, ERR_GIFT_MIN_ROUNDS};
    int32_t raw;
    std::memcpy(&raw, data + 1, 4);
    // Mostly codes the handlers know, now and then any code at all.
    const int code = raw >= 0 ? kCodes[raw % std::size(kCodes)] : raw;

    AppEnvironment environment;
    environment.programFolder = environment.machine.systemFolder = "/nonexistent/";
    // One adapter, so that the identity never writes a file.
    environment.machine.ethernet = [] {
        return std::optional<std::vector<platform::HardwareAddress>>({{1, 2, 3, 4, 5, 6}});
    };
    RecordingApp app("vemk", 21286, 3, 1, environment);
    LaunchData launch;
    launch.userId = 1;
    launch.chair = 0;
    launch.roomOptions = ROOM_OPTION_SILVER;
    launch.roomFlags = ROOM_FLAG_SAFE_BOX_TRANSFERS | ROOM_FLAG_1 | ROOM_FLAG_TABLE_CHANGE | ROOM_FLAG_RANDOM_SEATS;
    app.SetLaunchData(launch);
    app.Seat(0).userId = 1;
    ScriptedClient client(app);
    client.answers.push_back({1, code, std::vector<uint8_t>(data + 5, data + size), {}});

    std::string text;
    int a = 0, b = 0;
    uint8_t box[32], query[24], config[124];
    switch (data[0] % 16) {
    case 0: client.CheckVersion(text, a, b); break;
    case 1: client.EnterGame(text); break;
    case 2: client.QueryGameRunning(); break;
    case 3: client.LeaveGame(text, 1, 0); break;
    case 4: client.GetGameState(); break;
    case 5: client.SendStartChecked(text); break;
    case 6: client.ChangeTable(text); break;
    case 7: client.ChangeTable2(text); break;
    case 8: client.ClaimSilverReward(text, 1); break;
    case 9: client.OpenSafeBox(text, box); break;
    case 10: client.QuerySafeBox(text, query, a); break;
    case 11: a = 5; client.MoveSilverToSafeBox(text, a, b); break;
    case 12: client.MoveSilverFromSafeBox(text, 5, "1"); break;
    case 13: client.GetReliefConfig(text, 1, config); break;
    case 14: client.ClaimRelief(text, 1, 0, a); break;
    default: client.ClaimReliefWithId(text, 1, 1, a); break;
    }
    return 0;
}
