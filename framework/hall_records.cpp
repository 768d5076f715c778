/*
 * Enciphers and deciphers the hall's records in 16-byte AES blocks and tells whether a deciphered
 * one is long enough for its kind. Deciphered data keeps the length of whole blocks, so lengths
 * are tested as minimums. A failure of either direction shows as an empty vector.
 */
#include "framework/hall_records.h"

#include "framework/seat_records.h"
#include "framework/text_utils.h"
#include "net/wyd_aes.h"
#include "platform/core/ini_file.h"

namespace {

constexpr size_t kBlock = 16;

// Adds up the length the table data claims for itself: the part before the records, a SeatRecord
// for each player and looker-on, the level names and, when roomCount is above 0, the room list.
// SIZE_MAX means that a head is missing or a count is negative.
size_t TableDataLength(Body plain) {
    const std::optional<RoomInfo> room = ReadRecord<RoomInfo>(plain, 0);
    const std::optional<TableInfo> table = ReadRecord<TableInfo>(plain, sizeof(RoomInfo));
    if (!room || !table || table->seatedCount < 0 || table->lookerOnCount < 0) return SIZE_MAX;
    const size_t records = static_cast<size_t>(table->seatedCount) + static_cast<size_t>(table->lookerOnCount);
    const size_t levels = kTableDataRecordsOffset + records * sizeof(SeatRecord);
    size_t length = levels + kLevelNameBlockSize;
    if (room->roomCount > 0) {
        const std::optional<RoomListHead> head = ReadRecord<RoomListHead>(plain, length);
        if (!head || head->count < 0) return SIZE_MAX;
        length += sizeof(RoomListHead) + static_cast<size_t>(head->count) * sizeof(RoomRecord);
    }
    return length;
}

}  // namespace

std::vector<uint8_t> EncryptHallData(Body plain, const HallKey& key) {
    CWydAes aes;
    if (plain.empty() || !aes.SetKey(key, 128)) return {};
    // Rounds up to whole blocks: 20 bytes of plain data take 32.
    std::vector<uint8_t> out((plain.size() + kBlock - 1) / kBlock * kBlock);
    size_t written = 0;
    if (!aes.EncryptEcb(plain.data(), plain.size(), out.data(), &written)) return {};
    return out;
}

std::vector<uint8_t> DecryptHallData(Body enciphered, const HallKey& key) {
    CWydAes aes;
    // A tail short of a block is ignored: 35 bytes give 32, and fewer than 16 give nothing.
    const size_t whole = enciphered.size() - enciphered.size() % kBlock;
    if (whole == 0 || !aes.SetKey(key, 128)) return {};
    std::vector<uint8_t> out(whole);
    size_t written = 0;
    if (!aes.DecryptEcb(enciphered.data(), whole, out.data(), &written)) return {};
    return out;
}

bool IsWholeHallRecord(uint32_t kind, Body plain) {
    switch (kind) {
    case HALLDATA_SESSION: {
        const size_t needed = TableDataLength(plain);
        return needed != SIZE_MAX && plain.size() >= needed;
    }
    case HALLDATA_LOOKER_ENTER:
    case HALLDATA_PLAYER_INFO: return plain.size() >= sizeof(SeatRecord);
    case HALLDATA_PLAYER_LEFT: return plain.size() >= sizeof(HallPlayerLeft);
    case HALLDATA_SIGN_REPLY: return plain.size() >= sizeof(HallSignReply);
    default: return true;
    }
}

bool ReadHallKey(const std::string& iniPath, HallKey& key) {
    return ParseHexKey(platform::IniFile(iniPath).GetString("HALL", "Key"), key);
}
