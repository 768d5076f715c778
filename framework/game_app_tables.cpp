// Filling the seat and looker-on tables from the hall's table data and the server's
// notifications.
#include <algorithm>
#include <cstring>
#include <utility>

#include "framework/game_app.h"
#include "framework/gbk_field.h"
#include "framework/saturating.h"
#include "net/wyd_util.h"

namespace {

// Turns raw payloads from the hall and the server into the seat, looker-on and room tables. The
// full table data is loaded once on entry and also fills levelNames_, which WireToSeat later uses
// to name levels in the smaller server records. Later notifications either replace the seats or
// change single fields, and the single-field ones first check that the named user still sits in
// the named chair. Payload lengths are checked before records are read, and a body that is too
// short changes nothing.
constexpr size_t kLevelNameCopy = 15;  // characters of a level name kept in a seat
constexpr size_t kSeatNamePairSize = 52;

}  // namespace

// The payload holds the room, the table, the seated records, the lookers-on, a level-name block
// and perhaps a room list, in that order. The checks up to the level-name block come before the
// first write, so a rejected payload leaves the old state in place.
int CGameApp::LoadEnterTableData(Body data) {
    const std::optional<RoomInfo> room = ReadRecord<RoomInfo>(data, 0);
    const std::optional<TableInfo> table = ReadRecord<TableInfo>(data, sizeof(RoomInfo));
    // Negative counts must go before the casts below, where -1 would become a huge size_t.
    if (!room || !table || table->seatedCount < 0 || table->lookerOnCount < 0) return 0;
    const size_t seated = static_cast<size_t>(table->seatedCount);
    const size_t lookers = static_cast<size_t>(table->lookerOnCount);
    // Counts that run past the payload (the level-name block included) reject it whole.
    if (!FitsInBody(data, kTableDataRecordsOffset, seated + lookers, sizeof(SeatRecord))) return 0;
    // The block follows all the records: with 3 seated and 2 looking on, it starts five records
    // after the offset.
    const size_t levelBlock = kTableDataRecordsOffset + (seated + lookers) * sizeof(SeatRecord);
    if (!FitsInBody(data, levelBlock, 1, kLevelNameBlockSize)) return 0;

    room_ = *room;
    table_ = *table;
    // In random-seat rooms without that flag, users of one type are left out, except the one in
    // the player's own chair.
    const bool hideType12 = IsRandomSeatRoom() && !HasRoomFlag1();
    int stored = 0;
    for (size_t i = 0; i < seated; ++i) {
        const SeatRecord seat = *ReadRecord<SeatRecord>(data, kTableDataRecordsOffset + i * sizeof(SeatRecord));
        if (!IsSeatChair(seat.chair)) continue;
        if (hideType12 && seat.chair != GetMyChair() && seat.userType == USER_TYPE_HIDDEN_IN_RANDOM_ROOMS) continue;
        // The chair, not the position in the payload, picks the slot: a third record with chair 5
        // lands in seats_[5].
        seats_[seat.chair] = seat;
        ++stored;
    }
    // Lookers-on beyond the table's size are dropped, but the offsets after them still count them
    // all.
    const size_t kept = std::min<size_t>(lookers, kLookerOnCount);
    for (size_t i = 0; i < kept; ++i)
        lookersOn_[i] = *ReadRecord<SeatRecord>(data, kTableDataRecordsOffset + (seated + i) * sizeof(SeatRecord));

    if (room_.hasLevelNames) {
        char block[kLevelNameBlockSize + 1];
        std::memcpy(block, data.data() + levelBlock, kLevelNameBlockSize);
        block[kLevelNameBlockSize] = '\0';  // a full block still ends
        char* names[kMaxLevelNames];
        const int count = SplitFields(block, names, kMaxLevelNames, nullptr);
        levelNames_.clear();
        // The position becomes the level value, so value 2 finds the third name. The first empty
        // name ends the list.
        for (int i = 0; i < count && names[i][0] != '\0'; ++i) levelNames_[i] = names[i];
    }
    // Skipped records are not counted, so this can be lower than the number sent.
    table_.seatedCount = stored;

    if (room_.roomCount > 0) {
        const size_t headAt = levelBlock + kLevelNameBlockSize;
        const std::optional<RoomListHead> head = ReadRecord<RoomListHead>(data, headAt);
        // The room list is optional: one that is cut short or disagrees with the room's own count
        // is ignored, and the entry still succeeds.
        if (head && head->count == room_.roomCount &&
            FitsInBody(data, headAt + sizeof(RoomListHead), static_cast<size_t>(head->count), sizeof(RoomRecord))) {
            ClearRoomList(head->listForm);
            for (int i = 0; i < head->count; ++i)
                rooms_.push_back(*ReadRecord<RoomRecord>(data, headAt + sizeof(RoomListHead) + i * sizeof(RoomRecord)));
        }
    }

    const SeatRecord* me = FindUser(GetUserId());
    // Success means that the player's own record is present with the chair and looker-on state
    // this program expects.
    return me && me->lookerOn == IsLookerOn() && me->chair == GetMyChair() ? 1 : 0;
}

namespace {

// The int fields a wire record and a seat record share.
constexpr std::pair<int32_t SeatWireRecord::*, int32_t SeatRecord::*> kSharedInts[] = {
    {&SeatWireRecord::userId, &SeatRecord::userId},
    {&SeatWireRecord::flags, &SeatRecord::flags},
    {&SeatWireRecord::userType, &SeatRecord::userType},
    {&SeatWireRecord::tableNo, &SeatRecord::tableNo},
    {&SeatWireRecord::chair, &SeatRecord::chair},
    {&SeatWireRecord::carriedValue, &SeatRecord::carriedValue68},
    {&SeatWireRecord::portraitId, &SeatRecord::portraitId},
    {&SeatWireRecord::netSpeed, &SeatRecord::netSpeed},
    {&SeatWireRecord::clothingId, &SeatRecord::clothingId},
    {&SeatWireRecord::silver, &SeatRecord::silver},
    {&SeatWireRecord::levelValue, &SeatRecord::levelValue},
    {&SeatWireRecord::score, &SeatRecord::score},
    {&SeatWireRecord::disconnects, &SeatRecord::disconnects},
    {&SeatWireRecord::wins, &SeatRecord::wins},
    {&SeatWireRecord::losses, &SeatRecord::losses},
    {&SeatWireRecord::draws, &SeatRecord::draws},
    {&SeatWireRecord::carriedValue2, &SeatRecord::carriedValue132},
    {&SeatWireRecord::secondsPlayed, &SeatRecord::secondsPlayed},
};

}  // namespace

// Derives two fields that the wire does not carry: the level name, empty when the value is
// unknown, and the whole minutes, so 125 seconds give 2. Returns 1 when the seconds are negative;
// the loaders here ignore that.
int CGameApp::WireToSeat(SeatRecord& seat, const SeatWireRecord& wire) const {
    for (const auto& [wireField, seatField] : kSharedInts) seat.*seatField = wire.*wireField;
    SetFieldText(seat.name, FieldText(wire.name));
    SetFieldText(seat.secondName, FieldText(wire.secondName));
    const auto level = levelNames_.find(wire.levelValue);
    SetFieldText(seat.levelName, level != levelNames_.end() ? level->second : std::string(), kLevelNameCopy);
    seat.minutesPlayed = wire.secondsPlayed / 60;
    return wire.secondsPlayed < 0 ? 1 : 0;
}

// The level name and minutes are not sent, since WireToSeat works them out again on the other
// side.
void SeatToWire(SeatWireRecord& wire, const SeatRecord& seat) {
    for (const auto& [wireField, seatField] : kSharedInts) wire.*wireField = seat.*seatField;
    SetFieldText(wire.name, FieldText(seat.name));
    SetFieldText(wire.secondName, FieldText(seat.secondName));
}

void CGameApp::LoadRandomTableSeats(Body body) {
    const std::optional<int32_t> tableNo = ReadInt(body, 4);
    const std::optional<int32_t> count = ReadInt(body, 8);
    if (!tableNo || !count || *count < 0) return;
    constexpr size_t kIds = 12, kRecords = 64;
    // A count above the number of seats is cut to it, as the records are stored by position.
    const int n = std::min(*count, kSeatCount);
    if (!FitsInBody(body, kRecords, static_cast<size_t>(n), sizeof(SeatWireRecord))) return;
    for (int i = 0; i < n; ++i)
        if (ReadInt(body, kIds + 4 * i) == GetUserId()) launch_.chair = i;
    launch_.table = *tableNo;
    table_.tableNo = *tableNo;
    table_.seatedCount = n;
    // Clears the whole table first, so nobody from the previous table stays in a seat that this
    // message does not fill.
    std::memset(seats_, 0, sizeof seats_);
    for (int i = 0; i < n; ++i)
        WireToSeat(seats_[i], *ReadRecord<SeatWireRecord>(body, kRecords + i * sizeof(SeatWireRecord)));
}

void CGameApp::LoadChangedTableSeats(Body body) {
    const std::optional<int32_t> tableNo = ReadInt(body, 8);
    const std::optional<int32_t> chair = ReadInt(body, 12);
    const std::optional<int32_t> count = ReadInt(body, 16);
    constexpr size_t kRecords = 68;
    if (!tableNo || !chair || !count || *count < 0 ||
        !FitsInBody(body, kRecords, static_cast<size_t>(*count), sizeof(SeatWireRecord)))
        return;
    launch_.table = *tableNo;
    table_.tableNo = *tableNo;
    launch_.chair = *chair;
    table_.seatedCount = *count;
    std::memset(seats_, 0, sizeof seats_);
    for (int i = 0; i < *count; ++i) {
        const SeatWireRecord wire = *ReadRecord<SeatWireRecord>(body, kRecords + i * sizeof(SeatWireRecord));
        // Here each record names its own chair, so the count is not limited to the number of seats
        // and this check protects the array index. Two records for one chair leave the later one.
        if (IsSeatChair(wire.chair)) WireToSeat(seats_[wire.chair], wire);
    }
}

void CGameApp::LoadSeatRefresh(Body reply) {
    if (!ReadInt(reply, 8)) return;
    constexpr size_t kRecords = 60;
    // At most the eight seats' records, and only those inside the reply.
    const int n = FittingCount(reply, 8, kRecords, sizeof(SeatWireRecord), kSeatCount);
    for (int i = 0; i < n; ++i) {
        const SeatWireRecord wire = *ReadRecord<SeatWireRecord>(reply, kRecords + i * sizeof(SeatWireRecord));
        // The player's own seat keeps its present values; the others are overwritten by position.
        if (wire.userId != GetUserId()) WireToSeat(seats_[i], wire);
    }
    LoadSeatPortraits();
    const size_t end = kRecords + static_cast<size_t>(n) * sizeof(SeatWireRecord);
    // Whatever follows the records is the game's own data. With 3 records it starts 60 bytes plus
    // three records into the reply.
    if (reply.size() > end) {
        if (!IsLookerOn()) joinedAsPlayer_ = 1;
        StoreGameData(reply.subspan(end));
    }
}

void CGameApp::StoreGameData(Body data) {
    const std::span<uint8_t> buffer = GetGameDataBuffer();
    const size_t n = std::min(buffer.size(), data.size());
    // Data longer than the buffer is cut, and shorter data leaves the rest of the buffer as it
    // was. The test keeps memcpy from being called with a null pointer for an empty span.
    if (n > 0) std::memcpy(buffer.data(), data.data(), n);
}

void CGameApp::UpdateSeatNames(Body body) {
    if (!FitsInBody(body, 0, kSeatCount, kSeatNamePairSize)) return;
    for (int chair = 0; chair < kSeatCount; ++chair) {
        const size_t pair = chair * kSeatNamePairSize;
        SeatRecord& seat = seats_[chair];
        // Each pair is a 4-byte user id and 48 bytes of name, so chair 3 starts at byte 156. The
        // id must match, or a late message could rename whoever took the seat since.
        if (seat.userId > 0 && ReadInt(body, pair) == seat.userId) {
            const auto* name = reinterpret_cast<const char*>(body.data() + pair + 4);
            SetFieldText(seat.name, FieldText(name, kSeatNamePairSize - 4));
        }
    }
}

void CGameApp::SetSeatMoneyFromAward(Body body) { ApplySeatValue(body, 112); }

void CGameApp::SetSeatMoney(Body body) { ApplySeatValue(body, 152); }

// Both money messages start with the same fields and differ only in where the chair lies, at 112
// or 152. Reading it first proves that the earlier offsets exist, so they are dereferenced without
// a test.
void CGameApp::ApplySeatValue(Body body, size_t chairOffset) {
    constexpr int32_t kThisGamesValue = 2;
    const std::optional<int32_t> chair = ReadInt(body, chairOffset);
    if (!chair || !IsSeatChair(*chair)) return;  // the chair lies behind every other field
    SeatRecord& seat = seats_[*chair];
    const int32_t userId = *ReadInt(body, 0), kind = *ReadInt(body, 4), which = *ReadInt(body, 8);
    if (seat.userId != userId || kind != kThisGamesValue || *ReadInt(body, 12) != GetGameId()) return;
    const int32_t value = *ReadInt(body, 24);
    // Selects the field to replace: 0 is silver, 1 is score, and other values change nothing.
    if (which == 0) seat.silver = value;
    if (which == 1) seat.score = value;
}

void CGameApp::AddSeatScore(Body body) {
    // The last field is read first: if it is there, the ones before it are too.
    const std::optional<int32_t> change = ReadInt(body, 12);
    if (!change) return;
    const int32_t userId = *ReadInt(body, 0), chair = *ReadInt(body, 8);
    if (!IsSeatChair(chair) || seats_[chair].userId != userId) return;
    // Added in 64 bits and clamped, so a score near the int limit stops there instead of wrapping
    // round.
    seats_[chair].score = ClampToInt(int64_t{seats_[chair].score} + *change);
}

namespace {

// The user, chair and value of the clothing and membership notifications.
struct SeatChange {
    int32_t userId, chair, value;
};

std::optional<SeatChange> ReadSeatChange(Body body) {
    const auto value = ReadInt(body, 8);
    if (!value) return std::nullopt;
    return SeatChange{*ReadInt(body, 0), *ReadInt(body, 4), *value};
}

}  // namespace

int CGameApp::SetSeatClothing(Body body) {
    const std::optional<SeatChange> change = ReadSeatChange(body);
    if (!change || !IsSeatChair(change->chair) || change->value < 0) return 0;
    SeatRecord* user = FindUser(change->userId);
    // Comparing addresses covers several cases at once: an unknown user, a user in another chair
    // and one who is not seated. An unchanged value also returns 0, so 1 means that something
    // really changed.
    if (user != &seats_[change->chair] || user->clothingId == change->value) return 0;
    user->clothingId = change->value;
    return 1;
}

int CGameApp::SetSeatMember(Body body) {
    const std::optional<SeatChange> change = ReadSeatChange(body);
    if (!change || !IsSeatChair(change->chair) || change->value < 0) return 0;
    SeatRecord* user = FindUser(change->userId);
    if (user != &seats_[change->chair]) return 0;
    // Only the member bit is touched and the other flags survive; any value above 0 sets it.
    const int32_t flags = change->value ? user->flags | SEAT_FLAG_MEMBER : user->flags & ~SEAT_FLAG_MEMBER;
    if (flags == user->flags) return 0;
    user->flags = flags;
    return 1;
}
