// The hall's records as the client takes them: the first byte picks the kind, the rest
// is the deciphered record. Whatever passes the kind's length check goes to its
// handler, which reads nothing outside the record; the cipher takes any payload.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/hall_records.h"
#include "framework/sign_requests.h"
#include "fuzz_app.h"

namespace {

constexpr uint32_t kKinds[] = {HALLDATA_SESSION,     HALLDATA_LOOKER_ENTER, HALLDATA_PLAYER_LEFT,
                               HALLDATA_PLAYER_INFO, HALLDATA_HOOK,         HALLDATA_SIGN_REPLY};
constexpr HallKey kKey = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint32_t kind = kKinds[data[0] % std::size(kKinds)];
    const Body record(data + 1, size - 1);
    DecryptHallData(record, kKey);
    if (!IsWholeHallRecord(kind, record)) return 0;
    CGameApp app("vemk", 21286, 3, 1, FuzzEnvironment());
    LaunchData launch;
    launch.userId = 1;
    launch.chair = 0;
    app.SetLaunchData(launch);
    switch (kind) {
    case HALLDATA_SESSION: app.LoadEnterTableData(record); break;
    case HALLDATA_LOOKER_ENTER: app.AddLookerOn(*ReadRecord<SeatRecord>(record, 0)); break;
    case HALLDATA_PLAYER_LEFT:
        if (!ReadRecord<HallPlayerLeft>(record, 0)) std::abort();  // the length check let it through
        break;
    case HALLDATA_SIGN_REPLY: {
        SignRequests signs;
        uint32_t token = 0;
        signs.Add(1, token);
        signs.Answer(record);
        break;
    }
    default: break;
    }
    return 0;
}
