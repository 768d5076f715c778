// The game's scoring: the score change against the bid, the stakes, the bottom's
// multiplier, the bonus for jokers with pairs of sevens and twos, and the next banker.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "rules/card_lists.h"
#include "rules/table_utils.h"
#include "rules/trump_rules.h"

// Settles the hand as a transfer between the sides: each full pointsPerLevel_ of distance from the
// bid adds one stake to the unit, and a chair on the banker's side moves three units. With a bid
// of 80, 55 attackers' points, 10 per level and a stake of 2, margin is -25, steps 2 and unit 6,
// so the banker gets +18 and the others -6. One banker against three chairs sums to zero before
// the bonus.
int CTrumpRules::CalcScoreChanges(const HandResultRecord& result, int /*a*/, int /*b*/, int32_t* out) {
    if (!out) return 0;
    const int margin = result.attackersPoints - winningBid_;
    // Meeting the bid exactly is a win for the attackers, as in IsBankerSideWin; margin 0 then
    // still costs one unit.
    const bool under = margin < 0;
    const int steps = pointsPerLevel_ > 0 ? std::abs(margin) / pointsPerLevel_ : 0;
    const int64_t unit = int64_t{steps + 1} * stakeMultiplier_;
    for (int c = 0; c < chairCount_; ++c) {
        const bool banker = IsSameSide(result.banker, c) != 0;
        int64_t change = banker ? 3 * unit : unit;
        if (banker != under) change = -change;  // the banker wins when the attackers stay under
        out[c] = ClampToInt(change + result.bonusPoints[c]);
    }
    return 1;
}

int CTrumpRules::IsBankerSideWin(const HandResultRecord& result, int /*a*/, int /*chair*/) {
    return result.attackersPoints < winningBid_ ? 1 : 0;
}

// After a leaver both rows keep what the caller put in them and the result is 0. Either row may be
// null, and a silverBase of 0 leaves the silver row unwritten.
int CTrumpRules::ApplyStakes(const HandResultRecord& result, int /*a*/, int32_t* scoreRow, int32_t* silverRow) {
    if (result.endFlags & END_BY_LEAVER) return 0;
    for (int c = 0; c < chairCount_; ++c) {
        if (scoreRow) scoreRow[c] = ClampToInt(int64_t{result.scoreChanges[c]} * result.baseScore);
        if (silverRow && result.silverBase != 0)
            silverRow[c] = ClampToInt(int64_t{result.silverBase} * result.scoreChanges[c]);
    }
    return 1;
}

int CTrumpRules::CalcLevelSteps(const HandResultRecord& result, int /*a*/, int* attackersWon) {
    // Levels never change here; the banker's own points only choose the next banker.
    if (attackersWon) *attackersWon = Row(capturedPoints_, result.banker) < winningBid_ ? 1 : 0;
    return 0;
}

// One plain card makes the whole bottom worth 0, as do null and no cards. Trumps without a pair
// give 1, and any pair gives 2, however many there are. Negative ids are gaps to skip, not the
// end.
int CTrumpRules::GetBottomMultiplier(const CardId* ids) {
    if (!ids) return 0;
    CardCounts counts{};
    int cards = 0;
    for (int i = 0; i < kHandSlots; ++i) {
        if (ids[i] < 0) continue;
        if (!IsTrump(GetCardSuit(ids[i]), GetCardRank(ids[i]), trumpSuit_, trumpRank_)) return 0;
        IdsToCounts(&ids[i], 1, counts);
        ++cards;
    }
    if (cards == 0) return 0;
    for (int kind = 0; kind < countSlots_; ++kind)
        if (counts[static_cast<size_t>(kind)] >= 2) return 2;
    return 1;
}

// ---- Bonus ---------------------------------------------------------------------------

const CardId* CTrumpRules::BonusHand(int chair) const {
    static const CardId kNone[kHandSlots] = {};
    return chair >= 0 && chair < 4 ? bonusHands_[chair] : kNone;
}

int CTrumpRules::RecordBonusCards(int chair, const CardId* ids, int /*reserved*/) {
    if (!ids || !AllChairsCarry(CHAIROPT_BONUS) || !IsValidChair(chair) || chair >= 4) return 0;
    // The bonus of the hand changes only with the permanent trumps it collects.
    const TrumpTable& table = Table(trumpSuit_, trumpRank_);
    const CardSet collected = CardSet::Of(ids, kHandSlots) & table.permanentTrumpCards;
    if (collected.Empty()) return 0;
    CardId* hand = bonusHands_[chair];
    // The hand fills from the front, so its first negative id is the next free slot; cards that no
    // longer fit are dropped.
    int slot = 0;
    while (slot < kHandSlots && hand[slot] >= 0) ++slot;
    for (int i = 0; i < kHandSlots && slot < kHandSlots; ++i)
        if (collected.Contains(ids[i])) hand[slot++] = ids[i];
    const int bonus = CalcHandBonus(hand, trumpSuit_, trumpRank_, kHandSlots);
    const bool grew = bonus > bonusPoints_[chair];
    bonusPoints_[chair] = bonus;
    if (grew) bonusChanged_ = 1;
    return grew ? 1 : 0;
}

// Each step opens the next, so later pairs add nothing while an earlier one is missing. Three
// jokers start at 1, four at 3; then count a pair of trump-suit sevens, a pair of sevens
// elsewhere, a trump-suit pair of trumpRank, and such a pair elsewhere. Four jokers with all of
// these give 3 + 3 + 1 = 7.
int CTrumpRules::CalcHandBonus(const CardId* ids, int trumpSuit, int trumpRank, int n) {
    CardCounts counts{};
    IdsToCounts(ids, n, counts);
    auto at = [&](int suit, int rank) { return counts[static_cast<size_t>(KindOf(suit, rank))]; };
    const int jokers = at(4, 1) + at(4, 2);
    if (jokers < 3) return 0;
    const int base = jokers >= 4 ? 3 : 1;
    const bool trumpSuitCards = trumpSuit >= 0 && trumpSuit < 4;
    if (!trumpSuitCards || at(trumpSuit, 6) < 2) return base;
    bool otherSevens = false;
    bool otherTwos = false;
    for (int s = 0; s < 4; ++s) {
        if (s == trumpSuit) continue;
        if (at(s, 6) >= 2) otherSevens = true;
        if (at(s, trumpRank) >= 2) otherTwos = true;
    }
    if (!otherSevens) return base + 1;
    if (at(trumpSuit, trumpRank) < 2) return base + 2;
    return base + 3 + (otherTwos ? 1 : 0);
}

int CTrumpRules::CalcBonusPoints() {
    if (AllChairsCarry(CHAIROPT_BONUS))
        for (int c = 0; c < chairCount_ && c < 4; ++c)
            bonusPoints_[c] = CalcHandBonus(bonusHands_[c], trumpSuit_, trumpRank_, kHandSlots);
    int sum = 0;
    for (int c = 0; c < chairCount_; ++c) sum += bonusPoints_[c];
    // Turns raw bonuses into transfers that sum to zero: each chair collects its bonus from every
    // other. For 3, 0, 1, 0 the sum is 4 and the results are 8, -4, 0, -4. The sum must be
    // complete before the first value is overwritten.
    for (int c = 0; c < chairCount_; ++c) bonusPoints_[c] = chairCount_ * bonusPoints_[c] - sum;
    return 1;
}
