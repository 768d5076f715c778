// The per-play steps of a trick, the points it carries to its winner, the bottom
// and the trick layer's parts of the result and status records.
#include <algorithm>
#include <cstring>

#include "rules/card_lists.h"
#include "rules/trick_rules.h"

// Carries a judged play through the trick: the cards leave the hand, the play enters its row,
// points build up, and the phase and the turn move on. ApplyCheckedPlay runs these steps in one
// go, while RemovePlayedCards, RecordPlay, AddTrickPoints, UpdateTrickPhase and AdvanceTurn offer
// them singly, in that order. The steps after the removal share trickPlays_, the index of the play
// being made, so PassTurn comes last because it changes that index. On the closing play
// DecideTrick must run before the points are collected, as they go to the chair at winnerIndex_.
int CTrickRules::RemovePlayedCards(int chair, const CardId* ids) {
    // Out of turn, or a card the chair does not hold: nothing leaves the hand.
    CheckedPlay play;
    if (!ReadPlay(chair, ids, kPlaySlots, play)) return 0;
    TakePlayedCards(chair, play.cards, play.count);
    return play.count;
}

// The ids are packed to the front, whatever slots they came in, because EnterTrick takes the
// lead's class from the first card and CollectTrickPoints stops at the first empty slot. Turn and
// holding are not checked here.
int CTrickRules::RecordPlay(int chair, const CardId* ids, PlayType type) {
    if (!ids || !IsValidChair(chair) || trickPlays_ < 0 || trickPlays_ >= chairCount_) return 0;
    CardId cards[kPlaySlots];
    int count = 0;
    for (int i = 0; i < kPlaySlots; ++i)
        if (ids[i] >= 0) cards[count++] = ids[i];
    EnterTrick(chair, cards, count, type, trickPlays_, trickPlays_ >= chairCount_ - 1);
    return 1;
}

int CTrickRules::AddTrickPoints(int chair, const CardId* ids, PlayType type) {
    return CollectTrickPoints(GetTrickPoints(chair, ids, type), trickPlays_ >= chairCount_ - 1);
}

// Has to run before AdvanceTurn: on the closing play of four chairs trickPlays_ is 3 and the trick
// shuts, but once set back to 0 it would read as open.
int CTrickRules::UpdateTrickPhase() {
    SetTrickOpen(trickPlays_ < chairCount_ - 1);
    return phase_;
}

int CTrickRules::AdvanceTurn() {
    PassTurn(trickPlays_ >= chairCount_ - 1);
    return currentChair_;
}

void CTrickRules::EnterTrick(int chair, const CardId* cards, int count, PlayType type, int index, bool closes) {
    playChairs_[index] = chair;
    playTypes_[index] = type;
    std::copy(cards, cards + count, playCards_[index]);
    // The row may still hold a longer play of the previous trick, which PassTurn leaves in place,
    // so the tail is emptied.
    std::fill(playCards_[index] + count, playCards_[index] + kPlaySlots, kNoCard);
    if (index == 0) {
        leadCount_ = count;
        // The first card speaks for the whole lead, which holds only when the lead is of a single
        // class.
        leadClass_ = count > 0 ? ClassOfCard(Table(trumpSuit_, trumpRank_), cards[0]) : -1;
    }
    if (closes) DecideTrick(index + 1);
}

// Plays worth 5, 0, 10 and 10 answer 0, 0, 0 and then 25, which is added to the winner's total.
// The sum is cleared even when the winner's chair is invalid, so nothing runs over into the next
// trick.
int CTrickRules::CollectTrickPoints(int points, bool closes) {
    runningPoints_ += points;
    if (!closes) return 0;
    const int trickPoints = runningPoints_;
    const int winner = playChairs_[winnerIndex_];
    if (IsValidChair(winner)) {
        capturedPoints_[winner] += trickPoints;
        // The trick's lists keep each play's cards first.
        for (int i = 0; i < chairCount_; ++i) {
            for (int s = 0; s < kPlaySlots && playCards_[i][s] != kNoCard; ++s) {
                const CardId id = playCards_[i][s];
                // Cards without points are not listed, and the bound stops the list at kPlaySlots
                // entries.
                if (PointsOfCard(id) <= 0 || capturedCount_[winner] >= kPlaySlots) continue;
                capturedCards_[winner][capturedCount_[winner]++] = id;
            }
        }
    }
    runningPoints_ = 0;
    return trickPoints;
}

void CTrickRules::SetTrickOpen(bool open) {
    AddPhaseBits(PHASE_PLAYING);
    if (open)
        AddPhaseBits(PHASE_TRICK_OPEN);
    else
        ClearPhaseBits(PHASE_TRICK_OPEN);
}

void CTrickRules::PassTurn(bool closes) {
    if (!closes) {
        SetCurrentChair(GetNextChair(currentChair_));
        ++trickPlays_;
        return;
    }
    // The winner leads; the finished trick's lists stay until the next lead.
    SetCurrentChair(playChairs_[winnerIndex_]);
    // Zero makes the next play a lead for EnterTrick and tells PlayIndexOf that a whole trick is
    // listed. winnerIndex_ is cleared only after its chair has been read, or the lead would fall
    // to whoever played first.
    trickPlays_ = 0;
    winnerIndex_ = 0;
}

int CTrickRules::ApplyPlay(int chair, const CardId* ids, PlayType type) {
    CheckedPlay play;
    if (!ReadPlay(chair, ids, kPlaySlots, play)) return 0;
    // The caller's type is taken as given and JudgePlay is not run, so legality must be settled
    // beforehand.
    play.type = type;
    PlayOutcome outcome;
    ApplyCheckedPlay(play, outcome);
    return 1;
}

PlayOutcome CTrickRules::PlayCards(int chair, const CardId* ids, int count) {
    PlayOutcome outcome;
    // PlayOutcome leaves this array unset, so it is cleared ahead of the first return.
    ClearIdList(outcome.forced, kPlaySlots);
    CheckedPlay play;
    if (!ReadPlay(chair, ids, count, play)) return outcome;
    outcome.result = JudgePlay(play, outcome.forced);
    outcome.type = play.type;
    if (outcome.result == -1) outcome.forcedCount = CountListIds(outcome.forced, kPlaySlots);
    if (outcome.result == 1) ApplyCheckedPlay(play, outcome);
    return outcome;
}

void CTrickRules::ApplyCheckedPlay(const CheckedPlay& play, PlayOutcome& outcome) {
    // Index and closes are fixed up front, since PassTurn changes trickPlays_ before the end of
    // the hand is tested.
    const int index = trickPlays_;
    const bool closes = index >= chairCount_ - 1;
    TakePlayedCards(play.chair, play.cards, play.count);
    EnterTrick(play.chair, play.cards, play.count, play.type, index, closes);
    int playPoints = 0;
    for (int i = 0; i < play.count; ++i) playPoints += PointsOfCard(play.cards[i]);
    const int points = CollectTrickPoints(playPoints, closes);
    // The bonus counts permanent trumps only, so only plays holding some are noted.
    if (!(play.set & Table(trumpSuit_, trumpRank_).permanentTrumpCards).Empty()) RecordBonusCards(play.chair, play.cards, 0);
    SetTrickOpen(!closes);
    // Read before PassTurn sets winnerIndex_ back to 0.
    const int winner = closes ? playChairs_[winnerIndex_] : -1;
    PassTurn(closes);
    // An empty hand in the middle of a trick does not end the hand, as later chairs still have to
    // play. The test needs the cards already taken out by TakePlayedCards.
    endFlags_ = closes && ChairCards(play.chair).Empty() ? END_PLAYED_OUT : 0;
    outcome.trickClosed = closes;
    outcome.winner = winner;
    outcome.points = points;
    outcome.nextChair = currentChair_;
    outcome.handOver = endFlags_ == END_PLAYED_OUT;
}

int CTrickRules::PlayIndexOf(int chair) const {
    // Between tricks the whole finished trick is listed; during one only its plays so far.
    const int plays = trickPlays_ == 0 ? chairCount_ : std::min(trickPlays_, chairCount_);
    // With two of four plays made, rows 2 and 3 still belong to the previous trick and must not be
    // searched.
    for (int i = 0; i < plays; ++i)
        if (playChairs_[i] == chair) return i;
    return -1;
}

int CTrickRules::GetChairPlay(int chair, CardId* out) {
    if (!out) return 0;
    ClearIdList(out, kPlaySlots);
    const int index = PlayIndexOf(chair);
    // After a reset the rows carry chair -1, so a search for -1 would find row 0; the chair check
    // refuses it.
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

// Relies on PassTurn having given the lead to the winner, so it is meaningful between tricks, not
// during one.
int CTrickRules::IsLastTrickToAttackers() {
    return IsValidChair(currentChair_) && !IsSameSide(banker_, currentChair_) ? 1 : 0;
}

int CTrickRules::GetBottomMultiplier(const CardId* ids) { return ids ? 1 : 0; }

int CTrickRules::GetStatusSize() { return static_cast<int>(sizeof(TableStatusRecord)); }

int CTrickRules::GetResultSize() { return static_cast<int>(kResultSizeTrick); }

// The order matters: the points, with the bottom added, must be final before the level steps are
// worked out from them. Attackers with 60 points who take a 10-point bottom at multiplier 1 are
// judged on 70. CalcLevelChanges raises levels_ itself, so a second call for the same hand would
// raise them again.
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
        r.attackersPoints += r.bottomPoints * r.bottomMultiplier;
    }
    int attackersWon = 0;
    int wraps = 0;
    CalcLevelChanges(r, a, &attackersWon, &wraps);
    // ChooseNextBanker reads the wraps from the record, so they are stored first.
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
    // The rows are copied whole, so during a trick those from trickPlays_ on still show the
    // previous trick.
    std::memcpy(s.leadCards, playCards_[0], sizeof s.leadCards);
    std::memcpy(s.playChairs, playChairs_, sizeof s.playChairs);
    std::memcpy(s.playTypes, playTypes_, sizeof s.playTypes);
    std::memcpy(s.playCards, playCards_, sizeof s.playCards);
}
