// The rows of the hand result: the base fields, the bonus, score and stake rows, the
// levels after the hand and the records' writing.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "rules/gbk_text.h"
#include "rules/table_logic.h"
#include "rules/table_utils.h"

// Builds the hand result in rows per chair and writes it out. FillResultRecord starts from the
// users' scores and silver, adds bonus, stakes and relief, then takes fees and limits losses, and
// derives the levels last; later steps read rows that earlier ones wrote, so their order matters.
// Several steps, such as CalcScoreChanges, are neutral at this layer. WriteRecord zeroes the whole
// buffer and copies as much of a record as fits, returning that length, or 0 for a null buffer.
int CTableLogic::WriteRecord(void* out, size_t size, const void* record, size_t recordSize) {
    if (!out) return 0;
    std::memset(out, 0, size);
    const size_t n = std::min(size, recordSize);
    std::memcpy(out, record, n);
    return static_cast<int>(n);
}

int CTableLogic::GetResultSize() { return static_cast<int>(kResultSizeTable); }

int CTableLogic::FillResult(void* out, size_t size, int a, int b) {
    HandResultRecord record{};
    FillResultRecord(record, a, b);
    return WriteRecord(out, size, &record, static_cast<size_t>(GetResultSize()));
}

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
        // Widened to 64 bits before multiplying: a base of 50,000 times 100,000 points would
        // overflow an int, and is clamped instead.
        r.bonusScore[c] = ClampToInt(int64_t{baseScore_} * bonusPoints_[c]);
        r.bonusSilver[c] = ClampToInt(int64_t{bonusPoints_[c]} * silverBase_);
    }
    // Must come before the fees and the levels, which start from the silver and score copied here.
    CopyUserRows(r);

    AddBonusRows(r);
    CalcScoreChanges(r, a, b, r.scoreChanges);
    // b lands in the chair parameter, so the outcome is judged from the side of chair b.
    r.bankerSideWon = IsBankerSideWin(r, a, b);
    ApplyStakes(r, a, r.scoreRow, r.silverRow);
    // Relief comes before the loss limits, so they see the loss already reduced.
    ApplyRelief(r);

    if (allSilverGame_ && silverBase_ != 0) {
        int fees;
        const int mode = settings_.feeMode;
        // In these modes the table fee goes first and losses are limited against the silver left
        // after it. TakeTableFee is not given silverRow, so the fee is subtracted here.
        if (mode == FEE_TABLE_FLAT || mode == FEE_TABLE_RATE_OF_LOWEST || mode == FEE_TABLE_RATE_OF_OWN) {
            int32_t silverAfterFee[kMaxChairs] = {};
            fees = TakeTableFee(r.silverBefore, silverAfterFee, r.feeRow);
            LimitLosses(silverAfterFee, r.silverRow);
            for (int c = 0; c < chairCount_; ++c) r.silverRow[c] -= r.feeRow[c];
        } else {
            // Losses are limited first, so that the win fee is worked out on the limited rows.
            LimitLosses(r.silverBefore, r.silverRow);
            fees = TakeWinFee(r.silverBefore, r.silverRow, r.feeRow);
        }
        CheckSettlementBalance(r.silverRow, r.feeRow, fees);
    }

    // Needs the final score row.
    FillLevelIndexAfter(r);
    r.resultFlags |= SetLimitFlag(r) | LevelWrapFlag(r);
}

// Returns no bits, so the result flags stay unchanged.
int CTableLogic::SetLimitFlag(const HandResultRecord& /*result*/) { return 0; }

int CTableLogic::LevelWrapFlag(const HandResultRecord& /*result*/) { return 0; }

// The snapshot serves only when all chairs ask for it. An empty chair keeps zeros even if the
// snapshot holds a user for it.
int CTableLogic::CopyUserRows(HandResultRecord& r) {
    const bool fromSnapshot = AllChairsUseUserSnapshot() != 0;
    for (int c = 0; c < chairCount_; ++c) {
        if (!seated_[c]) continue;
        const TableUser& user = fromSnapshot ? userSnapshot_[c] : *seated_[c];
        r.scoreBefore[c] = user.score;
        r.silverBefore[c] = user.silver;
    }
    return 1;
}

// Adds to the rows, so it must run just once per result.
int CTableLogic::AddBonusRows(HandResultRecord& r) {
    for (int c = 0; c < chairCount_; ++c) {
        r.scoreRow[c] += r.bonusScore[c];
        r.silverRow[c] += r.bonusSilver[c];
    }
    return 1;
}

int CTableLogic::CalcScoreChanges(const HandResultRecord& /*result*/, int /*a*/, int /*b*/, int32_t* /*out*/) {
    return 1;  // the game layers know how a hand scores
}

// The same chair counts as a winner when the hand was played out and as a loser when it ended by
// leaving. If it is on the banker's side, the first gives 1 and the second 0; any other end gives
// 0.
int CTableLogic::IsBankerSideWin(const HandResultRecord& result, int /*a*/, int chair) {
    if (result.endFlags & END_PLAYED_OUT) return IsSameSide(result.banker, chair);
    if (result.endFlags & (END_BY_LEAVE | END_BY_LEAVE_FLAGGED)) return IsSameSide(result.banker, chair) ? 0 : 1;
    return 0;
}

// Adds on top of the bonus already in the rows: a row of 50, a change of 3 and a base of 100 give
// 350.
int CTableLogic::ApplyStakes(const HandResultRecord& result, int /*a*/, int32_t* scoreRow, int32_t* silverRow) {
    for (int c = 0; c < chairCount_; ++c) {
        scoreRow[c] = ClampToInt(int64_t{scoreRow[c]} + int64_t{result.scoreChanges[c]} * baseScore_);
        silverRow[c] = ClampToInt(int64_t{silverRow[c]} + int64_t{result.scoreChanges[c]} * silverBase_);
    }
    return 1;
}

int CTableLogic::CalcBonusPoints() { return 1; }

// Replaces earlier end flags instead of adding to them, as EndByLeaver does too.
int CTableLogic::EndByLeave(int /*chair*/, int flag) {
    endFlags_ = flag ? END_BY_LEAVE_FLAGGED : END_BY_LEAVE;
    return endFlags_;
}

int CTableLogic::EndByLeaver(int /*chair*/) {
    endFlags_ = END_BY_LEAVER;
    return endFlags_;
}

int CTableLogic::FillLevelIndexAfter(HandResultRecord& r) {
    for (int c = 0; c < chairCount_; ++c)
        r.levelIndexAfter[c] = GetScoreLevelIndex(ClampToInt(int64_t{r.scoreBefore[c]} + r.scoreRow[c]), levelScale_);
    return 1;
}

// Looks titles up by levelIndexAfter, so the levels must be final first. If all chairs skip
// titles, the record's titles are left as they were.
int CTableLogic::CopyUserNames(HandResultRecord& r, int /*reserved*/, const LevelTitleMap& titles) {
    if (AllChairsSkipTitles()) return 0;
    for (int c = 0; c < chairCount_; ++c) {
        auto it = titles.find(r.levelIndexAfter[c]);
        CopyGbkText(r.levelTitles[c], it == titles.end() ? std::string_view{} : std::string_view{it->second});
    }
    return 1;
}

int CTableLogic::FillSilverBaseInto(HandResultRecord& r) {
    r.nextSilverBase = GetSilverBase(settings_.silverBaseSetting);
    return 1;
}

// Summed in 64 bits, so that only the total is clamped and not a partial sum.
int CTableLogic::SumRow(const int32_t* row) {
    int64_t sum = 0;
    for (int c = 0; c < chairCount_; ++c) sum += row[c];
    return ClampToInt(sum);
}
