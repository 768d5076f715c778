#pragma once
// Records and table data for the framework's tests, built field by field.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/game_app.h"
#include "framework/gbk_field.h"
#include "platform/core/codepage.h"

namespace framework_test {

inline SeatRecord MakeSeat(int userId, int chair, const std::string& name, int lookerOn = 0) {
    SeatRecord seat{};
    seat.userId = userId;
    seat.chair = chair;
    seat.lookerOn = lookerOn;
    SetFieldText(seat.name, platform::Utf8ToGbk(name));
    return seat;
}

inline SeatWireRecord MakeWire(int userId, int chair, const std::string& name) {
    SeatWireRecord wire{};
    wire.userId = userId;
    wire.chair = chair;
    SetFieldText(wire.name, platform::Utf8ToGbk(name));
    return wire;
}

template <typename Record>
void AppendRecord(std::vector<uint8_t>& bytes, const Record& record) {
    const auto* p = reinterpret_cast<const uint8_t*>(&record);
    bytes.insert(bytes.end(), p, p + sizeof record);
}

inline void AppendInt(std::vector<uint8_t>& bytes, int32_t value) { AppendRecord(bytes, value); }

inline void PutInt(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
    if (bytes.size() < offset + 4) bytes.resize(offset + 4);
    std::memcpy(bytes.data() + offset, &value, 4);
}

// The text in GBK at the offset, without its NUL (the bytes after it stay as they are).
inline void PutGbk(std::vector<uint8_t>& bytes, size_t offset, const std::string& utf8) {
    const std::string gbk = platform::Utf8ToGbk(utf8);
    if (bytes.size() < offset + gbk.size()) bytes.resize(offset + gbk.size());
    std::memcpy(bytes.data() + offset, gbk.data(), gbk.size());
}

// The hall's table data: room and table blocks, seated and looker-on records, the
// level-name block and an optional room list.
struct TableData {
    RoomInfo room{};
    TableInfo table{};
    std::vector<SeatRecord> seated;
    std::vector<SeatRecord> lookersOn;
    std::string levelNames;  // GBK, "|"-separated
    int roomListForm = 0;
    int roomListCount = -1;  // -1: the number of rooms
    std::vector<RoomRecord> rooms;

    std::vector<uint8_t> Bytes() const {
        RoomInfo r = room;
        TableInfo t = table;
        t.seatedCount = static_cast<int32_t>(seated.size());
        t.lookerOnCount = static_cast<int32_t>(lookersOn.size());
        std::vector<uint8_t> bytes;
        AppendRecord(bytes, r);
        AppendRecord(bytes, t);
        for (const SeatRecord& s : seated) AppendRecord(bytes, s);
        for (const SeatRecord& s : lookersOn) AppendRecord(bytes, s);
        std::string block = levelNames;
        block.resize(kLevelNameBlockSize, '\0');
        bytes.insert(bytes.end(), block.begin(), block.end());
        if (room.roomCount > 0) {
            RoomListHead head{};
            head.count = roomListCount >= 0 ? roomListCount : static_cast<int32_t>(rooms.size());
            head.listForm = roomListForm;
            AppendRecord(bytes, head);
            for (const RoomRecord& room : rooms) AppendRecord(bytes, room);
        }
        return bytes;
    }
};

// Loads a table of the room 练习房 in the zone 华东区 with the flags and options.
inline void LoadTable(CGameApp& app, int roomFlags, int roomOptions, const std::vector<SeatRecord>& seated,
                      const std::vector<SeatRecord>& lookersOn) {
    TableData data;
    SetFieldText(data.room.zoneName, platform::Utf8ToGbk("华东区"));
    SetFieldText(data.room.roomName, platform::Utf8ToGbk("练习房"));
    data.room.roomFlags = roomFlags;
    data.room.roomOptions = roomOptions;
    data.seated = seated;
    data.lookersOn = lookersOn;
    app.LoadEnterTableData(data.Bytes());
}

inline RoomRecord MakeRoom(int id, int form0Lower, int form0Upper, int form1Lower = 0, int form1Upper = 0) {
    RoomRecord room{};
    room.roomId = id;
    room.form0Lower = form0Lower;
    room.form0Upper = form0Upper;
    room.form1Lower = form1Lower;
    room.form1Upper = form1Upper;
    return room;
}

// An application whose folders and adapters the test chooses, with the launch data of
// user 1001 in chair 2 of table 5.
inline AppEnvironment TestEnvironment(const std::string& folder) {
    AppEnvironment environment;
    environment.programFolder = folder;
    environment.machine.systemFolder = folder;
    environment.machine.ethernet = [] {
        return std::optional<std::vector<platform::HardwareAddress>>(
            std::vector<platform::HardwareAddress>{{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}});
    };
    return environment;
}

inline LaunchData TestLaunch() {
    LaunchData launch;
    launch.gameId = 77;
    launch.serverHost = "127.0.0.1";
    launch.roomId = 300;
    launch.userId = 1001;
    launch.table = 5;
    launch.chair = 2;
    return launch;
}

}  // namespace framework_test
