// The hall's records as the frame takes them: the first byte picks the kind, the rest is
// the plain record, which goes enciphered with the hall key through the frame's dispatch
// (and a sign reply to the pending signs). Whatever passes the kind's length check
// reaches its handler, which reads nothing outside the record.
#include <cstddef>
#include <cstdint>

#include "framework/hall_record_dispatch.h"
#include "framework/hall_records.h"
#include "framework/sign_requests.h"
#include "fuzz_app.h"

namespace {

constexpr uint32_t kKinds[] = {HALLDATA_SESSION,     HALLDATA_LOOKER_ENTER, HALLDATA_PLAYER_LEFT,
                               HALLDATA_PLAYER_INFO, HALLDATA_HOOK,         HALLDATA_SIGN_REPLY};

// The frame's side: a player who left goes through the table's rules, the rest is read.
class Frame : public HallRecordFrame {
public:
    explicit Frame(CGameApp& app) : app_(app) {}
    void OnSessionAccepted() override {}
    void OnHallPlayerInfo(const SeatRecord& record) override { sum_ += record.userId; }
    void OnHallHook(Body record) override {
        for (const uint8_t byte : record) sum_ += byte;  // every byte it is given is readable
    }
    void OnHallPlayerLeft(const HallPlayerLeft& record) override { TakeHallPlayerLeft(app_, record, true); }

private:
    CGameApp& app_;
    int64_t sum_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint32_t kind = kKinds[data[0] % std::size(kKinds)];
    const Body record(data + 1, size - 1);
    CGameApp app("vemk", 21286, 3, 1, FuzzEnvironment());
    LaunchData launch;
    launch.userId = 1;
    launch.chair = 0;
    app.SetLaunchData(launch);
    Frame frame(app);
    DispatchHallRecord(app, frame, kind, EncryptHallData(record, app.GetHallKey()));
    if (kind == HALLDATA_SIGN_REPLY && IsWholeHallRecord(kind, record)) {
        SignRequests signs;
        uint32_t token = 0;
        signs.Add(1, token);
        signs.Answer(record);
    }
    return 0;
}
