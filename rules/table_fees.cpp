// Silver limits and fees: the losses limited by the silver at the table, the fee
// modes, the balance check of a settlement and the shares of a side.
#include <algorithm>
#include <cstdint>

#include "rules/table_logic.h"
#include "rules/table_utils.h"

namespace {

// ceil(a * b / c) for a, b >= 0 and c > 0, exactly.
int64_t CeilMulDiv(int64_t a, int64_t b, int64_t c) { return (a * b + c - 1) / c; }

}  // namespace

// Caps each loss, then takes the uncollected silver back from the winners, and returns the new sum
// of the row. With a limit of 100, the row -150, 100, 50 has a shortfall of 50. The winners lose
// 34 and 17, which leaves -100, 66, 33 and a sum of -1.
int CTableLogic::LimitLosses(const int32_t* limitRow, int32_t* silverRow) {
    const int n = chairCount_;
    // Dereferencing the minimum needs at least one chair, which the constructor's clamp
    // guarantees.
    const int smallest = *std::min_element(limitRow, limitRow + n);
    const bool ownLimit = HasRuleOption(OPT_OWN_LOSS_LIMIT);
    int64_t winnings = 0;
    for (int c = 0; c < n; ++c)
        if (silverRow[c] > 0) winnings += silverRow[c];

    int64_t shortfall = 0;
    for (int c = 0; c < n; ++c) {
        if (silverRow[c] >= 0) continue;
        // A negative limit counts as 0, so that chair pays nothing.
        const int64_t limit = std::max(ownLimit ? limitRow[c] : smallest, 0);
        if (-int64_t{silverRow[c]} > limit) {
            shortfall += -int64_t{silverRow[c]} - limit;
            silverRow[c] = static_cast<int32_t>(-limit);
        }
    }
    // What the losers cannot pay, the winners give back in proportion to their wins.
    if (shortfall > 0 && winnings > 0) {
        for (int c = 0; c < n; ++c) {
            if (silverRow[c] <= 0) continue;
            // Rounding up keeps the winners from receiving more than the losers pay. Rounding down
            // could create silver, which CheckSettlementBalance rejects.
            const int64_t cut = CeilMulDiv(shortfall, silverRow[c], winnings);
            silverRow[c] = static_cast<int32_t>(std::max<int64_t>(silverRow[c] - cut, 0));
        }
    }
    return SumRow(silverRow);
}

// Charges fees on the settled row. Both rows are updated in place, and modes other than these two
// take nothing and return 0.
int CTableLogic::TakeWinFee(const int32_t* silver, int32_t* silverRow, int32_t* feeRow) {
    int64_t total = 0;
    // Each fee leaves silverRow and enters feeRow and the total together, so silver plus fees
    // stays constant.
    auto take = [&](int c, int64_t fee) {
        silverRow[c] = static_cast<int32_t>(silverRow[c] - fee);
        feeRow[c] = static_cast<int32_t>(feeRow[c] + fee);
        total += fee;
    };
    if (settings_.feeMode == FEE_ON_WINNINGS) {
        for (int c = 0; c < chairCount_; ++c) {
            const int64_t w = silverRow[c];
            if (w <= 0) continue;
            // Only whole hundreds count, and a win of exactly 100 is free. With winFeeUnit 2, a
            // win of 25000 gives 2 * 250 = 500, doubled by the next step to 1000, which is below
            // the cap of 5 * 250 = 1250.
            int64_t fee = w > 100 ? int64_t{settings_.winFeeUnit} * (w / 100) : 0;
            if (w > 10000 && w <= 100000) fee *= (w + 19999) / 20000;  // ceil(w * 0.00005)
            if (w > 100000) fee *= 5;
            fee = std::min(fee, int64_t{GetFeeCapPercent()} * (w / 100));
            take(c, fee);
        }
    } else if (settings_.feeMode == FEE_PER_CHAIR) {
        int64_t unpaid = 0;
        for (int c = 0; c < chairCount_; ++c) {
            if (!seated_[c]) continue;
            // A chair can pay only from its silver after the hand's change. With feeAmount 100 and
            // 30 left, it pays 30 and 70 goes to unpaid.
            const int64_t fee =
                std::clamp<int64_t>(int64_t{silverRow[c]} + silver[c], 0, std::max(settings_.feeAmount, 0));
            take(c, fee);
            unpaid += std::max(settings_.feeAmount, 0) - fee;
        }
        // Winners cover the rest in chair order, not in proportion, and each at most what its win
        // still holds after its own fee.
        for (int c = 0; c < chairCount_ && unpaid > 0; ++c) {
            if (silverRow[c] <= 0) continue;
            const int64_t fee = std::min<int64_t>(silverRow[c], unpaid);
            take(c, fee);
            unpaid -= fee;
        }
    }
    return ClampToInt(total);
}

// Writes the silver left after the fee to silverAfter and leaves silver untouched. feeRow is added
// to, not cleared, so it must hold valid values on entry.
int CTableLogic::TakeTableFee(const int32_t* silver, int32_t* silverAfter, int32_t* feeRow) {
    int64_t total = 0;
    const int n = chairCount_;
    int64_t lowestPositive = 0;
    // Chairs without silver are left out, otherwise one of them would bring the base of the rate
    // down to 0.
    for (int c = 0; c < n; ++c)
        if (silver[c] > 0 && (lowestPositive == 0 || silver[c] < lowestPositive)) lowestPositive = silver[c];
    for (int c = 0; c < n; ++c) {
        silverAfter[c] = silver[c];
        const int64_t own = std::max(silver[c], 0);
        int64_t fee = 0;
        switch (settings_.feeMode) {
        case FEE_TABLE_FLAT:
            fee = std::min<int64_t>(own, std::max(settings_.feeAmount, 0));
            break;
        case FEE_TABLE_RATE_OF_LOWEST:
            // Every chair owes the same amount, capped by its own silver. A feeRate of 50 on a
            // lowest silver of 1001 gives 5.005, rounded up to 6.
            if (lowestPositive > 0 && lowestPositive >= settings_.feeThreshold)
                fee = std::min(own, CeilMulDiv(std::max(settings_.feeRate, 0), lowestPositive, 10000));
            break;
        case FEE_TABLE_RATE_OF_OWN:
            // Here the threshold is tested against each chair's own silver, so some chairs may pay
            // while others do not.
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

// Returns 1 when the settlement stands and 0 after clearing both rows. A negative sum passes,
// since LimitLosses may lose a little silver to rounding. fees is passed by value, so the caller's
// own total is not cleared.
int CTableLogic::CheckSettlementBalance(int32_t* silverRow, int32_t* feeRow, int fees) {
    // Silver may only move or be paid as fees; a settlement that makes silver is dropped.
    if (int64_t{fees} + SumRow(silverRow) <= 0) return 1;
    for (int c = 0; c < chairCount_; ++c) silverRow[c] = feeRow[c] = 0;
    return 0;
}

int CTableLogic::LimitLossBySilver(int chair, int points, int* share) {
    const TableUser* user = GetChairUser(chair);
    int64_t loss = 0;
    if (user) {
        loss = int64_t{points} * silverBase_;
        if (loss < 0) {
            // The tighter cap wins: a loss of 800 with 500 silver becomes 500, and a lossCap of
            // 300 then makes it 300.
            loss = std::max<int64_t>(loss, -std::max(user->silver, 0));
            if (settings_.lossCap > 0) loss = std::max<int64_t>(loss, -int64_t{settings_.lossCap});
        }
    }
    // Dividing by -100 turns the loss into a positive share: -500 at 20 percent gives 100.
    if (share) *share = ClampToInt(loss * settings_.lossSharePercent / -100);
    return ClampToInt(loss);
}

// Splits an amount among the chairs not on the giver's side. The division remainder goes to the
// first of them in turn order after the giver, so 100 among three is 34, 33, 33 and no unit is
// lost.
int CTableLogic::ShareOfSide(int chair, int amount, int giver) {
    if (chair == giver || IsSameSide(giver, chair)) return 0;
    int receivers = 0;
    for (int c = 0; c < chairCount_; ++c)
        if (!IsSameSide(giver, c)) ++receivers;
    if (receivers == 0) return 0;
    int first = giver;
    do {
        first = GetNextChair(first);
    } while (IsSameSide(giver, first) && first != giver);
    const int share = amount / receivers;
    return chair == first ? share + amount % receivers : share;
}
