// The table layer's records: summary, status, the player list and the tables shown
// with invented players.
#include <algorithm>
#include <cstring>

#include "rules/gbk_text.h"
#include "rules/table_logic.h"

// Copies the table's state into fixed-layout records for a caller's buffer. The fillers build a
// zeroed local record, copy members into it and hand it to WriteRecord, which cuts it to the
// buffer's size. The snapshot and round-start fillers yield nothing at this layer. For tables
// shown with invented players, StoreRandomSeats keeps what a viewer was shown, and FillRandomTable
// passes those slots to InventSeat so that the same looks come back.
int CTableLogic::GetSummaryConstant() { return 120; }

int CTableLogic::GetSummarySize() { return static_cast<int>(sizeof(TableSummary)); }

// Chairs from chairCount_ upwards stay zero because the local record starts zeroed. The return
// value is the number of bytes copied, which is less than the record when the buffer is smaller,
// and 0 for a null buffer.
int CTableLogic::FillSummary(void* out, size_t size) {
    TableSummary s{};
    s.roomId = roomId_;
    s.tableNo = tableNo_;
    s.chairCount = chairCount_;
    s.baseScore = baseScore_;
    s.silverBase = silverBase_;
    for (int c = 0; c < chairCount_; ++c) s.statusWords[c] = statusWords_[c];
    s.handNumber = handNumber_;
    s.constant = GetSummaryConstant();
    return WriteRecord(out, size, &s, sizeof s);
}

int CTableLogic::GetStatusSize() { return static_cast<int>(kStatusSizeTable); }

// The whole record is filled, but at most GetStatusSize() bytes of it are copied out.
int CTableLogic::FillStatus(void* out, size_t size, int chair, int hideHand) {
    TableStatusRecord status{};
    FillStatusRecord(status, chair, hideHand);
    return WriteRecord(out, size, &status, static_cast<size_t>(GetStatusSize()));
}

// Neither the chair nor hideHand is used, so this part of the status is the same for each viewer.
// Only chairs below chairCount_ are written, so the caller must pass a zeroed record.
void CTableLogic::FillStatusRecord(TableStatusRecord& s, int /*chair*/, int /*hideHand*/) {
    s.tableNo = tableNo_;
    s.levelScale = levelScale_;
    s.chairCount = chairCount_;
    s.ruleOptions = ruleOptions_;
    s.chairCounterLimit = chairCounterLimit_;
    s.allPlainStake = allPlainStake_;
    s.allSilverGame = allSilverGame_;
    s.allOpt4000 = allChairsReported_;
    // The settings are told apart only by position, so this order is part of the record's layout.
    s.startSettings[0] = settings_.silverBaseSetting;
    s.startSettings[1] = settings_.minSilver;
    s.startSettings[2] = settings_.winFeeUnit;
    s.startSettings[3] = settings_.lossCap;
    s.startSettings[4] = settings_.lossSharePercent;
    s.setNumber = setNumber_;
    s.handNumber = handNumber_;
    s.banker = banker_;
    // The length comes from the destination, so dice_ must be at least as large as the record's
    // array.
    std::memcpy(s.dice, dice_, sizeof s.dice);
    s.phase = phase_;
    s.currentChair = currentChair_;
    for (int c = 0; c < chairCount_; ++c) {
        s.chairFlags[c] = chairFlags_[c];
        s.chairOptions[c] = chairOptions_[c];
        s.sides[c] = sides_[c];
        s.thinkUsedMs[c] = thinkUsedMs_[c];
        s.handData[0][c] = handData_[0][c];
        s.handData[1][c] = handData_[1][c];
        s.statusWords[c] = statusWords_[c];
        s.capturedPoints[c] = capturedPoints_[c];
        s.bonusPoints[c] = bonusPoints_[c];
        s.counters[c] = counters_[c];
    }
    s.baseScore = baseScore_;
    s.silverBase = silverBase_;
    s.endFlags = endFlags_;
    // With no valid chair to move there is no turn to time, and the elapsed time is 0.
    s.turnElapsedMs = IsValidChair(currentChair_) ? TicksSince(turnStartTick_, Now()) : 0;
    s.tableFlags = tableFlags_;
    s.anyRequestFlag = AnyChairSkipsTitles();
}

// The table layer knows nothing of cards: no snapshot, no deal record.
int CTableLogic::GetSnapshotSize() { return 0; }

// The buffer is not even zeroed, as WriteRecord would do, so a caller must go by the returned 0.
int CTableLogic::FillSnapshot(void* /*out*/, size_t /*size*/, int /*chair*/, int /*hideHand*/) { return 0; }

int CTableLogic::GetRoundStartSize() { return 0; }

int CTableLogic::FillRoundStart(void* /*out*/, size_t /*size*/, int /*chair*/, int /*hideHand*/) { return 0; }

// Returns the number of players, not of bytes as the fillers do.
int CTableLogic::ListPlayers(void* out, size_t size, const LevelTitleMap& titles) {
    // All or nothing: one empty or unlisted chair ends the call before the buffer is touched. The
    // loop below relies on this when it dereferences each seat.
    for (int c = 0; c < chairCount_; ++c)
        if (!seated_[c] || !(statusWords_[c] & CHAIRSTATUS_LISTED)) return 0;
    struct {
        int32_t count;
        PlayerListEntry entries[kMaxChairs];
    } list{};
    list.count = chairCount_;
    for (int c = 0; c < chairCount_; ++c) {
        PlayerListEntry& e = list.entries[c];
        const TableUser& user = *seated_[c];
        e.userId = user.userId;
        e.chair = c;
        e.score = user.score;
        e.silver = user.silver;
        e.levelValue = user.levelValue;
        auto it = titles.find(user.levelValue);
        // A level without a title in the map gives an empty text instead of failing the list.
        CopyGbkText(e.levelTitle, it == titles.end() ? std::string_view{} : std::string_view{it->second});
    }
    // Only the chairs in use are sent: with 4 chairs, the count and 4 entries. The sum assumes no
    // padding between the count and the entries.
    WriteRecord(out, size, &list, sizeof(int32_t) + sizeof(PlayerListEntry) * static_cast<size_t>(chairCount_));
    return chairCount_;
}

// ---- Invented players -----------------------------------------------------------------

int CTableLogic::GetRandomTableSize() { return chairCount_ * chairCount_ * static_cast<int>(sizeof(RandomSeatSlot)); }

// Chair 0 gives 游戏玩家【甲】; a chair outside 0 to kMaxChairs - 1 gets the 【-】 mark instead of reading
// past the table.
std::string CTableLogic::GetGenericSeatName(int chair) {
    static const char* const kStems[kMaxChairs] = {"【甲】", "【乙】", "【丙】", "【丁】",
                                                   "【戊】", "【己】", "【庚】", "【辛】"};
    return std::string("游戏玩家") + (chair >= 0 && chair < kMaxChairs ? kStems[chair] : "【-】");
}

void CTableLogic::InventSeat(RandomSeatEntry& seat, int chair, const RandomSeatSlot* stored) {
    // The user, the table and the chair stay; everything shown of the person is made up.
    const int userId = seat.userId;
    const int tableNo = seat.tableNo;
    const int seatChair = seat.chair;
    seat = RandomSeatEntry{};
    seat.userId = userId;
    seat.tableNo = tableNo;
    seat.chair = seatChair;
    // If Below(100) yields 0 to 99, the flag is set for the ten values 90 to 99. Likewise the net
    // speed below runs from 10 to 100.
    seat.flags = Random().Below(100) > 89 ? 1 : 0;
    seat.userType = Random().Below(2);
    seat.portraitId = Random().Below(107);
    seat.netSpeed = Random().Below(91) + 10;
    seat.clothingId = Random().Below(186);
    // Stored looks replace the fresh draws, so a viewer sees the same person again. The flag and
    // the net speed are not stored and change with each call.
    if (stored && stored->used) {
        seat.userType = stored->userType;
        seat.portraitId = stored->portraitId;
        seat.clothingId = stored->clothingId;
    }
    // Must follow the stored values, so that it also corrects a stored clothing of 0 for type 1.
    if (seat.userType == 1 && seat.clothingId < 1) seat.clothingId = 1;
    CopyGbkText(seat.name, GetGenericSeatName(chair));
    seat.silver = 1000;
    seat.score = 100;
    // Uses the same 100 as the score above, so the shown level fits the shown score.
    seat.levelValue = GetScoreLevelIndex(100, levelScale_);
}

// The index in the list is taken as the chair. The given chair and entries without a user stay as
// they are; with no stored slot passed, the looks are drawn anew on each call.
int CTableLogic::FillRandomSeats(RandomSeatEntry* seats, int count, int chair) {
    if (!seats) return 0;
    int changed = 0;
    for (int c = 0; c < count && c < kMaxChairs; ++c) {
        if (c == chair || seats[c].userId == 0) continue;
        InventSeat(seats[c], c, nullptr);
        ++changed;
    }
    return changed;
}

int CTableLogic::StoreRandomSeats(int viewer, const RandomSeatEntry* seats, int count) {
    if (!seats || !IsValidChair(viewer)) return 0;
    for (int c = 0; c < count && c < chairCount_; ++c) {
        // One row of chairCount_ slots per viewer: with 4 chairs, viewer 2 looking at chair 1 uses
        // slot 2 * 4 + 1 = 9. FillRandomTable must index the same way.
        RandomSeatSlot& slot = randomTable_[static_cast<size_t>(viewer * chairCount_ + c)];
        slot = RandomSeatSlot{};
        // An empty seat is stored as unused, which makes InventSeat keep its fresh draws for
        // whoever sits there later.
        slot.used = seats[c].userId != 0 ? 1 : 0;
        slot.userType = seats[c].userType;
        slot.portraitId = seats[c].portraitId;
        slot.clothingId = seats[c].clothingId;
    }
    return 1;
}

int CTableLogic::FillRandomTable(void* out, size_t size, int viewer) {
    if (!IsValidChair(viewer)) return 0;
    RandomTableRecord table{};
    table.tableNo = tableNo_;
    table.count = chairCount_;
    for (int c = 0; c < chairCount_; ++c) {
        const TableUser* user = seated_[c];
        RandomSeatEntry& seat = table.seats[c];
        seat.tableNo = tableNo_;
        seat.chair = c;
        // An empty seat still carries its table and chair numbers, with user id 0.
        if (!user) continue;
        table.userIds[c] = user->userId;
        seat.userId = user->userId;
        // The viewer's own entry gets only the ids; its other fields stay zero.
        if (c != viewer) InventSeat(seat, c, &randomTable_[static_cast<size_t>(viewer * chairCount_ + c)]);
    }
    const size_t bytes = offsetof(RandomTableRecord, seats) + sizeof(RandomSeatEntry) * static_cast<size_t>(chairCount_);
    return WriteRecord(out, size, &table, bytes);
}
