#pragma once
// The room, the table and the users a test plays with, read from an ini file: the table
// server's and the stand-in hall's common ground.
//
//   [ROOM]   GameId, RoomId, Name, Options, Flags, Value, NoticeHost, NoticePeriod,
//            LevelNames: the room's level titles by level, separated by '|'
//   [TABLE]  Number
//   [USERS]  Ids: the users' ids separated by commas
//   [USER<id>] Name, SecondName, Chair, LookerOn, Flags, Type, Portrait, Clothing,
//              Silver, Score, Level, Seconds
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace table_server {

struct FixtureUser {
    int32_t id = 0;
    std::string name;  // UTF-8
    std::string secondName;
    int32_t chair = -1;
    int32_t lookerOn = 0;
    int32_t flags = 0;
    int32_t type = 0;
    int32_t portrait = 0;
    int32_t clothing = 0;
    int32_t silver = 0;
    int32_t score = 0;
    int32_t level = 0;
    int32_t seconds = 0;
};

struct Fixture {
    int32_t gameId = 0;
    int32_t roomId = 0;
    std::string roomName;
    int32_t roomOptions = 0;
    int32_t roomFlags = 0;
    int32_t roomValue = 0;
    std::string noticeHost;  // where the room's system notices come from
    int32_t noticePeriod = 0;  // seconds between two notices; 0 for none
    std::vector<std::string> levelNames;  // UTF-8, by level; none: the hall sends no titles
    int32_t tableNo = 0;
    std::vector<FixtureUser> users;

    // Nothing when the file is missing or has no [ROOM] section.
    static std::optional<Fixture> Load(const std::string& path);
    // Writes the fixture so that Load reads it back.
    bool Save(const std::string& path) const;
    const FixtureUser* FindUser(int32_t id) const;
    // The titles separated by '|', as the ini and the hall's level block have them.
    std::string LevelNamesText() const;
    // The title of a level, empty for a level without one.
    std::string LevelName(int32_t level) const;
};

}  // namespace table_server
