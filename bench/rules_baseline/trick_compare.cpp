// Which play wins a trick: plays of one type against each other, a throw against
// its followers, and the trick's close.
#include "bench/rules_baseline/card_lists.h"
#include "bench/rules_baseline/trick_rules.h"

namespace rules_baseline {

// A negative result other than -2 means that b beats a. Plays of one type are ranked by their
// lowest card. A pair, triple or tractor isn't beaten by another type, and an empty play on either
// side leaves a ahead.
int CTrickRules::ComparePlayCounts(const CardCounts& a, PlayType typeA, const CardCounts& b, PlayType typeB,
                                   int trumpSuit, int trumpRank) {
    const int lowA = LowestKind(a, 0, trumpSuit, trumpRank);
    const int lowB = LowestKind(b, 0, trumpSuit, trumpRank);
    if (lowA < 0 || lowB < 0) return 1;
    switch (typeA) {
    case PLAY_SINGLE:
        return CompareCards(lowA, lowB, 1, 0, trumpSuit, trumpRank);
    case PLAY_PAIR:
    case PLAY_TRIPLE:
        if (typeB != typeA) return 1;
        return CompareCards(lowA, lowB, 1, 0, trumpSuit, trumpRank);
    case PLAY_PAIR_TRACTOR:
    case PLAY_TRIPLE_TRACTOR:
        if (typeB != typeA) return 1;
        return CompareCards(lowA, lowB, 1, 1, trumpSuit, trumpRank);
    default:
        // Reached for a throw or no type, which have no order here. It is negative too, so callers
        // must test for -2 before taking the sign as a win for b.
        return -2;
    }
}

int CTrickRules::ComparePlays(int n, const CardId* a, PlayType typeA, const CardId* b, PlayType typeB,
                              int trumpSuit, int trumpRank) {
    CardCounts countsA{};
    CardCounts countsB{};
    IdsToCounts(a, n, countsA);
    IdsToCounts(b, n, countsB);
    return ComparePlayCounts(countsA, typeA, countsB, typeB, trumpSuit, trumpRank);
}

// b may be longer than a but not shorter: a tractor of 4 cards can be beaten by one of 6, but not
// the other way round. Beyond that the highest cards decide.
int CTrickRules::CompareTractors(const CardCounts& a, const CardCounts& b, int trumpSuit, int trumpRank) {
    if (TotalCount(b) < TotalCount(a)) return 1;
    const int topA = HighestKind(a, 0, trumpSuit, trumpRank);
    const int topB = HighestKind(b, 0, trumpSuit, trumpRank);
    if (topA < 0 || topB < 0) return 1;
    return CompareCards(topA, topB, 1, 1, trumpSuit, trumpRank);
}

// Doesn't compare sizes, so the caller has to search for groups of the same size.
int CTrickRules::CompareGroups(const CardCounts& a, const CardCounts& b, int trumpSuit, int trumpRank) {
    const int topA = HighestKind(a, 0, trumpSuit, trumpRank);
    const int topB = HighestKind(b, 0, trumpSuit, trumpRank);
    if (topA < 0 || topB < 0) return 1;
    return CompareCards(topA, topB, 1, 0, trumpSuit, trumpRank);
}

// Returns -1 only if the follower trumps the throw, with a trump combination for every pair,
// triple or tractor in it; otherwise 1. The component handed back is what EndTrick uses to rank
// several such followers.
int CTrickRules::CompareThrow(int n, const CardId* throwIds, PlayType /*throwType*/, const CardId* follow,
                              PlayType /*followType*/, CardCounts& componentOut, PlayType* componentType,
                              int trumpSuit, int trumpRank) {
    componentOut.fill(0);
    if (componentType) *componentType = PLAY_NONE;
    const CardId first = FirstId(throwIds, n);
    const CardId followFirst = FirstId(follow, n);
    if (first < 0 || followFirst < 0) return 1;
    // Trumps are the trump suit's class (class 4 without a trump suit).
    const int trumpClass = trumpSuit;
    const int cls = GetSuitClass(first, trumpSuit, trumpRank);
    if (cls == trumpClass) return 1;  // a trump throw stands
    // One card outside the trump class is enough to lose, so a follower who mixes trumps and other
    // suits can't win.
    if (CountSuitClasses(follow, n, trumpSuit, trumpRank) >= 2) return 1;
    if (GetSuitClass(followFirst, trumpSuit, trumpRank) != trumpClass) return 1;

    CardCounts rest{};
    CardCounts answer{};
    IdsToCounts(throwIds, n, rest);
    IdsToCounts(follow, n, answer);
    bool decided = false;
    // Keeps only the first match. As sizes run downwards and tractors come before groups, that is
    // one of the throw's largest combinations.
    auto decide = [&](const CardCounts& component, PlayType type) {
        if (decided) return;
        decided = true;
        componentOut = component;
        if (componentType) *componentType = type;
    };
    // Both inner loops rely on each find being taken out of rest and answer; otherwise they
    // wouldn't end, and one trump pair could answer two pairs. A throw of a pair and a single
    // needs a trump pair: three different trumps return 1.
    for (int groupSize = deckCount_; groupSize >= 2; --groupSize) {
        const int minLength = MinTractorLength(groupSize) >= 2 ? MinTractorLength(groupSize) : 2;
        for (;;) {
            CardCounts tractor{};
            int length = 0;
            if (!FindTractor(minLength, groupSize, rest, cls, tractor, 1, &length, trumpSuit, trumpRank)) break;
            CardCounts matched{};
            // The answer is searched from the length found in the throw, so a shorter trump
            // tractor doesn't match.
            int matchedLength = length;
            if (!FindTractor(length, groupSize, answer, trumpClass, matched, 1, &matchedLength, trumpSuit, trumpRank))
                return 1;
            decide(matched, TractorTypeOf(groupSize));
        }
        for (;;) {
            CardCounts group{};
            if (!FindGroup(groupSize, rest, cls, group, 1, trumpSuit, trumpRank)) break;
            CardCounts matched{};
            if (!FindGroup(groupSize, answer, trumpClass, matched, 1, trumpSuit, trumpRank)) return 1;
            decide(matched, GroupTypeOf(groupSize));
        }
    }
    // The throw held only singles, so the follower's highest trump becomes the component.
    if (!decided) {
        const int highest = HighestKind(answer, 0, trumpSuit, trumpRank);
        if (highest < 0) return 1;
        CardCounts single{};
        single[static_cast<size_t>(highest)] = 1;
        decide(single, PLAY_SINGLE);
    }
    return -1;
}

// Returns the winner as an index in play order, not as a chair; 0 is the lead.
int CTrickRules::EndTrick() {
    // Counts one play more than trickPlays_, so the last play can be included before the counter
    // is raised. The cap keeps the index within the chairs if it already was.
    const int plays = trickPlays_ + 1 < chairCount_ ? trickPlays_ + 1 : chairCount_;
    winnerIndex_ = 0;
    if (playTypes_[0] != PLAY_THROW) {
        for (int i = 1; i < plays; ++i) {
            const int order = ComparePlays(kPlaySlots, playCards_[winnerIndex_], playTypes_[winnerIndex_],
                                           playCards_[i], playTypes_[i], trumpSuit_, trumpRank_);
            // -2 (no rule for the winner's type) keeps the winner.
            if (order < 0 && order != -2) winnerIndex_ = i;
        }
        return winnerIndex_;
    }
    // For a throw, each follower is first tested against the lead, and only those who beat it
    // compete among themselves. If there are none, winnerIndex_ stays 0 and the thrower keeps the
    // trick.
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
        // The first follower who beats the throw leads without a comparison, as leaderComponent is
        // still empty. Later ones must be strictly higher.
        if (leader < 0 ||
            ((order = ComparePlayCounts(leaderComponent, leaderType, component, type, trumpSuit_, trumpRank_)) < 0 &&
             order != -2)) {
            leader = i;
            leaderComponent = component;
            leaderType = type;
        }
    }
    if (leader >= 0) winnerIndex_ = leader;
    return winnerIndex_;
}

}  // namespace rules_baseline
