// The base of the hand result: rows, stakes, silver limits, fees, the settlement
// check, and what a result does to the users.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "bench/rules_baseline/gbk_text.h"
#include "bench/rules_baseline/table_logic.h"
#include "bench/rules_baseline/table_utils.h"

namespace rules_baseline {

namespace {

// Callers do their sums in 64 bits and narrow here, so a result that leaves the int range sticks
// at INT_MIN or INT_MAX instead of wrapping to the other sign.
int ClampToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

// ceil(a * b / c) for a, b >= 0 and c > 0, exactly.
int64_t CeilMulDiv(int64_t a, int64_t b, int64_t c) { return (a * b + c - 1) / c; }

}  // namespace

// Zeroes the whole buffer first, so a buffer larger than the record ends in zeros and a smaller
// one gets only the record's first bytes. Returns the bytes copied: a 100-byte buffer and an
// 80-byte record give 80, with 20 zero bytes behind.
int CTableLogic::WriteRecord(void* out, size_t size, const void* record, size_t recordSize) {
    if (!out) return 0;
    std::memset(out, 0, size);
    const size_t n = std::min(size, recordSize);
    std::memcpy(out, record, n);
    return static_cast<int>(n);
}

// FillResult reads this many bytes from a HandResultRecord, so the value must not exceed the size
// of that struct.
int CTableLogic::GetResultSize() { return static_cast<int>(kResultSizeTable); }

int CTableLogic::FillResult(void* out, size_t size, int a, int b) {
    // The record must start zeroed: the bonus, stake and fee steps add to its rows rather than set
    // them, and empty chairs are skipped when the user rows are copied.
    HandResultRecord record{};
    FillResultRecord(record, a, b);
    return WriteRecord(out, size, &record, static_cast<size_t>(GetResultSize()));
}

// The order of the steps matters. Bonuses and stakes build the raw rows, relief changes the silver
// row, then limits and fees work on the finished amounts, and the level index comes last because
// it needs the final score row.
void CTableLogic::FillResultRecord(HandResultRecord& r, int a, int b) {
    r.endFlags = endFlags_;
    r.chairCount = chairCount_;
    r.handNumber = handNumber_;
    r.banker = banker_;
    r.baseScore = baseScore_;
    r.silverBase = silverBase_;
    for (int c = 0; c < chairCount_; ++c) {
        r.sides[c] = sides_[c];
        r.capturedPoints[c] = capturedPoints_[c];
        r.bonusPoints[c] = bonusPoints_[c];
        r.bonusScore[c] = ClampToInt(int64_t{baseScore_} * bonusPoints_[c]);
        r.bonusSilver[c] = ClampToInt(int64_t{bonusPoints_[c]} * silverBase_);
    }
    CopyUserRows(r);

    AddBonusRows(r);
    CalcScoreChanges(r, a, b, r.scoreChanges);
    // The second argument b goes in as the chair whose side decides the outcome; IsBankerSideWin
    // reads it differently for a played-out hand and for a leave.
    r.bankerSideWon = IsBankerSideWin(r, a, b);
    ApplyStakes(r, a, r.scoreRow, r.silverRow);
    ApplyRelief(r);

    // Without this branch the silver row stays as staked, with no limit and no fee.
    // ApplyResultToUsers then ignores it too unless allSilverGame_ is set.
    if (allSilverGame_ && silverBase_ != 0) {
        int fees;
        const int mode = settings_.feeMode;
        // These modes charge the balance before the hand counts. With own limits, silver 1000, fee
        // 50 and a loss of 2000, the loss is held to 950 and the fee brings the row to -1000, just
        // what the user had.
        if (mode == 7 || mode == 8 || mode == 9) {
            int32_t silverAfterFee[kMaxChairs] = {};
            fees = TakeTableFee(r.silverBefore, silverAfterFee, r.feeRow);
            LimitLosses(silverAfterFee, r.silverRow);
            for (int c = 0; c < chairCount_; ++c) r.silverRow[c] -= r.feeRow[c];
        } else {
            // Here the losses are limited first, because the fee depends on what the winners
            // really receive.
            LimitLosses(r.silverBefore, r.silverRow);
            fees = TakeWinFee(r.silverBefore, r.silverRow, r.feeRow);
        }
        CheckSettlementBalance(r.silverRow, r.feeRow, fees);
    }

    // Must follow the last change to the score row, since the level is looked up from the score
    // after the hand.
    FillLevelIndexAfter(r);
    r.resultFlags |= SetLimitFlag(r) | LevelWrapFlag(r);
}

int CTableLogic::SetLimitFlag(const HandResultRecord& /*result*/) { return 0; }

int CTableLogic::LevelWrapFlag(const HandResultRecord& /*result*/) { return 0; }

// When all requests carry the snapshot bit, the values before the hand come from userSnapshot_, so
// changes to the live users since the snapshot don't enter the settlement. Chairs without a user
// keep the record's zeros.
int CTableLogic::CopyUserRows(HandResultRecord& r) {
    const bool fromSnapshot = AllRequestsHave8000000() != 0;
    for (int c = 0; c < chairCount_; ++c) {
        if (!seated_[c]) continue;
        const TableUser& user = fromSnapshot ? userSnapshot_[c] : *seated_[c];
        r.scoreBefore[c] = user.score;
        r.silverBefore[c] = user.silver;
    }
    return 1;
}

int CTableLogic::AddBonusRows(HandResultRecord& r) {
    for (int c = 0; c < chairCount_; ++c) {
        r.scoreRow[c] += r.bonusScore[c];
        r.silverRow[c] += r.bonusSilver[c];
    }
    return 1;
}

// Leaves the output untouched, so with this base version the score changes stay zero and
// ApplyStakes adds nothing to the bonuses.
int CTableLogic::CalcScoreChanges(const HandResultRecord& /*result*/, int /*a*/, int /*b*/, int32_t* /*out*/) {
    return 1;  // the game layers know how a hand scores
}

// In a played-out hand the banker's side wins if chair is on it; after a leave it wins if chair is
// not on it. The played-out bit is tested first and decides when both are set. Flags with none of
// these bits give 0.
int CTableLogic::IsBankerSideWin(const HandResultRecord& result, int /*a*/, int chair) {
    if (result.endFlags & END_PLAYED_OUT) return IsSameSide(result.banker, chair);
    if (result.endFlags & (END_BY_LEAVE | END_BY_LEAVE_FLAGGED)) return IsSameSide(result.banker, chair) ? 0 : 1;
    return 0;
}

// Adds to what the rows already hold, so the bonuses survive: with a bonus of 3, a change of 2 and
// a base score of 5 the score row becomes 13.
int CTableLogic::ApplyStakes(const HandResultRecord& result, int /*a*/, int32_t* scoreRow, int32_t* silverRow) {
    for (int c = 0; c < chairCount_; ++c) {
        scoreRow[c] = ClampToInt(int64_t{scoreRow[c]} + int64_t{result.scoreChanges[c]} * baseScore_);
        silverRow[c] = ClampToInt(int64_t{silverRow[c]} + int64_t{result.scoreChanges[c]} * silverBase_);
    }
    return 1;
}

int CTableLogic::CalcBonusPoints() { return 1; }

// Replaces endFlags_ instead of adding a bit, so an earlier end reason is lost. IsBankerSideWin
// accepts both values set here.
int CTableLogic::EndByLeave(int /*chair*/, int flag) {
    endFlags_ = flag ? END_BY_LEAVE_FLAGGED : END_BY_LEAVE;
    return endFlags_;
}

int CTableLogic::EndByLeaver(int /*chair*/) {
    endFlags_ = END_BY_LEAVER;
    return endFlags_;
}

// Works from the score before the hand plus the row, not from the user's present score, so it
// gives the same index before and after ApplyResultToUsers.
int CTableLogic::FillLevelIndexAfter(HandResultRecord& r) {
    for (int c = 0; c < chairCount_; ++c)
        r.levelIndexAfter[c] = GetScoreLevelIndex(ClampToInt(int64_t{r.scoreBefore[c]} + r.scoreRow[c]), levelScale_);
    return 1;
}

// Looks titles up by levelIndexAfter, so that row must be final before the call. An index missing
// from the map gives an empty title; if all requests decline titles, the title fields are left as
// they were.
int CTableLogic::CopyUserNames(HandResultRecord& r, int /*reserved*/, const LevelTitleMap& titles) {
    if (AllRequestsHave1()) return 0;
    for (int c = 0; c < chairCount_; ++c) {
        auto it = titles.find(r.levelIndexAfter[c]);
        CopyGbkText(r.levelTitles[c], it == titles.end() ? std::string_view{} : std::string_view{it->second});
    }
    return 1;
}

// Reads the setting afresh, so nextSilverBase may differ from the silverBase the hand was settled
// with.
int CTableLogic::FillSilverBaseInto(HandResultRecord& r) {
    r.nextSilverBase = GetSilverBase(settings_.silverBaseSetting);
    return 1;
}

int CTableLogic::SumRow(const int32_t* row) {
    int64_t sum = 0;
    for (int c = 0; c < chairCount_; ++c) sum += row[c];
    return ClampToInt(sum);
}

// ---- Silver limits, fees and the settlement check -----------------------------------

int CTableLogic::LimitLosses(const int32_t* limitRow, int32_t* silverRow) {
    // Cuts losses to the limit, then cuts wins by the silver that is missing. With a limit of 300,
    // rows of +300, +100 and -400 leave a shortfall of 100, so the winners give back 75 and 25 and
    // the rows become +225, +75 and -300.
    const int n = chairCount_;
    // Without the own-limit option a loser is held to the lowest balance at the table, not to his
    // own. The row needs at least one chair, as the minimum is dereferenced.
    const int smallest = *std::min_element(limitRow, limitRow + n);
    const bool ownLimit = HasRuleOption(OPT_0x4000000);
    int64_t winnings = 0;
    for (int c = 0; c < n; ++c)
        if (silverRow[c] > 0) winnings += silverRow[c];

    int64_t shortfall = 0;
    for (int c = 0; c < n; ++c) {
        if (silverRow[c] >= 0) continue;
        // A negative balance counts as 0, which turns that chair's loss into 0 rather than into a
        // gain.
        const int64_t limit = std::max(ownLimit ? limitRow[c] : smallest, 0);
        if (-int64_t{silverRow[c]} > limit) {
            shortfall += -int64_t{silverRow[c]} - limit;
            silverRow[c] = static_cast<int32_t>(-limit);
        }
    }
    // What the losers cannot pay, the winners give back in proportion to their wins.
    if (shortfall > 0 && winnings > 0) {
        // winnings stays the total from before the cuts, so the shares don't depend on chair
        // order. Rounding up keeps the winners from receiving more than was paid: three wins of
        // 100 and a shortfall of 10 lose 4 apiece, 12 in all. The floor of 0 keeps a winner from
        // turning into a loser.
        for (int c = 0; c < n; ++c) {
            if (silverRow[c] <= 0) continue;
            const int64_t cut = CeilMulDiv(shortfall, silverRow[c], winnings);
            silverRow[c] = static_cast<int32_t>(std::max<int64_t>(silverRow[c] - cut, 0));
        }
    }
    return SumRow(silverRow);
}

int CTableLogic::TakeWinFee(const int32_t* silver, int32_t* silverRow, int32_t* feeRow) {
    int64_t total = 0;
    // Moves the fee from the silver row to the fee row, so the two together keep their sum;
    // CheckSettlementBalance relies on that.
    auto take = [&](int c, int64_t fee) {
        silverRow[c] = static_cast<int32_t>(silverRow[c] - fee);
        feeRow[c] = static_cast<int32_t>(feeRow[c] + fee);
        total += fee;
    };
    if (settings_.feeMode == 6) {
        for (int c = 0; c < chairCount_; ++c) {
            const int64_t w = silverRow[c];
            if (w <= 0) continue;
            // Only full hundreds count, and a win of 100 or less is free. With a unit of 1, a win
            // of 250 pays 2, a win of 30000 pays 300 * 2 = 600, and a win of 200000 pays 2000 * 5
            // = 10000.
            int64_t fee = w > 100 ? int64_t{settings_.winFeeUnit} * (w / 100) : 0;
            if (w > 10000 && w <= 100000) fee *= (w + 19999) / 20000;  // ceil(w * 0.00005)
            if (w > 100000) fee *= 5;
            // The cap also counts full hundreds: at 5 percent a win of 250 can pay at most 10,
            // however large the unit is.
            fee = std::min(fee, int64_t{GetFeeCapPercent()} * (w / 100));
            take(c, fee);
        }
    } else if (settings_.feeMode == 1) {
        // Mode 1 asks the same amount of each seated user and collects from the winners what
        // others can't pay. With an amount of 50, a user left with 20 pays 20, and the missing 30
        // comes out of the first winners in chair order.
        int64_t unpaid = 0;
        for (int c = 0; c < chairCount_; ++c) {
            if (!seated_[c]) continue;
            // The balance after the result sets what a user can pay. Raising feeAmount to at least
            // 0 also keeps the upper bound of the clamp from falling below the lower one, which
            // std::clamp doesn't allow.
            const int64_t fee =
                std::clamp<int64_t>(int64_t{silverRow[c]} + silver[c], 0, std::max(settings_.feeAmount, 0));
            take(c, fee);
            unpaid += std::max(settings_.feeAmount, 0) - fee;
        }
        // Takes no more than is left of a win, so a winner can drop to 0 but not below. If the
        // wins run out first, the rest of the fee stays uncollected.
        for (int c = 0; c < chairCount_ && unpaid > 0; ++c) {
            if (silverRow[c] <= 0) continue;
            const int64_t fee = std::min<int64_t>(silverRow[c], unpaid);
            take(c, fee);
            unpaid -= fee;
        }
    }
    return ClampToInt(total);
}

// Charges the balances from before the hand and leaves the silver row alone; the caller limits
// losses by silverAfter and then subtracts feeRow itself.
int CTableLogic::TakeTableFee(const int32_t* silver, int32_t* silverAfter, int32_t* feeRow) {
    int64_t total = 0;
    const int n = chairCount_;
    // 0 stands for none found yet, so chairs without silver neither lower the basis of mode 8 nor
    // block its fee.
    int64_t lowestPositive = 0;
    for (int c = 0; c < n; ++c)
        if (silver[c] > 0 && (lowestPositive == 0 || silver[c] < lowestPositive)) lowestPositive = silver[c];
    for (int c = 0; c < n; ++c) {
        silverAfter[c] = silver[c];
        const int64_t own = std::max(silver[c], 0);
        int64_t fee = 0;
        switch (settings_.feeMode) {
        case 7:
            fee = std::min<int64_t>(own, std::max(settings_.feeAmount, 0));
            break;
        // One fee for the table, taken from the poorest chair that has silver, in ten-thousandths
        // and rounded up: rate 50 on 3001 gives 16. A chair with less than the fee pays what it
        // has.
        case 8:
            if (lowestPositive > 0 && lowestPositive >= settings_.feeThreshold)
                fee = std::min(own, CeilMulDiv(std::max(settings_.feeRate, 0), lowestPositive, 10000));
            break;
        // Here the threshold and the rate apply to the chair's own silver, so richer chairs pay
        // more and those below the threshold pay nothing.
        case 9:
            if (silver[c] >= settings_.feeThreshold)
                fee = std::min(own, CeilMulDiv(std::max(settings_.feeRate, 0), own, 10000));
            break;
        default:
            break;
        }
        silverAfter[c] = static_cast<int32_t>(silverAfter[c] - fee);
        feeRow[c] = static_cast<int32_t>(feeRow[c] + fee);
        total += fee;
    }
    return ClampToInt(total);
}

int CTableLogic::GetFeeCapPercent() { return 5; }

// The silver row is already net of fees, so adding them back gives the sum before fees. A row of
// +95 and -100 with a fee of 5 sums to 0 and passes; a negative sum, as left by rounding, passes
// too. On failure both rows are wiped, but the score row stays.
int CTableLogic::CheckSettlementBalance(int32_t* silverRow, int32_t* feeRow, int fees) {
    // Silver may only move or be paid as fees; a settlement that makes silver is dropped.
    if (int64_t{fees} + SumRow(silverRow) <= 0) return 1;
    for (int c = 0; c < chairCount_; ++c) silverRow[c] = feeRow[c] = 0;
    return 0;
}

// Only losses are limited, first by the user's silver and then by lossCap if it is positive. With
// -30 points, base 100, silver 2000 and cap 1500 the loss is -1500; at 20 percent the share is
// +300, as the divisor -100 turns the sign. An empty chair gives 0 for both.
int CTableLogic::LimitLossBySilver(int chair, int points, int* share) {
    const TableUser* user = GetChairUser(chair);
    int64_t loss = 0;
    if (user) {
        loss = int64_t{points} * silverBase_;
        if (loss < 0) {
            loss = std::max<int64_t>(loss, -std::max(user->silver, 0));
            if (settings_.lossCap > 0) loss = std::max<int64_t>(loss, -int64_t{settings_.lossCap});
        }
    }
    if (share) *share = ClampToInt(loss * settings_.lossSharePercent / -100);
    return ClampToInt(loss);
}

// Splits amount among the chairs not on the giver's side. The first of them after the giver also
// gets the remainder, so the shares add up to amount: 101 between two chairs gives 51 and 50.
int CTableLogic::ShareOfSide(int chair, int amount, int giver) {
    if (chair == giver || IsSameSide(giver, chair)) return 0;
    int receivers = 0;
    for (int c = 0; c < chairCount_; ++c)
        if (!IsSameSide(giver, c)) ++receivers;
    // Guards the division below and also ensures that the search for the first receiver has one to
    // find.
    if (receivers == 0) return 0;
    int first = giver;
    do {
        first = GetNextChair(first);
    } while (IsSameSide(giver, first) && first != giver);
    const int share = amount / receivers;
    return chair == first ? share + amount % receivers : share;
}

// ---- Results on the users -------------------------------------------------------------

int CTableLogic::ApplyResultToUsers(const HandResultRecord& r) {
    for (int c = 0; c < chairCount_; ++c) {
        TableUser* user = seated_[c];
        if (!user) continue;
        // Sets the score from the value before the hand instead of adding to the present one, so
        // applying the same result twice changes nothing more. A score changed in the meantime is
        // overwritten.
        user->score = ClampToInt(int64_t{r.scoreBefore[c]} + r.scoreRow[c]);
        user->levelValue = r.levelIndexAfter[c];
        if (allSilverGame_) user->silver = ClampToInt(std::max<int64_t>(int64_t{r.silverBefore[c]} + r.silverRow[c], 0));
    }
    return 1;
}

// Makes the result one in which no score or silver moves. The level index goes back to the user's
// own, so a title looked up afterwards fits the unchanged user.
int CTableLogic::ClearResultRows(HandResultRecord& r) {
    for (int c = 0; c < chairCount_; ++c) {
        r.scoreRow[c] = 0;
        r.silverRow[c] = 0;
        if (seated_[c]) r.levelIndexAfter[c] = seated_[c]->levelValue;
    }
    return 1;
}

// The outputs are filled whatever the return value is; that is 1 only if the hand has a start tick
// and handNumber_ is at most 10. Without a configured limit, times over 60000 seconds are reported
// as 0.
int CTableLogic::GetElapsedTime(int* minutes, int* seconds) {
    const int limit = settings_.timeLimitSeconds > 0 ? settings_.timeLimitSeconds : 60000;
    const int measured = GetElapsedSeconds(handStartTick_, seconds, minutes, limit, Ticks());
    return measured && handNumber_ <= 10 ? 1 : 0;
}

// Packs the seated users without gaps, so a record's index is not its chair; use p.chair. Stops at
// capacity and returns the number written.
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
        // Holds the whole time in seconds, not the part beyond the minutes: 125 seconds give
        // minutes 2 and seconds 125.
        p.seconds = seconds;
        p.one = 1;
        p.zero = 0;
        // Exactly one of the three is set, and the score decides it, so a user can win here and
        // still lose silver to fees.
        p.win = r.scoreRow[c] > 0;
        p.loss = r.scoreRow[c] < 0;
        p.draw = r.scoreRow[c] == 0;
        p.scoreRow = r.scoreRow[c];
        p.silverRow = r.silverRow[c];
        p.levelIndexAfter = r.levelIndexAfter[c];
        std::memcpy(p.levelTitle, r.levelTitles[c], sizeof p.levelTitle);
        p.levelTitle[sizeof p.levelTitle - 1] = '\0';
        p.feeRow = r.feeRow[c];
    }
    return count;
}

// Must run before CopyUserRows reads the snapshot under the same request bit. Empty chairs are
// reset, so no earlier user's values remain in them.
int CTableLogic::SnapshotUsers() {
    if (!AllRequestsHave8000000()) return 0;
    for (int c = 0; c < chairCount_; ++c) userSnapshot_[c] = seated_[c] ? *seated_[c] : TableUser{};
    return 1;
}

// Renews just the two fields that CopyUserRows takes from the snapshot; the others keep their
// values from SnapshotUsers.
int CTableLogic::RefreshUserRow(int chair) {
    if (!AllRequestsHave8000000() || !GetChairUser(chair)) return 0;
    userSnapshot_[chair].score = seated_[chair]->score;
    userSnapshot_[chair].silver = seated_[chair]->silver;
    return 1;
}

// ---- Option tests ------------------------------------------------------------------------

int CTableLogic::AllChairsHave100000OrRule1000000() {
    // The conditional operator binds more weakly than ||, so the 1 or 0 is chosen by both tests
    // together.
    return AllChairsCarry(0x100000) || HasRuleOption(OPT_0x1000000) ? 1 : 0;
}

// One chair without the silver option is enough to make this 1.
int CTableLogic::IsNoSilverGame() { return AllChairsCarry(CHAIROPT_SILVER_GAME) ? 0 : 1; }

// One chair at or above the threshold is enough. The row compared is the net one, after limits and
// fees.
int CTableLogic::PassesSettleThreshold(const HandResultRecord& r) {
    if (!HasRuleOption(OPT_0x2000000)) return 0;
    for (int c = 0; c < chairCount_; ++c)
        if (r.silverRow[c] >= settings_.settleThreshold) return 1;
    return 0;
}

int CTableLogic::AnyChairHas400() { return AnyChairCarries(0x400); }

int CTableLogic::AnyChairHas80000() { return AnyChairCarries(0x80000); }

int CTableLogic::AnyChairHas200() { return AnyChairCarries(0x200); }

// The bit must be set for all chairs, so a single chair that wants titles gets them written for
// the whole table.
int CTableLogic::AllRequestsHave1() { return AllChairsHaveOption(requestWords_, chairCount_, REQUEST_NO_TITLES); }

int CTableLogic::AllRequestsHave8000000() {
    return AllChairsHaveOption(requestWords_, chairCount_, REQUEST_USER_SNAPSHOT);
}

int CTableLogic::AnyRequestFlag() { return AnyChairHasOption(requestWords_, chairCount_, REQUEST_NO_TITLES); }

// ---- Settlement ------------------------------------------------------------------------

int CTableLogic::SettleHand(HandResultRecord& result, int a, int b, int flag, const LevelTitleMap& titles) {
    // Fills a complete result first; flag then chooses between a hand that counts for the users
    // and one that leaves them unchanged.
    FillResult(&result, sizeof result, a, b);
    if (flag)
        ClearResultRows(result);
    else
        ApplyResultToUsers(result);
    // Has to wait for both branches, because ClearResultRows can still change the level index that
    // selects the title.
    CopyUserNames(result, 0, titles);
    FillSilverBaseInto(result);
    // Stored last, so the copy includes the titles and the next silver base. ApplySettleRecords
    // later overwrites parts of it and keeps the rest.
    storedResult_ = result;
    return 1;
}

// Header and records are each optional: without records the count is 0 and the loop below does
// nothing. The room and value are added here because BuildPlayerResults doesn't set them.
int CTableLogic::FillSettleRecords(const HandResultRecord& result, int /*a*/, int value, SettleHeader* header,
                                   PlayerResultRecord* records, int capacity) {
    if (header) {
        *header = SettleHeader{};
        header->chairCount = chairCount_;
        header->roomId = roomId_;
        header->value = value;
        header->startTick = handStartTick_;
        header->flags = (IsNoSilverGame() ? SETTLE_NO_SILVER : 0) | (PassesSettleThreshold(result) ? SETTLE_THRESHOLD : 0);
    }
    const int count = BuildPlayerResults(result, records, capacity);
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
        // The id check keeps the minutes from going to someone else who has since taken the chair.
        // Only whole minutes count, so 119 seconds add 1.
        if (user && user->userId == records[i].userId) user->runningTotal += records[i].minutes;
    }
    return 1;
}

// Refuses the whole set unless there is one record per chair of the table, before anything is
// changed. Records may come in any order, since each names its chair; one with an invalid chair is
// skipped.
int CTableLogic::ApplySettleRecords(const PlayerResultRecord* records, int count, const LevelTitleMap& titles) {
    if (!records || count != chairCount_) return 0;
    HandResultRecord& r = storedResult_;
    for (int i = 0; i < count; ++i) {
        const PlayerResultRecord& p = records[i];
        if (!IsValidChair(p.chair)) continue;
        r.scoreBefore[p.chair] = p.scoreBefore;
        r.silverBefore[p.chair] = p.silverBefore;
        r.scoreRow[p.chair] = p.scoreRow;
        r.silverRow[p.chair] = p.silverRow;
        r.feeRow[p.chair] = p.feeRow;
        r.levelIndexAfter[p.chair] = p.levelIndexAfter;
    }
    // Users take the level index carried by the records; the stored result then gets its own,
    // recomputed from the scores, before titles are looked up.
    ApplyResultToUsers(r);
    r.resultFlags |= SetLimitFlag(r) | LevelWrapFlag(r);
    FillSilverBaseInto(r);
    FillLevelIndexAfter(r);
    CopyUserNames(r, 0, titles);
    return 1;
}

// ---- Relief ------------------------------------------------------------------------------

int CTableLogic::IsReliefOn() { return 0; }

int CTableLogic::ApplyRelief(HandResultRecord& r) {
    if (!IsReliefOn()) return 0;
    for (int c = 0; c < chairCount_; ++c) {
        // Cleared for each chair first, as ApplyReliefRow adds the whole array and would otherwise
        // pay an earlier hand's amounts again.
        reliefAmounts_[c] = 0;
        if (seated_[c] && r.silverRow[c] < 0 && (seated_[c]->flags & USERFLAG_RELIEF))
            reliefAmounts_[c] = GetReliefAmount(-r.silverRow[c]);
    }
    return ApplyReliefRow(r.silverRow);
}

// An amount from GetReliefAmount is at most the loss, so relief can bring a losing row up to 0 but
// not into a gain.
int CTableLogic::ApplyReliefRow(int32_t* silverRow) {
    for (int c = 0; c < chairCount_; ++c) silverRow[c] += reliefAmounts_[c];
    return 1;
}

// Relief is granted for 56 of 100 draws; a second draw picks 10, 50 or 100 percent with weights
// 84, 12 and 4. A loss of 250 and a draw of 90 give 125. Small losses still get 1, where 10
// percent of 5 would round to 0.
int CTableLogic::GetReliefAmount(int loss) {
    if (loss <= 0 || Random().Below(100) > 55) return 0;
    const int draw = Random().Below(100);
    const int percent = draw < 84 ? 10 : draw < 96 ? 50 : 100;
    return std::max(ClampToInt(int64_t{loss} * percent / 100), 1);
}

int CTableLogic::GetReliefConfig() { return IsReliefOn(); }

// The return value tells only whether anything was listed, not how many. Entries are packed from
// the front and the slots behind them are left untouched.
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

}  // namespace rules_baseline
