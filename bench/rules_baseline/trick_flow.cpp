// The per-play steps of a trick, the points it carries to its winner, the bottom
// and the trick layer's parts of the result and status records.
#include <algorithm>
#include <cstring>

#include "bench/rules_baseline/card_lists.h"
#include "bench/rules_baseline/trick_rules.h"

namespace rules_baseline {

// A return of 0 leaves the table unchanged, which lets ApplyPlay stop before it has recorded or
// scored anything.
int CTrickRules::RemovePlayedCards(int chair, const CardId* ids) {
    // Out of turn, or a card the chair does not hold: nothing leaves the hand.
    if (!ids || !IsValidChair(chair) || chair != currentChair_) return 0;
    if (!ChairHoldsCardList(chair, ids, kPlaySlots)) return 0;
    return CCardTableLogic::RemovePlayedCards(chair, ids);
}

// Writes the play into slot trickPlays_ but leaves that counter alone: AddTrickPoints and
// UpdateTrickPhase still need it as the index of this play, and AdvanceTurn moves it on
// afterwards.
int CTrickRules::RecordPlay(int chair, const CardId* ids, PlayType type) {
    if (!ids || !IsValidChair(chair)) return 0;
    const int index = trickPlays_;
    if (index < 0 || index >= chairCount_) return 0;
    playChairs_[index] = chair;
    playTypes_[index] = type;
    std::copy(ids, ids + kPlaySlots, playCards_[index]);
    // The first play of a trick sets the lead: its card count and the suit class of its first
    // filled slot. The class stays -1 when the list is empty.
    if (index == 0) {
        leadCount_ = CountListIds(ids, kPlaySlots);
        leadClass_ = -1;
        for (int i = 0; i < kPlaySlots; ++i) {
            if (ids[i] < 0) continue;
            leadClass_ = GetSuitClass(ids[i], trumpSuit_, trumpRank_);
            break;
        }
    }
    // With four chairs this is the play at index 3. The trick is closed here, ahead of
    // AddTrickPoints, which reads winnerIndex_ to find who takes the points.
    if (index >= chairCount_ - 1) EndTrick();
    return 1;
}

// Sums the trick play by play in runningPoints_ and pays out on the last one. If four plays are
// worth 5, 0, 10 and 0, the first three calls return 0 and the fourth credits 15 to the winner and
// returns 15.
int CTrickRules::AddTrickPoints(int chair, const CardId* ids, PlayType type) {
    runningPoints_ += GetTrickPoints(chair, ids, type);
    if (trickPlays_ < chairCount_ - 1) return 0;
    const int points = runningPoints_;
    const int winner = playChairs_[winnerIndex_];
    if (IsValidChair(winner)) {
        capturedPoints_[winner] += points;
        for (int i = 0; i < chairCount_; ++i) {
            for (int s = 0; s < kPlaySlots; ++s) {
                const CardId id = playCards_[i][s];
                // The list holds at most kPlaySlots cards per chair. A card past that limit is
                // left out of it, but capturedPoints_ has already taken the full sum.
                if (id < 0 || GetCardPoints(id) <= 0 || capturedCount_[winner] >= kPlaySlots) continue;
                capturedCards_[winner][capturedCount_[winner]++] = id;
            }
        }
    }
    runningPoints_ = 0;
    return points;
}

// Must run before AdvanceTurn, while trickPlays_ is still the index of the play just made: with
// four chairs, 0 to 2 keep the trick open and 3 closes it.
int CTrickRules::UpdateTrickPhase() {
    AddPhaseBits(PHASE_PLAYING);
    if (trickPlays_ < chairCount_ - 1)
        AddPhaseBits(PHASE_TRICK_OPEN);
    else
        ClearPhaseBits(PHASE_TRICK_OPEN);
    return phase_;
}

int CTrickRules::AdvanceTurn() {
    if (trickPlays_ < chairCount_ - 1) {
        SetCurrentChair(GetNextChair(currentChair_));
        ++trickPlays_;
    } else {
        // The winner leads; the finished trick's lists stay until the next lead.
        SetCurrentChair(playChairs_[winnerIndex_]);
        trickPlays_ = 0;
        winnerIndex_ = 0;
    }
    return currentChair_;
}

// The order matters: the hand is checked first, the steps up to UpdateTrickPhase read trickPlays_
// as this play's index, and CheckHandEnd comes after AdvanceTurn, when the winner of a finished
// trick is already the current chair.
int CTrickRules::ApplyPlay(int chair, const CardId* ids, PlayType type) {
    if (!RemovePlayedCards(chair, ids)) return 0;
    RecordPlay(chair, ids, type);
    AddTrickPoints(chair, ids, type);
    RecordBonusCards(chair, ids, 0);
    UpdateTrickPhase();
    AdvanceTurn();
    CheckHandEnd(chair);
    return 1;
}

int CTrickRules::PlayIndexOf(int chair) const {
    // Between tricks the whole finished trick is listed; during one only its plays so far.
    const int plays = trickPlays_ == 0 ? chairCount_ : std::min(trickPlays_, chairCount_);
    // During a trick, later slots still hold plays of the previous one. With trickPlays_ at 1 only
    // slot 0 is searched, so those leftovers are not matched.
    for (int i = 0; i < plays; ++i)
        if (playChairs_[i] == chair) return i;
    return -1;
}

// The output is cleared before the lookup, so a chair that has not played yet gets an empty list
// and a count of 0.
int CTrickRules::GetChairPlay(int chair, CardId* out) {
    if (!out) return 0;
    ClearIdList(out, kPlaySlots);
    const int index = PlayIndexOf(chair);
    if (index < 0 || !IsValidChair(chair)) return 0;
    std::copy(playCards_[index], playCards_[index] + kPlaySlots, out);
    return CountListIds(out, kPlaySlots);
}

int CTrickRules::GetBottomPoints(const CardId* bottom) {
    if (!bottom) return 0;
    int points = 0;
    for (int i = 0; i < bottomCards_; ++i)
        if (bottom[i] >= 0) points += GetCardPoints(bottom[i]);
    return points;
}

int CTrickRules::GetAttackersPoints() {
    int points = 0;
    for (int c = 0; c < chairCount_; ++c)
        if (!IsSameSide(banker_, c)) points += capturedPoints_[c];
    return points;
}

// Gives the last trick's side only once AdvanceTurn has made its winner the current chair.
int CTrickRules::IsLastTrickToAttackers() {
    return IsValidChair(currentChair_) && !IsSameSide(banker_, currentChair_) ? 1 : 0;
}

int CTrickRules::GetBottomMultiplier(const CardId* ids) { return ids ? 1 : 0; }

int CTrickRules::GetStatusSize() { return static_cast<int>(sizeof(TableStatusRecord)); }

int CTrickRules::GetResultSize() { return static_cast<int>(kResultSizeTrick); }

void CTrickRules::FillResultRecord(HandResultRecord& r, int a, int b) {
    // The level and banker hooks below read the banker from the record.
    r.banker = banker_;
    std::memcpy(r.bottom, bottom_, sizeof r.bottom);
    r.attackersPoints = GetAttackersPoints();
    if (IsLastTrickToAttackers()) {
        r.bottomCaptured = 1;
        // The winner of the last trick leads next, so the current chair's own play.
        const int index = PlayIndexOf(currentChair_);
        r.bottomMultiplier = index >= 0 ? GetBottomMultiplier(playCards_[index]) : 0;
        r.bottomPoints = GetBottomPoints(bottom_);
        // Added to the captured points set above: 60 captured and a bottom of 10 at multiplier 1
        // give 70. With multiplier 0 the bottom's points are recorded but add nothing.
        r.attackersPoints += r.bottomPoints * r.bottomMultiplier;
    }
    int attackersWon = 0;
    int wraps = 0;
    // The record passed in already holds the attackers' total including the bottom. The
    // attackersWon filled here then goes into ChooseNextBanker.
    CalcLevelChanges(r, a, &attackersWon, &wraps);
    r.levelWraps = wraps;
    for (int c = 0; c < chairCount_; ++c) r.levels[c] = levels_[c];
    r.nextBanker = ChooseNextBanker(r, a, attackersWon);
    CCardTableLogic::FillResultRecord(r, a, b);
}

void CTrickRules::FillStatusRecord(TableStatusRecord& s, int chair, int hideHand) {
    CCardTableLogic::FillStatusRecord(s, chair, hideHand);
    s.levelLimit = levelLimit_;
    s.callSeconds = callSeconds_;
    s.burySeconds = burySeconds_;
    s.trumpSuit = trumpSuit_;
    s.trumpRank = trumpRank_;
    std::memcpy(s.levels, levels_, sizeof s.levels);
    s.callsMade = callsMade_;
    s.callChair = callChair_;
    std::memcpy(s.calls, calls_, sizeof s.calls);
    s.callCount = winningCallCount_;
    s.winnerIndex = winnerIndex_;
    s.leadCount = leadCount_;
    s.leadClass = leadClass_;
    // Slot 0 is the lead, so between tricks this still shows the lead of the finished one.
    std::memcpy(s.leadCards, playCards_[0], sizeof s.leadCards);
    std::memcpy(s.playChairs, playChairs_, sizeof s.playChairs);
    std::memcpy(s.playTypes, playTypes_, sizeof s.playTypes);
    std::memcpy(s.playCards, playCards_, sizeof s.playCards);
}

}  // namespace rules_baseline
