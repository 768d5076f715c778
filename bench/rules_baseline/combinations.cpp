// Breaking the cards of one suit class into tractors, groups and singles, and
// taking combinations out of such lists.
#include <algorithm>

#include "bench/rules_baseline/trick_rules.h"

namespace rules_baseline {

namespace {

// An entry in list k is made of k groups, so its card total divided by k is the group size: 4
// cards in list 2 are two pairs. List 0 holds singles and is answered first, which also avoids
// dividing by zero.
int GroupSizeOf(int list, const CardCounts& entry) {
    int total = 0;
    for (int32_t c : entry) total += c;
    return list == 0 ? 1 : total / list;
}

}  // namespace

void CTrickRules::FreeCombinations(CombinationLists& lists) {
    for (auto& list : lists) list.clear();
}

// Splits greedily: for each group size from deckCount_ down to 2, tractors first, then loose
// groups, and at the end singles. The list index is the number of groups in an entry, with 0 for
// singles. With two decks and a least tractor length of 2, a run of two pairs goes to list 2, a
// separate pair to list 1 and an odd card to list 0. Answers the number of cards placed.
int CTrickRules::SplitCombinations(const CardCounts& counts, int cls, CombinationLists& lists, int trumpSuit,
                                   int trumpRank) {
    FreeCombinations(lists);
    CardCounts work = ClassOnly(counts, cls, trumpSuit, trumpRank);
    CardCounts found{};
    for (int size = deckCount_; size >= 2; --size) {
        const int least = MinTractorLength(size);
        // least does not change inside the loop, so a value of 0 or below skips tractors of this
        // size, and otherwise the loop ends when FindTractor finds no more.
        while (least > 0) {
            int length = 0;
            if (!FindTractor(least, size, work, cls, found, 1, &length, trumpSuit, trumpRank)) break;
            if (length >= kCombinationLists) {
                // Longer than the lists go: keep its top part, the rest is found again.
                for (size_t k = 0; k < work.size(); ++k) work[k] += found[k];
                // The found cards are back in work by now, so the second search can take them
                // again. The cap keeps length a valid index into lists.
                length = kCombinationLists - 1;
                FindTractor(least, size, work, cls, found, 1, &length, trumpSuit, trumpRank);
            }
            lists[static_cast<size_t>(length)].push_back(found);
        }
        // The groups from the highest down, as FindGroup would take them one by one.
        int kinds[kCountSlotsMax];
        const int n = SortedKinds(work, kinds, trumpSuit, trumpRank);
        for (int i = n - 1; i >= 0; --i) {
            // A reference into work, so cards taken here are gone for the smaller sizes and the
            // singles. With three decks, a kind held twice is passed over at size 3 and taken as a
            // pair at size 2.
            int32_t& cards = work[static_cast<size_t>(kinds[i])];
            while (cards >= size) {
                CardCounts group{};
                group[static_cast<size_t>(kinds[i])] = size;
                lists[1].push_back(group);
                cards -= size;
            }
        }
    }
    int kinds[kCountSlotsMax];
    // Sorted afresh, because the passes above have changed work.
    const int n = SortedKinds(work, kinds, trumpSuit, trumpRank);
    for (int i = n - 1; i >= 0; --i) {
        CardCounts single{};
        single[static_cast<size_t>(kinds[i])] = 1;
        for (int c = 0; c < work[static_cast<size_t>(kinds[i])]; ++c) lists[0].push_back(single);
    }
    return SumLists(lists);
}

// The search runs upward from groups, so a longer run also answers for a shorter one. Singles are
// found with groups 0 and groupSize 1, the one case that starts at list 0.
int CTrickRules::HasCombination(const CombinationLists& lists, int groups, int groupSize) {
    for (int k = std::max(groups, groupSize > 1 ? 1 : 0); k < kCombinationLists; ++k)
        for (const CardCounts& entry : lists[static_cast<size_t>(k)])
            if (GroupSizeOf(k, entry) == groupSize) return 1;
    return 0;
}

bool CTrickRules::PickCombination(const CombinationLists& lists, int groups, int groupSize, int trumpSuit,
                                  int trumpRank, int* list, int* entry, CardCounts& out) {
    out.fill(0);
    if (groups <= 0 || groupSize <= 0) return false;
    // Going upward uses the shortest run that is long enough before a longer one is broken up. As
    // groups is at least 1 here, list 0 is not searched.
    for (int k = std::max(groups, groupSize > 1 ? 1 : 0); k < kCombinationLists; ++k) {
        const auto& entries = lists[static_cast<size_t>(k)];
        for (size_t e = 0; e < entries.size(); ++e) {
            if (GroupSizeOf(k, entries[e]) != groupSize) continue;
            // The lowest groups along the run, so that what is taken and what is left
            // are runs again.
            int kinds[kCountSlotsMax];
            const int n = SortedKinds(entries[e], kinds, trumpSuit, trumpRank);
            for (int i = 0; i < groups && i < n; ++i) out[static_cast<size_t>(kinds[i])] = groupSize;
            if (list) *list = k;
            if (entry) *entry = static_cast<int>(e);
            return true;
        }
    }
    return false;
}

// Takes the picked cards out of their entry and sorts what remains back into the lists. Asking for
// two pairs from a run of three gives out the lowest two, and the third pair returns as an entry
// of list 1. When nothing fits, the lists stay as they were and out is all zero.
int CTrickRules::TakeCombination(CombinationLists& lists, int groups, int groupSize, int cls, CardCounts& out,
                                 int trumpSuit, int trumpRank) {
    int list = -1;
    int entry = -1;
    if (!PickCombination(lists, groups, groupSize, trumpSuit, trumpRank, &list, &entry, out)) return 0;
    auto& entries = lists[static_cast<size_t>(list)];
    CardCounts rest = entries[static_cast<size_t>(entry)];
    for (size_t k = 0; k < rest.size(); ++k) rest[k] -= out[k];
    entries.erase(entries.begin() + entry);
    // A separate set is needed because SplitCombinations clears the lists it fills; splitting
    // straight into lists would lose the other entries.
    CombinationLists again;
    SplitCombinations(rest, cls, again, trumpSuit, trumpRank);
    for (size_t k = 0; k < again.size(); ++k)
        lists[k].insert(lists[k].end(), again[k].begin(), again[k].end());
    return 1;
}

int CTrickRules::CountListCards(const std::vector<CardCounts>& list) {
    int cards = 0;
    for (const CardCounts& entry : list) cards += TotalCount(entry);
    return cards;
}

int CTrickRules::SumLists(const CombinationLists& lists) {
    int cards = 0;
    for (const auto& list : lists) cards += CountListCards(list);
    return cards;
}

int CTrickRules::CountKindsWith(const CombinationLists& lists, int copies) {
    // Counts are summed over all entries first, since one kind may be spread over several: a pair
    // and a single of the same kind count as 3 copies, not as 2.
    CardCounts all{};
    for (const auto& list : lists)
        for (const CardCounts& entry : list)
            for (size_t k = 0; k < all.size(); ++k) all[k] += entry[k];
    int kinds = 0;
    for (int32_t c : all)
        if (c == copies && copies > 0) ++kinds;
    return kinds;
}

}  // namespace rules_baseline
