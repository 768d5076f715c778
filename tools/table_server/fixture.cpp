/*
 * Turns an ini file into the room, table and users of a test and back again. Load checks that the
 * file and its room id are there, reads the room and the table, then follows the id list to one
 * section per user; Save writes the same keys from the struct. Both go through one table of
 * integer user fields, so the two directions stay in step.
 */
#include "tools/table_server/fixture.h"

#include <string>

#include "platform/core/files.h"
#include "platform/core/ini_file.h"

namespace table_server {
namespace {

// The int fields of a user section, by key.
struct UserInt {
    const char* key;
    int32_t FixtureUser::*field;
};
// Load and Save both loop over this table, so an integer field added here is read and written
// without further code. The id and the two names are handled by hand.
constexpr UserInt kUserInts[] = {
    {"Chair", &FixtureUser::chair},       {"LookerOn", &FixtureUser::lookerOn}, {"Flags", &FixtureUser::flags},
    {"Type", &FixtureUser::type},         {"Portrait", &FixtureUser::portrait}, {"Clothing", &FixtureUser::clothing},
    {"Silver", &FixtureUser::silver},     {"Score", &FixtureUser::score},       {"Level", &FixtureUser::level},
    {"Seconds", &FixtureUser::seconds},
};

std::string UserSection(int32_t id) { return "USER" + std::to_string(id); }

// An empty text is no piece; otherwise n separators part n + 1 pieces, empty ones too.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    for (size_t begin = 0;;) {
        const size_t end = text.find(separator, begin);
        // For the last piece end is npos, and substr clips the oversized length to what is left.
        // With ',' the text "7,,9" gives "7", "" and "9".
        pieces.push_back(text.substr(begin, end - begin));
        if (end == std::string::npos) return pieces;
        begin = end + 1;
    }
}

// Undoes SplitAt, with one exception: a single empty piece joins to an empty text, which splits
// back into no pieces.
std::string JoinWith(const std::vector<std::string>& pieces, char separator) {
    std::string text;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) text += separator;
        text += pieces[i];
    }
    return text;
}

}  // namespace

std::optional<Fixture> Fixture::Load(const std::string& path) {
    const platform::IniFile ini(path);
    // The fallback of -1 stands for a missing room id, so a file whose RoomId really is -1 is
    // refused as well.
    if (platform::FindFirstEntry(path) != platform::EntryKind::File || ini.GetInt("ROOM", "RoomId", -1) == -1)
        return std::nullopt;
    Fixture fixture;
    fixture.gameId = ini.GetInt("ROOM", "GameId", 0);
    fixture.roomId = ini.GetInt("ROOM", "RoomId", 0);
    fixture.roomName = ini.GetString("ROOM", "Name");
    fixture.roomOptions = ini.GetInt("ROOM", "Options", 0);
    fixture.roomFlags = ini.GetInt("ROOM", "Flags", 0);
    fixture.roomValue = ini.GetInt("ROOM", "Value", 0);
    fixture.noticeHost = ini.GetString("ROOM", "NoticeHost");
    fixture.noticePeriod = ini.GetInt("ROOM", "NoticePeriod", 0);
    fixture.levelNames = SplitAt(ini.GetString("ROOM", "LevelNames"), '|');
    fixture.tableNo = ini.GetInt("TABLE", "Number", 0);
    for (const std::string& id : SplitAt(ini.GetString("USERS", "Ids"), ',')) {
        FixtureUser user;
        user.id = std::atoi(id.c_str());
        // atoi gives 0 for a piece that does not start with a number, so empty pieces and words
        // are skipped here, as is a user numbered 0.
        if (user.id == 0) continue;
        const std::string section = UserSection(user.id);
        user.name = ini.GetString(section, "Name");
        user.secondName = ini.GetString(section, "SecondName");
        // The field's present value is the fallback, so a missing key keeps the struct's default:
        // a user without Chair stays at -1.
        for (const UserInt& field : kUserInts) user.*field.field = ini.GetInt(section, field.key, user.*field.field);
        fixture.users.push_back(user);
    }
    return fixture;
}

bool Fixture::Save(const std::string& path) const {
    platform::IniFile ini(path);
    bool ok = ini.WriteString("ROOM", "GameId", std::to_string(gameId)) &&
              ini.WriteString("ROOM", "RoomId", std::to_string(roomId)) && ini.WriteString("ROOM", "Name", roomName) &&
              ini.WriteString("ROOM", "Options", std::to_string(roomOptions)) &&
              ini.WriteString("ROOM", "Flags", std::to_string(roomFlags)) &&
              ini.WriteString("ROOM", "Value", std::to_string(roomValue)) &&
              ini.WriteString("ROOM", "NoticeHost", noticeHost) &&
              ini.WriteString("ROOM", "NoticePeriod", std::to_string(noticePeriod)) &&
              ini.WriteString("ROOM", "LevelNames", LevelNamesText()) &&
              ini.WriteString("TABLE", "Number", std::to_string(tableNo));
    std::vector<std::string> ids;
    for (const FixtureUser& user : users) {
        ids.push_back(std::to_string(user.id));
        const std::string section = UserSection(user.id);
        ok = ok && ini.WriteString(section, "Name", user.name) && ini.WriteString(section, "SecondName", user.secondName);
        for (const UserInt& field : kUserInts)
            ok = ok && ini.WriteString(section, field.key, std::to_string(user.*field.field));
    }
    // Once a write has failed, ok holds back the later ones, this list included.
    return ok && ini.WriteString("USERS", "Ids", JoinWith(ids, ','));
}

const FixtureUser* Fixture::FindUser(int32_t id) const {
    // Should an id be listed twice, the first entry wins.
    for (const FixtureUser& user : users)
        if (user.id == id) return &user;
    return nullptr;
}

std::string Fixture::LevelNamesText() const { return JoinWith(levelNames, '|'); }

std::string Fixture::LevelName(int32_t level) const {
    return level >= 0 && static_cast<size_t>(level) < levelNames.size() ? levelNames[level] : std::string();
}

}  // namespace table_server
