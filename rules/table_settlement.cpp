// What a result does to the users: their rows applied or cleared, the per-player
// records, the option tests of the settlement, the settlement itself and the relief.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "rules/table_logic.h"
#include "rules/table_utils.h"

// Settles a finished hand for the seated users. SettleHand fills the result, applies it or clears
// its rows, then adds titles and keeps a copy in storedResult_; ApplySettleRecords later
// overwrites that copy with per-player records and applies it again. Applying sets a score to the
// score before plus the row, not to the user's present score plus the row, so repeating it does
// not count a hand twice. Silver changes only in a silver game and never drops below 0. The relief
// steps run only while IsReliefOn returns nonzero.
int CTableLogic::ApplyResultToUsers(const HandResultRecord& r) {
    for (int c = 0; c < chairCount_; ++c) {
        TableUser* user = seated_[c];
        if (!user) continue;
        user->score = ClampToInt(int64_t{r.scoreBefore[c]} + r.scoreRow[c]);
        user->levelValue = r.levelIndexAfter[c];
        if (allSilverGame_) user->silver = ClampToInt(std::max<int64_t>(int64_t{r.silverBefore[c]} + r.silverRow[c], 0));
    }
    return 1;
}

// The level goes back to the user's present one, so that the titles copied afterwards match a
// score that did not change.
int CTableLogic::ClearResultRows(HandResultRecord& r) {
    for (int c = 0; c < chairCount_; ++c) {
        r.scoreRow[c] = 0;
        r.silverRow[c] = 0;
        if (seated_[c]) r.levelIndexAfter[c] = seated_[c]->levelValue;
    }
    return 1;
}

int CTableLogic::GetElapsedTime(int* minutes, int* seconds) {
    // A limit that is not set, or is negative, becomes 60000 seconds.
    const int limit = settings_.timeLimitSeconds > 0 ? settings_.timeLimitSeconds : 60000;
    const int measured = GetElapsedSeconds(handStartTick_, seconds, minutes, limit, Ticks());
    // The helper takes seconds before minutes, the reverse of this method. After hand 10 the
    // return is 0 even when a time was measured.
    return measured && handNumber_ <= 10 ? 1 : 0;
}

// Records are packed: with chair 1 empty, chair 2 lands in records[1], so readers must use the
// chair field and not the index. Filling stops at capacity.
int CTableLogic::BuildPlayerResults(const HandResultRecord& r, PlayerResultRecord* records, int capacity) {
    if (!records) return 0;
    int minutes = 0;
    int seconds = 0;
    GetElapsedTime(&minutes, &seconds);
    int count = 0;
    for (int c = 0; c < chairCount_ && count < capacity; ++c) {
        const TableUser* user = seated_[c];
        if (!user) continue;
        PlayerResultRecord& p = records[count++];
        p = PlayerResultRecord{};
        p.userId = user->userId;
        p.tableNo = tableNo_;
        p.chair = c;
        p.baseScore = r.baseScore;
        p.silverBase = r.silverBase;
        p.scoreBefore = r.scoreBefore[c];
        p.silverBefore = r.silverBefore[c];
        p.minutes = minutes;
        p.seconds = seconds;
        p.one = 1;
        p.zero = 0;
        // Exactly one of the three is set, judged by the score row and not by silver. A result
        // with cleared rows therefore counts as a draw.
        p.win = r.scoreRow[c] > 0;
        p.loss = r.scoreRow[c] < 0;
        p.draw = r.scoreRow[c] == 0;
        p.scoreRow = r.scoreRow[c];
        p.silverRow = r.silverRow[c];
        p.levelIndexAfter = r.levelIndexAfter[c];
        std::memcpy(p.levelTitle, r.levelTitles[c], sizeof p.levelTitle);
        // Ends the text even if the copied bytes fill the whole field.
        p.levelTitle[sizeof p.levelTitle - 1] = '\0';
        p.feeRow = r.feeRow[c];
    }
    return count;
}

int CTableLogic::SnapshotUsers() {
    if (!AllChairsUseUserSnapshot()) return 0;
    // Empty chairs are blanked, so no earlier user's data stays in the snapshot.
    for (int c = 0; c < chairCount_; ++c) userSnapshot_[c] = seated_[c] ? *seated_[c] : TableUser{};
    return 1;
}

// Brings only score and silver up to date; the other snapshot fields keep what SnapshotUsers
// copied.
int CTableLogic::RefreshUserRow(int chair) {
    if (!AllChairsUseUserSnapshot() || !GetChairUser(chair)) return 0;
    userSnapshot_[chair].score = seated_[chair]->score;
    userSnapshot_[chair].silver = seated_[chair]->silver;
    return 1;
}

// ---- Option tests ------------------------------------------------------------------------

int CTableLogic::IsNoSilverGame() { return AllChairsCarry(CHAIROPT_SILVER_GAME) ? 0 : 1; }

// The comparison is signed, so only gains reach a positive threshold: with 1000, a row of 1000
// passes and one of -5000 does not.
int CTableLogic::PassesSettleThreshold(const HandResultRecord& r) {
    if (!HasRuleOption(OPT_SETTLE_THRESHOLD)) return 0;
    for (int c = 0; c < chairCount_; ++c)
        if (r.silverRow[c] >= settings_.settleThreshold) return 1;
    return 0;
}

// Titles are left out of the result only when all chairs ask for it. A single asking chair merely
// sets the status flag, through AnyChairSkipsTitles.
int CTableLogic::AllChairsSkipTitles() { return AllChairsHaveOption(requestWords_, chairCount_, REQUEST_NO_TITLES); }

int CTableLogic::AllChairsUseUserSnapshot() {
    return AllChairsHaveOption(requestWords_, chairCount_, REQUEST_USER_SNAPSHOT);
}

int CTableLogic::AnyChairSkipsTitles() { return AnyChairHasOption(requestWords_, chairCount_, REQUEST_NO_TITLES); }

// ---- Settlement ------------------------------------------------------------------------

int CTableLogic::SettleHand(HandResultRecord& result, int a, int b, int flag, const LevelTitleMap& titles) {
    // The result is zeroed first, so nothing the caller left in it survives.
    FillResult(&result, sizeof result, a, b);
    if (flag)
        ClearResultRows(result);
    else
        ApplyResultToUsers(result);
    // Must follow the branch above, because clearing the rows also changes the levels the titles
    // are looked up by.
    CopyUserNames(result, 0, titles);
    FillSilverBaseInto(result);
    // Copied last, so the stored result includes the titles and the next silver base.
    storedResult_ = result;
    return 1;
}

int CTableLogic::FillSettleRecords(const HandResultRecord& result, int /*a*/, int value, SettleHeader* header,
                                   PlayerResultRecord* records, int capacity) {
    // The header is optional; the records are built either way.
    if (header) {
        *header = SettleHeader{};
        header->chairCount = chairCount_;
        header->roomId = roomId_;
        header->value = value;
        header->startTick = handStartTick_;
        header->flags = (IsNoSilverGame() ? SETTLE_NO_SILVER : 0) | (PassesSettleThreshold(result) ? SETTLE_THRESHOLD : 0);
    }
    const int count = BuildPlayerResults(result, records, capacity);
    // BuildPlayerResults resets each record it fills, so the room and the value can only be added
    // afterwards.
    for (int i = 0; i < count; ++i) {
        records[i].roomId = roomId_;
        records[i].value = value;
    }
    return count;
}

int CTableLogic::AddToUserTotals(const PlayerResultRecord* records, int count) {
    if (!records) return 0;
    for (int i = 0; i < count; ++i) {
        TableUser* user = GetChairUser(records[i].chair);
        // The user id must match as well as the chair, so someone who has since taken the seat is
        // not credited with another player's minutes.
        if (user && user->userId == records[i].userId) user->runningTotal += records[i].minutes;
    }
    return 1;
}

int CTableLogic::ApplySettleRecords(const PlayerResultRecord* records, int count, const LevelTitleMap& titles) {
    // A partial set is refused before anything changes: with 4 chairs, only 4 records are
    // accepted.
    if (!records || count != chairCount_) return 0;
    // A reference, so the changes below stay in the stored result.
    HandResultRecord& r = storedResult_;
    for (int i = 0; i < count; ++i) {
        const PlayerResultRecord& p = records[i];
        // A record with an invalid chair is skipped, and the stored rows stay as they are.
        if (!IsValidChair(p.chair)) continue;
        r.scoreBefore[p.chair] = p.scoreBefore;
        r.silverBefore[p.chair] = p.silverBefore;
        r.scoreRow[p.chair] = p.scoreRow;
        r.silverRow[p.chair] = p.silverRow;
        r.feeRow[p.chair] = p.feeRow;
        r.levelIndexAfter[p.chair] = p.levelIndexAfter;
    }
    ApplyResultToUsers(r);
    r.resultFlags |= SetLimitFlag(r) | LevelWrapFlag(r);
    FillSilverBaseInto(r);
    // Recomputes the levels from the rows just copied; it must run before the titles are looked up
    // by them.
    FillLevelIndexAfter(r);
    CopyUserNames(r, 0, titles);
    return 1;
}

// ---- Relief ------------------------------------------------------------------------------

int CTableLogic::IsReliefOn() { return 0; }

int CTableLogic::ApplyRelief(HandResultRecord& r) {
    if (!IsReliefOn()) return 0;
    for (int c = 0; c < chairCount_; ++c) {
        // Reset for each chair, so that an amount from the previous hand is not paid again.
        reliefAmounts_[c] = 0;
        if (seated_[c] && r.silverRow[c] < 0 && (seated_[c]->flags & USERFLAG_RELIEF))
            reliefAmounts_[c] = GetReliefAmount(-r.silverRow[c]);
    }
    return ApplyReliefRow(r.silverRow);
}

int CTableLogic::ApplyReliefRow(int32_t* silverRow) {
    // Relief only moves a loss towards zero: an amount is at most the loss itself, so a row cannot
    // turn positive.
    for (int c = 0; c < chairCount_; ++c) silverRow[c] += reliefAmounts_[c];
    return 1;
}

// The first draw decides whether there is relief at all, the second how much: if Below(100) yields
// 0 to 99, 84 values give 10 percent, 12 give 50 and 4 give all. A loss of 1250 with a second draw
// of 90 returns 625.
int CTableLogic::GetReliefAmount(int loss) {
    if (loss <= 0 || Random().Below(100) > 55) return 0;
    const int draw = Random().Below(100);
    const int percent = draw < 84 ? 10 : draw < 96 ? 50 : 100;
    // At least 1 is returned: 10 percent of a loss of 5 rounds down to 0 and becomes 1.
    return std::max(ClampToInt(int64_t{loss} * percent / 100), 1);
}

int CTableLogic::GetReliefConfig() { return IsReliefOn(); }

// The return value only tells whether something was listed, not how many. Entries past the last
// one are not written, so a caller must clear the arrays first to find the end.
int CTableLogic::ListReliefs(int* ids, int* amounts, int capacity) {
    if (!IsReliefOn() || !ids || !amounts) return 0;
    int count = 0;
    for (int c = 0; c < chairCount_ && count < capacity; ++c) {
        if (!seated_[c] || !(seated_[c]->flags & USERFLAG_RELIEF) || reliefAmounts_[c] <= 0) continue;
        ids[count] = seated_[c]->userId;
        amounts[count] = reliefAmounts_[c];
        ++count;
    }
    return count > 0 ? 1 : 0;
}
