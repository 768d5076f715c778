// What a set of cards is as a play: groups, tractors and throws, and the searches
// that find the highest tractor or group of a suit class.
#include <bit>

#include "rules/card_lists.h"
#include "rules/pair_runs.h"
#include "rules/trick_rules.h"

PlayType CTrickRules::TractorTypeOf(int groupSize) {
    return groupSize == 2 ? PLAY_PAIR_TRACTOR : groupSize == 3 ? PLAY_TRIPLE_TRACTOR : PLAY_NONE;
}

PlayType CTrickRules::GroupTypeOf(int groupSize) {
    return groupSize == 2 ? PLAY_PAIR : groupSize == 3 ? PLAY_TRIPLE : PLAY_NONE;
}

// The total is compared first, so once one kind holds size cards nothing is left for another. A
// pair plus a single totals 3 and already fails for size 2.
int CTrickRules::IsGroupOfSize(const CardCounts& counts, int size) {
    if (size <= 0 || TotalCount(counts) != size) return 0;
    for (int kind = 1; kind < countSlots_; ++kind)
        if (counts[static_cast<size_t>(kind)] == size) return 1;
    return 0;
}

// kinds is a bit set of places. The set must be long enough, and each held place must be followed
// by a next held place that the table counts as directly above it.
bool CTrickRules::IsRunOfKinds(const TrumpTable& table, KindSet kinds, int cls, int minLength) {
    if (minLength <= 0 || !kinds) return false;
    int least = minLength;
    if (HasRuleOption(OPT_TRACTOR_ACE_TWO) && cls >= 0 && cls < 4) {
        // The aces count as the step below the twos.
        const int twos = table.PlaceOfKind(KindOf(cls, lowestLevel_));
        const int aces = table.PlaceOfKind(KindOf(cls, highestLevel_));
        // While the trump rank is one of these two levels the ace step is refused, unless the
        // option keeps the trump level apart.
        const bool levelFree =
            (lowestLevel_ != table.trumpRank && highestLevel_ != table.trumpRank) || HasRuleOption(OPT_TRUMP_LEVEL_APART);
        if (twos != kNoPlace && aces != kNoPlace && (kinds >> twos & 1) && (kinds >> aces & 1) && levelFree) {
            // The ace leaves the set and is credited as one step of the length. For A-2-3 with
            // minLength 3, two places remain and two are needed. For K-A-2, the king and the two
            // remain and must themselves be neighbours.
            kinds &= ~PlaceBit(aces);
            --least;
        }
    }
    if (KindCount(kinds) < least) return false;
    // rest & (rest - 1) drops the lowest bit, so the loop ends when one place is left. Held places
    // 3, 4 and 6 test 3 against 4, then 4 against 6.
    for (KindSet rest = kinds; rest & (rest - 1); rest &= rest - 1) {
        const int low = std::countr_zero(rest);
        const int next = std::countr_zero(rest & (rest - 1));
        if (!(table.above[low] >> next & 1)) return false;
    }
    return true;
}

// Builds the set of places and leaves the adjacency test to IsRunOfKinds. Empty counts give an
// empty set, which is refused there.
int CTrickRules::IsTractor(const CardCounts& counts, int minLength, int groupSize, int trumpSuit, int trumpRank) {
    if (minLength <= 0 || groupSize <= 0) return 0;
    const TrumpTable& table = Table(trumpSuit, trumpRank);
    KindSet kinds = 0;
    int cls = -1;
    for (int kind = 1; kind < countSlots_; ++kind) {
        const int cards = counts[static_cast<size_t>(kind)];
        if (cards == 0) continue;
        const int place = table.PlaceOfKind(kind);
        // One class, and every kind exactly one group.
        if (place == kNoPlace || cards != groupSize || (kinds && table.ClassOfPlace(place) != cls)) return 0;
        cls = table.ClassOfPlace(place);
        kinds |= PlaceBit(place);
    }
    return IsRunOfKinds(table, kinds, cls, minLength) ? 1 : 0;
}

// Tallies the cards by place, then tests from the narrowest type to the widest. With triples
// false, three equal cards or a run of triples end as PLAY_THROW.
PlayType CTrickRules::ClassifyPlay(const CardId* ids, int n, int trumpSuit, int trumpRank, bool triples) {
    if (!ids) return PLAY_NONE;
    const TrumpTable& table = Table(trumpSuit, trumpRank);
    // Only real cards, each once, make a play.
    CardSet seen;
    KindTally tally;
    int cls = -1;
    bool oneClass = true;
    for (int i = 0; i < n; ++i) {
        // Negative ids are blank slots, so n may be larger than the number of cards.
        if (ids[i] < 0) continue;
        const int place = table.PlaceOfCard(ids[i]);
        if (place == kNoPlace || !seen.Add(ids[i])) return PLAY_NONE;
        // Each card is compared with the one before it. Once the flag is false it stays false.
        if (tally.cards > 0 && table.ClassOfPlace(place) != cls) oneClass = false;
        cls = table.ClassOfPlace(place);
        tally.Add(place);
    }
    if (tally.cards <= 1) return tally.cards == 1 ? PLAY_SINGLE : PLAY_NONE;
    const bool oneKind = KindCount(tally.kinds) == 1;
    if (tally.cards == 2 && oneKind) return PLAY_PAIR;
    if (triples && tally.cards == 3 && oneKind) return PLAY_TRIPLE;
    if (oneClass) {
        // Every kind held exactly as often as a group has cards.
        const KindSet twice = tally.pairs & ~tally.triples;
        if (twice == tally.kinds && IsRunOfKinds(table, tally.kinds, cls, MinTractorLength(2))) return PLAY_PAIR_TRACTOR;
        // The card total pins every kind to three copies: two kinds must make exactly 6 cards.
        if (triples && tally.triples == tally.kinds && tally.cards == 3 * KindCount(tally.kinds) &&
            IsRunOfKinds(table, tally.kinds, cls, MinTractorLength(3)))
            return PLAY_TRIPLE_TRACTOR;
    }
    // Cards of several classes end here too, so PLAY_THROW alone does not prove a single class.
    // ClassifyLead checks that separately.
    return PLAY_THROW;
}

PlayType CTrickRules::GetPlayType(const CardId* ids, int n, int trumpSuit, int trumpRank) {
    return ClassifyPlay(ids, n, trumpSuit, trumpRank, true);
}

// Singles, groups and tractors pass unchanged. A throw needs the rule option and cards of one suit
// class, otherwise the lead is no play at all.
PlayType CTrickRules::ClassifyLead(const CardId* ids, int n, int trumpSuit, int trumpRank) {
    const PlayType type = GetPlayType(ids, n, trumpSuit, trumpRank);
    if (type != PLAY_THROW) return type;
    if (!HasRuleOption(OPT_ALLOW_THROW)) return PLAY_NONE;
    return CountSuitClasses(ids, n, trumpSuit, trumpRank) == 1 ? PLAY_THROW : PLAY_NONE;
}

// out is cleared before counts is read, so the two must be different objects. counts changes only
// when a tractor is found and take is set.
int CTrickRules::FindTractor(int minLength, int groupSize, CardCounts& counts, int cls, CardCounts& out, int take,
                             int* length, int trumpSuit, int trumpRank) {
    out.fill(0);
    // length carries the wanted length in and the found length out, so it is read before it is
    // zeroed. After a failed search it stays 0.
    const int wanted = length ? *length : 0;
    if (length) *length = 0;
    if (minLength <= 0 || groupSize <= 0) return 0;
    const TrumpTable& table = Table(trumpSuit, trumpRank);
    int groups = 0;
    KindSet run = HighestRun(table, KindsWithCopies(table, counts, table.ClassKinds(cls), groupSize), minLength, wanted,
                             &groups);
    if (!run) return 0;
    // Each pass handles the lowest place left in the run and then clears its bit.
    for (; run; run &= run - 1) {
        const size_t kind = static_cast<size_t>(table.KindAt(std::countr_zero(run)));
        out[kind] = groupSize;
        if (take) counts[kind] -= groupSize;
    }
    if (length) *length = groups;
    return 1;
}

// Works like FindTractor for a single group, with the same need for out and counts to be separate
// objects.
int CTrickRules::FindGroup(int groupSize, CardCounts& counts, int cls, CardCounts& out, int take, int trumpSuit,
                           int trumpRank) {
    out.fill(0);
    if (groupSize <= 0) return 0;
    const TrumpTable& table = Table(trumpSuit, trumpRank);
    const int best = HighestPlace(KindsWithCopies(table, counts, table.ClassKinds(cls), groupSize));
    if (best == kNoPlace) return 0;
    const size_t kind = static_cast<size_t>(table.KindAt(best));
    out[kind] = groupSize;
    if (take) counts[kind] -= groupSize;
    return 1;
}
