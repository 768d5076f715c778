// Which play wins a trick: plays of one type against each other, a throw against
// its followers, and the trick's close.
#include <bit>

#include "rules/card_lists.h"
#include "rules/pair_runs.h"
#include "rules/trick_rules.h"

namespace {

// Decides who wins a trick by reducing plays to sets of card places and comparing those. EndTrick
// passes the number of plays to DecideTrick, which takes one of two paths. After an ordinary lead,
// ComparePlayKinds sets each later play against the winner so far. After a throw, CompareThrow
// first finds the follows that beat it with trumps and names the part that decides for each, and
// ComparePlayCounts then ranks those parts. The result, winnerIndex_, is a position in the trick's
// order of play, with 0 for the lead, not a chair number.
KindTally TallyOfIds(const TrumpTable& table, const CardId* ids, int n) {
    KindTally tally;
    for (int i = 0; i < n; ++i) {
        const int place = table.PlaceOfCard(ids[i]);
        if (place != kNoPlace) tally.Add(place);
    }
    return tally;
}

// The trick's lists keep a play's cards first, so the first empty slot ends them.
KindSet KindsOfPlay(const TrumpTable& table, const CardId* cards) {
    KindSet kinds = 0;
    for (int i = 0; i < kPlaySlots && cards[i] != kNoCard; ++i) {
        const int place = table.PlaceOfCard(cards[i]);
        if (place != kNoPlace) kinds |= PlaceBit(place);
    }
    return kinds;
}

// Copies are lost here, a pair and a single giving the same set, which is why the play type
// travels separately.
KindSet KindsOfCounts(const TrumpTable& table, const CardCounts& counts) {
    KindSet kinds = 0;
    for (int kind = 1; kind < kCountSlotsMax; ++kind)
        if (counts[static_cast<size_t>(kind)] > 0 && table.PlaceOfKind(kind) != kNoPlace)
            kinds |= PlaceBit(table.PlaceOfKind(kind));
    return kinds;
}

// Each round takes the lowest set bit and kinds &= kinds - 1 clears it: binary 1010 with copies 2
// gives two cards each of the kinds at places 1 and 3.
CardCounts CountsOfKinds(const TrumpTable& table, KindSet kinds, int copies) {
    CardCounts counts{};
    for (; kinds; kinds &= kinds - 1) counts[static_cast<size_t>(table.KindAt(std::countr_zero(kinds)))] = copies;
    return counts;
}

}  // namespace

// Answers -1 when b beats a, 0 when their lowest places are the same, 1 when a stays ahead and -2
// when there is no rule for a's type. A play without a placed card, on either side, also answers
// 1. A pair, triple or tractor can be beaten only by the same type, so loose cards never win
// against it, however high.
int CTrickRules::ComparePlayKinds(const TrumpTable& table, KindSet a, PlayType typeA, KindSet b, PlayType typeB) {
    const int lowA = LowestPlace(a);
    const int lowB = LowestPlace(b);
    if (lowA == kNoPlace || lowB == kNoPlace) return 1;
    // The lowest cards compared, the first one staying ahead unless beaten.
    auto compare = [&](int flag) { return lowA == lowB ? 0 : table.Beats(lowA, lowB, flag) ? -1 : 1; };
    switch (typeA) {
    case PLAY_SINGLE:
        return compare(0);
    case PLAY_PAIR:
    case PLAY_TRIPLE:
        return typeB == typeA ? compare(0) : 1;
    case PLAY_PAIR_TRACTOR:
    case PLAY_TRIPLE_TRACTOR:
        return typeB == typeA ? compare(1) : 1;
    default:
        return -2;
    }
}

int CTrickRules::ComparePlayCounts(const CardCounts& a, PlayType typeA, const CardCounts& b, PlayType typeB,
                                   int trumpSuit, int trumpRank) {
    const TrumpTable& table = Table(trumpSuit, trumpRank);
    return ComparePlayKinds(table, KindsOfCounts(table, a), typeA, KindsOfCounts(table, b), typeB);
}

int CTrickRules::ComparePlays(int n, const CardId* a, PlayType typeA, const CardId* b, PlayType typeB,
                              int trumpSuit, int trumpRank) {
    if (!a || !b) return 1;
    const TrumpTable& table = Table(trumpSuit, trumpRank);
    return ComparePlayKinds(table, TallyOfIds(table, a, n).kinds, typeA, TallyOfIds(table, b, n).kinds, typeB);
}

// A shorter b loses whatever its ranks, so 4 cards against 6 answer 1; with b as long or longer,
// the highest cards decide.
int CTrickRules::CompareTractors(const CardCounts& a, const CardCounts& b, int trumpSuit, int trumpRank) {
    if (TotalCount(b) < TotalCount(a)) return 1;
    const int topA = HighestKind(a, 0, trumpSuit, trumpRank);
    const int topB = HighestKind(b, 0, trumpSuit, trumpRank);
    if (topA < 0 || topB < 0) return 1;
    return CompareCards(topA, topB, 1, 1, trumpSuit, trumpRank);
}

// Only the highest cards are compared, not the group sizes, so the caller has to pass groups of
// matching size.
int CTrickRules::CompareGroups(const CardCounts& a, const CardCounts& b, int trumpSuit, int trumpRank) {
    const int topA = HighestKind(a, 0, trumpSuit, trumpRank);
    const int topB = HighestKind(b, 0, trumpSuit, trumpRank);
    if (topA < 0 || topB < 0) return 1;
    return CompareCards(topA, topB, 1, 0, trumpSuit, trumpRank);
}

// Answers -1 when the follow beats the throw and 1 when the throw stands. On -1, componentOut and
// componentType describe the part that DecideTrick uses to rank this follow against other follows;
// on 1 they may already be partly filled and must not be used.
int CTrickRules::CompareThrow(int n, const CardId* throwIds, PlayType /*throwType*/, const CardId* follow,
                              PlayType /*followType*/, CardCounts& componentOut, PlayType* componentType,
                              int trumpSuit, int trumpRank) {
    componentOut.fill(0);
    if (componentType) *componentType = PLAY_NONE;
    const CardId first = FirstId(throwIds, n);
    const CardId followFirst = FirstId(follow, n);
    if (first < 0 || followFirst < 0) return 1;
    const TrumpTable& table = Table(trumpSuit, trumpRank);
    // Trumps are the trump suit's class (class 4 without a trump suit).
    const int trumpClass = trumpSuit;
    const int cls = ClassOfCard(table, first);
    if (cls == trumpClass) return 1;  // a trump throw stands
    // A follow of mixed classes, or of one class that is not trumps, cannot beat the throw.
    if (CountSuitClasses(follow, n, trumpSuit, trumpRank) >= 2) return 1;
    if (ClassOfCard(table, followFirst) != trumpClass) return 1;

    // The throw is taken apart from the top; each of its parts needs a part of the
    // follow of the same shape in trumps.
    const KindTally rest = TallyOfIds(table, throwIds, n);
    const KindTally answer = TallyOfIds(table, follow, n);
    bool decided = false;
    auto decide = [&](KindSet kinds, int copies, PlayType type) {
        if (decided) return;
        decided = true;
        componentOut = CountsOfKinds(table, kinds, copies);
        if (componentType) *componentType = type;
    };
    // Larger groups come first and, within a size, tractors before loose groups. Since decide
    // keeps only its first call, the part that ranks the follow is the match for the throw's
    // foremost shape: with two decks, a throw of a tractor, a pair and a single is ranked by the
    // follow's trump tractor.
    for (int groupSize = deckCount_; groupSize >= 2; --groupSize) {
        KindSet parts = (groupSize == 2 ? rest.pairs : groupSize == 3 ? rest.triples : 0) & table.ClassKinds(cls);
        KindSet answers = (groupSize == 2 ? answer.pairs : groupSize == 3 ? answer.triples : 0) & table.ClassKinds(trumpClass);
        const int minLength = MinTractorLength(groupSize) >= 2 ? MinTractorLength(groupSize) : 2;
        for (int length = 0;;) {
            const KindSet tractor = HighestRun(table, parts, minLength, 0, &length);
            if (!tractor) break;
            parts &= ~tractor;
            int matchedLength = 0;
            // The run asked for has the length of the thrown tractor. Once matched, its places
            // leave answers, so the same pairs cannot also answer a later part.
            const KindSet matched = HighestRun(table, answers, length, length, &matchedLength);
            if (!matched) return 1;
            answers &= ~matched;
            decide(matched, groupSize, TractorTypeOf(groupSize));
        }
        for (; parts; parts &= ~PlaceBit(HighestPlace(parts))) {
            // Each loose group uses up one trump group. A throw with two loose pairs against a
            // follow with one trump pair matches in the first round and answers 1 in the second.
            if (!answers) return 1;
            const KindSet matched = PlaceBit(HighestPlace(answers));
            answers &= ~matched;
            decide(matched, groupSize, GroupTypeOf(groupSize));
        }
    }
    // A throw of single cards is decided by the follow's highest card.
    if (!decided) {
        const int highest = HighestPlace(answer.kinds);
        if (highest == kNoPlace) return 1;
        decide(PlaceBit(highest), 1, PLAY_SINGLE);
    }
    return -1;
}

// Counts one play beyond trickPlays_, up to the chair count: with four chairs, a trickPlays_ of 2
// gives 3 plays, while 3 and 4 both give 4.
int CTrickRules::EndTrick() { return DecideTrick(trickPlays_ + 1 < chairCount_ ? trickPlays_ + 1 : chairCount_); }

int CTrickRules::DecideTrick(int plays) {
    winnerIndex_ = 0;
    const TrumpTable& table = Table(trumpSuit_, trumpRank_);
    if (playTypes_[0] != PLAY_THROW) {
        KindSet winnerKinds = KindsOfPlay(table, playCards_[0]);
        for (int i = 1; i < plays; ++i) {
            const KindSet kinds = KindsOfPlay(table, playCards_[i]);
            // Equal plays answer 0 and so leave the earlier one as winner.
            const int order = ComparePlayKinds(table, winnerKinds, playTypes_[winnerIndex_], kinds, playTypes_[i]);
            // -2 (no rule for the winner's type) keeps the winner.
            if (order < 0 && order != -2) {
                winnerIndex_ = i;
                winnerKinds = kinds;
            }
        }
        return winnerIndex_;
    }
    int leader = -1;
    CardCounts leaderComponent{};
    PlayType leaderType = PLAY_NONE;
    for (int i = 1; i < plays; ++i) {
        CardCounts component{};
        PlayType type = PLAY_NONE;
        if (CompareThrow(kPlaySlots, playCards_[0], playTypes_[0], playCards_[i], playTypes_[i], component, &type,
                         trumpSuit_, trumpRank_) != -1)
            continue;
        int order = 0;
        // The first follow that beats the throw leads, and a later one must beat its component
        // outright; on a tie the earlier follow stays ahead.
        if (leader < 0 ||
            ((order = ComparePlayCounts(leaderComponent, leaderType, component, type, trumpSuit_, trumpRank_)) < 0 &&
             order != -2)) {
            leader = i;
            leaderComponent = component;
            leaderType = type;
        }
    }
    // If no follow beat the throw, winnerIndex_ is still 0 and the thrower wins.
    if (leader >= 0) winnerIndex_ = leader;
    return winnerIndex_;
}
