// The hall's table data and the server's seat notifications against the application's
// tables: whatever the counts and chairs say, nothing is read outside the bytes given
// and every text the tables keep ends inside its field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_app.h"

namespace {

class FuzzApp : public CGameApp {
public:
    FuzzApp() : CGameApp("vemk", 21286, 3, 1, FuzzEnvironment()) {}
    std::span<uint8_t> GetGameDataBuffer() override { return gameData; }
    uint8_t gameData[64] = {};
};

template <size_t N>
void CheckEnds(const char (&field)[N]) {
    if (strnlen(field, N) == N) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzApp app;
    LaunchData launch;
    launch.userId = 1;
    launch.chair = 0;
    app.SetLaunchData(launch);
    const Body body(data, size);
    app.LoadEnterTableData(body);
    app.LoadSeatRefresh(body);
    app.LoadRandomTableSeats(body);
    app.LoadChangedTableSeats(body);
    app.UpdateSeatNames(body);
    app.SetSeatMoneyFromAward(body);
    app.SetSeatMoney(body);
    app.AddSeatScore(body);
    app.SetSeatClothing(body);
    app.SetSeatMember(body);
    for (int chair = 0; chair < kSeatCount; ++chair) {
        // Copies into the seats end their texts; the table data's own records are kept as sent.
        SeatRecord seat{};
        SeatWireRecord wire;
        std::memcpy(&wire, &app.Seat(chair), sizeof wire);
        app.WireToSeat(seat, wire);
        CheckEnds(seat.name);
        CheckEnds(seat.secondName);
        CheckEnds(seat.levelName);
        app.GetSeatDisplayName(chair);
    }
    for (int previous : {0, 1}) app.FindAdjacentRoom(previous);
    return 0;
}
