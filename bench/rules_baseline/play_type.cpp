// What a set of cards is as a play: groups, tractors and throws, and the searches
// that find the highest tractor or group of a suit class.
#include <algorithm>

#include "bench/rules_baseline/card_lists.h"
#include "bench/rules_baseline/trick_rules.h"

namespace rules_baseline {

PlayType CTrickRules::TractorTypeOf(int groupSize) {
    return groupSize == 2 ? PLAY_PAIR_TRACTOR : groupSize == 3 ? PLAY_TRIPLE_TRACTOR : PLAY_NONE;
}

PlayType CTrickRules::GroupTypeOf(int groupSize) {
    return groupSize == 2 ? PLAY_PAIR : groupSize == 3 ? PLAY_TRIPLE : PLAY_NONE;
}

int CTrickRules::IsGroupOfSize(const CardCounts& counts, int size) {
    if (size <= 0 || TotalCount(counts) != size) return 0;
    for (int kind = 1; kind < countSlots_; ++kind)
        if (counts[static_cast<size_t>(kind)] == size) return 1;
    return 0;
}

int CTrickRules::IsTractor(const CardCounts& counts, int minLength, int groupSize, int trumpSuit, int trumpRank) {
    if (minLength <= 0 || groupSize <= 0) return 0;
    const int cls = GetCountsSuitClass(counts, trumpSuit, trumpRank);
    if (cls < 0) return 0;
    CardCounts cards = counts;
    int least = minLength;
    if (HasRuleOption(OPT_TRACTOR_ACE_TWO) && cls < 4) {
        const int twos = KindOf(cls, lowestLevel_);
        const int aces = KindOf(cls, highestLevel_);
        const bool levelFree = (lowestLevel_ != trumpRank && highestLevel_ != trumpRank) || HasRuleOption(OPT_0x800);
        if (IsCardKind(twos) && IsCardKind(aces) && cards[static_cast<size_t>(twos)] == groupSize &&
            cards[static_cast<size_t>(aces)] == groupSize && levelFree) {
            cards[static_cast<size_t>(aces)] = 0;
            --least;
        }
    }
    const int total = TotalCount(cards);
    if (total < least * groupSize || total % groupSize != 0) return 0;
    int kinds[kCountSlotsMax];
    const int n = SortedKinds(cards, kinds, trumpSuit, trumpRank);
    if (n < least || n * groupSize != total) return 0;
    for (int i = 0; i < n; ++i)
        if (cards[static_cast<size_t>(kinds[i])] != groupSize) return 0;
    for (int i = 0; i + 1 < n; ++i)
        if (!AreAdjacent(kinds[i], kinds[i + 1], 1, trumpSuit, trumpRank)) return 0;
    return 1;
}

bool CTrickRules::CountPlayCards(const CardId* ids, int n, CardCounts& counts, int& cards) {
    counts = CardCounts{};
    cards = 0;
    if (!ids || !IdListIsUnique(ids, n)) return false;
    cards = CountListIds(ids, n);
    if (IdsToCounts(ids, n, counts) != cards) return false;
    for (int i = 0; i < n; ++i)
        if (ids[i] >= 0 && GetCardSuit(ids[i]) < 0) return false;
    return true;
}

PlayType CTrickRules::GetPlayType(const CardId* ids, int n, int trumpSuit, int trumpRank) {
    // Only real cards, each once, make a play.
    CardCounts counts;
    int cards;
    if (!CountPlayCards(ids, n, counts, cards) || cards == 0) return PLAY_NONE;
    if (cards == 1) return PLAY_SINGLE;
    if (IsGroupOfSize(counts, 2)) return PLAY_PAIR;
    if (IsGroupOfSize(counts, 3)) return PLAY_TRIPLE;
    if (IsTractor(counts, MinTractorLength(2), 2, trumpSuit, trumpRank)) return PLAY_PAIR_TRACTOR;
    if (IsTractor(counts, MinTractorLength(3), 3, trumpSuit, trumpRank)) return PLAY_TRIPLE_TRACTOR;
    return PLAY_THROW;
}

PlayType CTrickRules::ClassifyLead(const CardId* ids, int n, int trumpSuit, int trumpRank) {
    const PlayType type = GetPlayType(ids, n, trumpSuit, trumpRank);
    if (type != PLAY_THROW) return type;
    if (!HasRuleOption(OPT_ALLOW_THROW)) return PLAY_NONE;
    return CountSuitClasses(ids, n, trumpSuit, trumpRank) == 1 ? PLAY_THROW : PLAY_NONE;
}

int CTrickRules::FindTractor(int minLength, int groupSize, CardCounts& counts, int cls, CardCounts& out, int take,
                             int* length, int trumpSuit, int trumpRank) {
    out.fill(0);
    const int wanted = length ? *length : 0;
    if (length) *length = 0;
    if (minLength <= 0 || groupSize <= 0) return 0;

    int kinds[kCountSlotsMax];
    int n = 0;
    for (int kind = 1; kind < countSlots_; ++kind)
        if (counts[static_cast<size_t>(kind)] >= groupSize && GetKindSuitClass(kind, trumpSuit, trumpRank) == cls)
            kinds[n++] = kind;
    if (n < minLength) return 0;
    std::sort(kinds, kinds + n, [&](int a, int b) { return KindBelow(a, b, trumpSuit, trumpRank); });

    // The steps of a run, found along the ladder rather than by neighbours in the
    // sorted list: several off-suit cards can rank equal, and a run goes through one
    // of them.
    bool below[kCountSlotsMax][kCountSlotsMax] = {};  // below[j][i]: kind j steps up to kind i
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < i; ++j) below[j][i] = AreAdjacent(kinds[j], kinds[i], 1, trumpSuit, trumpRank) != 0;

    // run[i]: groups of the longest run with kind i on top; next[i]: the step below.
    int run[kCountSlotsMax];
    int next[kCountSlotsMax];
    for (int i = 0; i < n; ++i) {
        run[i] = 1;
        next[i] = -1;
        for (int j = i - 1; j >= 0; --j) {  // from the highest, so ties keep the higher step
            if (below[j][i] && run[j] + 1 > run[i]) {
                run[i] = run[j] + 1;
                next[i] = j;
            }
        }
    }
    // The highest top whose run is long enough; runs on higher tops that are too short
    // are passed over.
    for (int top = n - 1; top >= 0; --top) {
        if (run[top] < minLength) continue;
        if (wanted > 0 && run[top] < wanted) return 0;
        const int groups = wanted > 0 ? wanted : run[top];
        int k = top;
        for (int g = 0; g < groups; ++g) {
            out[static_cast<size_t>(kinds[k])] = groupSize;
            k = next[k];
        }
        if (length) *length = groups;
        if (take)
            for (int kind = 1; kind < countSlots_; ++kind) counts[static_cast<size_t>(kind)] -= out[static_cast<size_t>(kind)];
        return 1;
    }
    return 0;
}

int CTrickRules::FindGroup(int groupSize, CardCounts& counts, int cls, CardCounts& out, int take, int trumpSuit,
                           int trumpRank) {
    out.fill(0);
    if (groupSize <= 0) return 0;
    int best = -1;
    for (int kind = 1; kind < countSlots_; ++kind) {
        if (counts[static_cast<size_t>(kind)] < groupSize || GetKindSuitClass(kind, trumpSuit, trumpRank) != cls)
            continue;
        if (best < 0 || KindBelow(best, kind, trumpSuit, trumpRank)) best = kind;
    }
    if (best < 0) return 0;
    out[static_cast<size_t>(best)] = groupSize;
    if (take) counts[static_cast<size_t>(best)] -= groupSize;
    return 1;
}

}  // namespace rules_baseline
