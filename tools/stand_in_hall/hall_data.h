#pragma once
// The records the stand-in hall sends, written by their byte offsets from the table
// server's fixture (the hall keeps its own layout, so it checks the client's), the hall
// key's cipher, and the folders the hall hands a client: the system folder with
// zomt.ini, the hall folder with GameHall.ini, users/ and the portraits, and the
// client's program folder with its ini.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/table_server/fixture.h"
#include "tools/table_server/records.h"

namespace stand_in_hall {

using table_server::Bytes;
using table_server::Fixture;
using table_server::FixtureUser;

// Copy-data kinds and window messages as the hall knows them.
enum : uint32_t {
    HALL_SESSION = 1,
    HALL_LEAVE = 2,
    HALL_LOOKER_ENTER = 4,
    HALL_LEAVE_IN_GAME = 5,
    HALL_PLAYER_LEFT = 6,
    HALL_PLAYER_INFO = 7,
    HALL_HOOK = 13,
    HALL_SIGN_REPLY = 14,
    HALL_ROOM_CHANGE = 15,
};
enum : uint32_t {
    MSG_CHANGECLOTHING = 0x86EF,  // to the main window, "GameHallFrame"
    MSG_BECOMEMEMBER = 0x86F0,
    MSG_GAMEWINDOW = 0x9105,
    MSG_PASS = 0x9107,
    MSG_USERDETAILS = 0x9108,
    MSG_GETSIGN = 0x910C,
};

inline constexpr size_t kSeatRecordSize = 320;
inline constexpr size_t kRoomInfoSize = 444;
inline constexpr size_t kTableInfoSize = 176;
inline constexpr size_t kLevelNamesSize = 360;
inline constexpr size_t kLeaveReportSize = 188;
inline constexpr size_t kRoomChangeSize = 160;
inline constexpr size_t kSignReplySize = 272;

// A user as the hall's 320-byte record has them, with the title of the user's level.
Bytes SeatRecordBytes(const Fixture& fixture, const FixtureUser& user);
// The table data: the room and table blocks, the seated users' records, then the
// lookers-on's, and the level-name block.
Bytes TableData(const Fixture& fixture, const std::vector<FixtureUser>& seated,
                const std::vector<FixtureUser>& lookersOn);
Bytes PlayerLeftRecord(uint32_t hallWindow, int32_t userId, int32_t tableNo, int32_t chair);
Bytes SignReply(int32_t userId, const std::string& answer, uint32_t token);

// Zero-padded to whole blocks and enciphered with the hall key (16 bytes).
Bytes Encipher(const Bytes& plain, const uint8_t* key);
Bytes Decipher(const Bytes& enciphered, const uint8_t* key);

// The fifteen fields of a user's launch record, each as text, for a test to change.
std::vector<std::string> LaunchFields(const Fixture& fixture, const FixtureUser& user, uint32_t hallWindow,
                                      uint16_t serverPort);
// The fields joined with "|" in double quotes; the title field is written in GBK.
std::string LaunchRecord(const std::vector<std::string>& fields);

// The folders of one client: zomt.ini names the hall program in the hall folder; the
// program folder's vemk.ini holds the two keys (32 hex digits each).
struct ClientFolders {
    std::string system;
    std::string hall;
    std::string program;
};
bool PrepareFolders(const ClientFolders& folders, const Fixture& fixture, const std::string& connectionKeyHex,
                    const std::string& hallKeyHex);

// The hall's face pictures for the chat (Share/Image/face/1.bmp ...): smiling discs of
// as many colours, 20 x 20 on white, which the chat makes clear.
bool WriteFacePictures(const std::string& hallFolder, int count);
// The advert pages' host list (Share/advert/domain.dat): each host in a 64-byte record,
// NUL-padded and enciphered with the key (16 bytes).
bool WriteHostList(const std::string& hallFolder, const std::vector<std::string>& hosts, const uint8_t* key);

}  // namespace stand_in_hall
