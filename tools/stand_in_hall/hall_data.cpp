/*
 * Builds the data a hall would supply to its client: binary records, the launch string, and the
 * folders and files the client reads from disk. Most of it is derived from one Fixture, so ids,
 * table number and room settings agree between the records and the launch fields. The binary
 * records place values at fixed byte offsets, and bytes that are not written stay zero where the
 * buffer is created at full size. The host list is the one file here that passes through Encipher.
 */
#include "tools/stand_in_hall/hall_data.h"

#include <algorithm>

#include "net/wyd_aes.h"
#include "platform/core/codepage.h"
#include "platform/core/files.h"
#include "platform/core/ini_file.h"

namespace stand_in_hall {

using table_server::PutInt;
using table_server::PutText;

// The online time goes in twice, as whole minutes at 108 and as seconds at 136; 119 seconds gives
// 1 and 119.
Bytes SeatRecordBytes(const Fixture& fixture, const FixtureUser& user) {
    Bytes record(kSeatRecordSize, 0);
    PutInt(record, 0, user.id);
    PutInt(record, 4, user.flags);
    PutInt(record, 8, user.type);
    PutText(record, 20, 32, user.name);
    PutText(record, 52, 16, user.secondName);
    PutInt(record, 72, user.portrait);
    PutInt(record, 76, user.clothing);
    PutInt(record, 80, user.silver);
    PutInt(record, 84, user.level);
    PutText(record, 88, 16, fixture.LevelName(user.level));
    PutInt(record, 104, user.score);
    PutInt(record, 108, user.seconds / 60);
    PutInt(record, 136, user.seconds);
    PutInt(record, 140, fixture.tableNo);
    PutInt(record, 144, user.chair);
    PutInt(record, 148, user.lookerOn);
    return record;
}

// The result is room info, table info, one record per seated user, one per onlooker, then the
// level names. Offsets below kRoomInfoSize belong to the room; table fields are written relative
// to it.
Bytes TableData(const Fixture& fixture, const std::vector<FixtureUser>& seated,
                const std::vector<FixtureUser>& lookersOn) {
    Bytes data(kRoomInfoSize + kTableInfoSize, 0);
    PutInt(data, 12, 1);  // area
    PutInt(data, 16, fixture.roomOptions);
    PutText(data, 20, 64, "本地");
    PutText(data, 148, 64, fixture.noticeHost);
    PutText(data, 212, 64, fixture.roomName);
    PutInt(data, 280, fixture.noticePeriod);
    PutInt(data, 292, fixture.roomFlags);
    PutInt(data, 304, fixture.roomValue);
    PutInt(data, kRoomInfoSize + 0, fixture.tableNo);
    // These two counts tell a reader where the seated users stop and the onlookers begin, since
    // the records themselves follow without a separator.
    PutInt(data, kRoomInfoSize + 8, static_cast<int32_t>(seated.size()));
    PutInt(data, kRoomInfoSize + 12, static_cast<int32_t>(lookersOn.size()));
    // The order of the two lists must match the order of the counts above.
    for (const std::vector<FixtureUser>* users : {&seated, &lookersOn})
        for (const FixtureUser& user : *users) {
            const Bytes record = SeatRecordBytes(fixture, user);
            data.insert(data.end(), record.begin(), record.end());
        }
    // The flag is set only when there are level names, but the text block is appended in both
    // cases. It has to come after the seat records, because it is placed at the current end of the
    // data.
    if (!fixture.levelNames.empty()) PutInt(data, 320, 1);
    PutText(data, data.size(), kLevelNamesSize, fixture.LevelNamesText());
    return data;
}

// Starts from an empty buffer, so it depends on PutInt growing it; the four values fill 16 bytes
// without gaps.
Bytes PlayerLeftRecord(uint32_t hallWindow, int32_t userId, int32_t tableNo, int32_t chair) {
    Bytes record;
    PutInt(record, 0, static_cast<int32_t>(hallWindow));
    PutInt(record, 4, userId);
    PutInt(record, 8, tableNo);
    PutInt(record, 12, chair);
    return record;
}

// The answer's field covers bytes 8 to 263 and the token sits at 268; the bytes between the fields
// stay zero.
Bytes SignReply(int32_t userId, const std::string& answer, uint32_t token) {
    Bytes reply(kSignReplySize, 0);
    PutInt(reply, 0, userId);
    PutText(reply, 8, 256, answer);
    PutInt(reply, 268, static_cast<int32_t>(token));
    return reply;
}

// The key must point to 16 bytes, as AES-128 needs. Empty input or a refused key gives an empty
// result, so callers can tell failure by the size.
Bytes Encipher(const Bytes& plain, const uint8_t* key) {
    CWydAes aes;
    if (plain.empty() || !aes.SetKey(key, 128)) return {};
    // Rounded up to whole 16-byte blocks: 20 bytes need 32, while 64 stay 64.
    Bytes out((plain.size() + 15) / 16 * 16);
    size_t written = 0;
    aes.EncryptEcb(plain.data(), plain.size(), out.data(), &written);
    return out;
}

// The result keeps the full block length, so 20 bytes passed through Encipher come back as 32; the
// caller must know the real length.
Bytes Decipher(const Bytes& enciphered, const uint8_t* key) {
    CWydAes aes;
    // A trailing partial block is dropped: 35 bytes are treated as 32, and fewer than 16 give an
    // empty result.
    const size_t whole = enciphered.size() / 16 * 16;
    if (whole == 0 || !aes.SetKey(key, 128)) return {};
    Bytes out(whole);
    size_t written = 0;
    aes.DecryptEcb(enciphered.data(), whole, out.data(), &written);
    return out;
}

// The meaning of a field is its position in the list. LaunchRecord counts on the room name being
// at index 10, so inserting a field before it means changing that index too.
std::vector<std::string> LaunchFields(const Fixture& fixture, const FixtureUser& user, uint32_t hallWindow,
                                      uint16_t serverPort) {
    // Taking int64_t lets the unsigned window handle and the signed ids share one helper without
    // large handles turning negative.
    auto text = [](int64_t value) { return std::to_string(value); };
    return {text(fixture.gameId),
            "127.0.0.1",
            text(fixture.roomId),
            text(hallWindow),
            "4",
            text(user.id),
            text(fixture.tableNo),
            text(user.chair),
            text(user.lookerOn),
            "0",
            fixture.roomName + "·测试",
            text(serverPort),
            text(fixture.roomOptions),
            text(fixture.roomFlags),
            "0"};
}

// Joins the fields with bars inside one pair of quotes, so "7" and "8" become "7|8" with the
// quotes included. Only the room name is converted from UTF-8 to GBK.
std::string LaunchRecord(const std::vector<std::string>& fields) {
    std::string record = "\"";
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) record += '|';
        record += i == 10 ? platform::Utf8ToGbk(fields[i]) : fields[i];
    }
    return record + "\"";
}

// Folder paths must end in a slash, since names are appended to them directly. The first failure
// stops the remaining writes, and what was already created stays.
bool PrepareFolders(const ClientFolders& folders, const Fixture& fixture, const std::string& connectionKeyHex,
                    const std::string& hallKeyHex) {
    // The folders come first because the files written below go into them.
    bool ok = platform::EnsureFolder(folders.system) && platform::EnsureFolder(folders.hall + "users/") &&
              platform::EnsureFolder(folders.hall + "Share/Image/portrait/") && platform::EnsureFolder(folders.program);
    ok = ok &&
         platform::IniFile(folders.system + "zomt.ini").WriteString("SYSTEM", "ExePath", folders.hall + "GameHall");
    ok = ok && platform::IniFile(folders.hall + "GameHall.ini").WriteString("PROXY", "Need", "0");
    for (const FixtureUser& user : fixture.users)
        ok = ok && platform::IniFile(folders.hall + "users/" + std::to_string(user.id) + ".dat")
                       .WriteString("PLAYER", "FriendColor", "8421440");
    platform::IniFile program(folders.program + "vemk.ini");
    return ok && program.WriteString("SERVER", "ConnectionKey", connectionKeyHex) &&
           program.WriteString("HALL", "Key", hallKeyHex);
}

}  // namespace stand_in_hall

namespace stand_in_hall {
namespace {

constexpr int kFaceSize = 20;

// A 24-bit bottom-up bitmap file of the pixels (0xRRGGBB, row by row from the top).
std::string BitmapFile(int width, int height, const std::vector<uint32_t>& pixels) {
    // Bitmap rows are padded to a multiple of 4 bytes: 20 pixels take exactly 60, while 21 take 63
    // and are stored as 64.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) / 4 * 4;
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);
    // 54 is the 14-byte file header plus the 40-byte info header; a 20 by 20 picture makes 54 +
    // 1200 = 1254 bytes.
    Bytes file(54 + imageBytes, 0);
    file[0] = 'B';
    file[1] = 'M';
    PutInt(file, 2, static_cast<int32_t>(file.size()));
    PutInt(file, 10, 54);
    PutInt(file, 14, 40);
    PutInt(file, 18, width);
    PutInt(file, 22, height);
    file[26] = 1;   // planes
    file[28] = 24;  // bits per pixel
    PutInt(file, 34, static_cast<int32_t>(imageBytes));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t rgb = pixels[static_cast<size_t>(y * width + x)];
            // A positive height means the bottom row is stored first, so row 0 of the pixels lands
            // in the last row of the file.
            uint8_t* at = file.data() + 54 + (height - 1 - y) * rowBytes + x * 3;
            // Bitmaps store blue, green, red, so the low byte of 0xRRGGBB goes first.
            at[0] = static_cast<uint8_t>(rgb), at[1] = static_cast<uint8_t>(rgb >> 8), at[2] = static_cast<uint8_t>(rgb >> 16);
        }
    return std::string(file.begin(), file.end());
}

// A disc of the colour with two eyes and a mouth, on white.
std::vector<uint32_t> Face(uint32_t colour) {
    std::vector<uint32_t> pixels(kFaceSize * kFaceSize, 0xFFFFFF);
    const auto inside = [](int x, int y, double cx, double cy, double r) {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
    for (int y = 0; y < kFaceSize; ++y)
        for (int x = 0; x < kFaceSize; ++x) {
            // Later tests paint over earlier ones, so their order matters: the smaller coloured
            // disc leaves a dark rim about one pixel wide, and eyes and mouth come last. The
            // centre 9.5 is the middle of pixels 0 to 19.
            uint32_t& p = pixels[static_cast<size_t>(y * kFaceSize + x)];
            if (inside(x, y, 9.5, 9.5, 9.2)) p = 0x202020;
            if (inside(x, y, 9.5, 9.5, 8.2)) p = colour;
            if (inside(x, y, 6.5, 7, 1.3) || inside(x, y, 12.5, 7, 1.3)) p = 0x202020;
            if (y == 13 && x >= 6 && x <= 13) p = 0x202020;
            // One pixel higher at each end of the mouth line turns it into a smile.
            if (y == 12 && (x == 5 || x == 14)) p = 0x202020;
        }
    return pixels;
}

}  // namespace

// Files are numbered from 1, and the twelve colours repeat, so face 13 looks like face 1. With a
// count of 0 only the folder is made and the result is true.
bool WriteFacePictures(const std::string& hallFolder, int count) {
    const std::string folder = hallFolder + "Share/Image/face/";
    if (!platform::EnsureFolder(folder)) return false;
    static constexpr uint32_t kColours[] = {0xFFC83C, 0x78D25A, 0x5AAAF0, 0xF07878, 0xB48CF0, 0xF0A050,
                                            0x50D2C8, 0xF08CC8, 0xC8C850, 0x8CB4FF, 0xFF9696, 0xA0E6A0};
    bool ok = true;
    for (int face = 1; face <= count; ++face)
        ok = ok && platform::ReplaceFile(folder + std::to_string(face) + ".bmp",
                                         BitmapFile(kFaceSize, kFaceSize, Face(kColours[(face - 1) % 12])));
    return ok;
}

bool WriteHostList(const std::string& hallFolder, const std::vector<std::string>& hosts, const uint8_t* key) {
    constexpr size_t kRecord = 64;
    std::string file;
    for (const std::string& host : hosts) {
        // Each host fills one 64-byte record: a 9-character address is followed by 55 zeros, and a
        // longer name is cut at 64. Since 64 is four AES blocks, enciphering keeps the size and
        // records stay at multiples of 64.
        Bytes plain(kRecord, 0);
        std::copy_n(host.begin(), std::min(host.size(), kRecord), plain.begin());
        const Bytes sealed = Encipher(plain, key);
        file.append(sealed.begin(), sealed.end());
    }
    return platform::EnsureFolder(hallFolder + "Share/advert/") && platform::ReplaceFile(hallFolder + "Share/advert/domain.dat", file);
}

}  // namespace stand_in_hall
