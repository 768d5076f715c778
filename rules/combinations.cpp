// Breaking the cards of one suit class into tractors, groups and singles, and
// taking combinations out of such lists.
#include <algorithm>
#include <bit>

#include "rules/pair_runs.h"
#include "rules/trick_rules.h"

// Nothing is stored when this answers false, which also happens for a list number outside 0 to 15.
// New entries go to the end, and Find relies on that to number the entries of a list in the order
// they were appended.
bool CombinationLists::Append(int list, uint64_t kinds, int groupSize) {
    if (size_ >= kCapacity || list < 0 || list >= kCombinationLists) return false;
    items_[size_++] = Item{static_cast<uint8_t>(list), static_cast<uint8_t>(groupSize), kinds};
    return true;
}

int CombinationLists::Count(int list) const {
    int count = 0;
    for (int i = 0; i < size_; ++i) count += items_[i].list == list;
    return count;
}

// The index counts down only on entries of the wanted list, because the list test comes first.
// With lists 0, 1, 1 stored, Find(1, 1) passes position 1 and answers 2.
int CombinationLists::Find(int list, int index) const {
    for (int i = 0; i < size_; ++i)
        if (items_[i].list == list && index-- == 0) return i;
    return -1;
}

CardCounts CombinationLists::Entry(int list, int index) const {
    CardCounts cards{};
    const int position = Find(list, index);
    if (position < 0) return cards;
    for (uint64_t kinds = items_[position].kinds; kinds; kinds &= kinds - 1)
        cards[static_cast<size_t>(std::countr_zero(kinds))] = items_[position].groupSize;
    return cards;
}

// Moving the later entries down keeps their order but lowers their positions by one, so positions
// found earlier past this one no longer hold. The position must be that of an existing entry.
void CombinationLists::Remove(int position) {
    std::copy(items_ + position + 1, items_ + size_, items_ + position);
    --size_;
}

namespace {

// Runs are found as places, while the lists store kind indexes, so every run is translated before
// it is appended.
uint64_t KindBitsOf(const TrumpTable& table, KindSet places) {
    uint64_t kinds = 0;
    for (; places; places &= places - 1) kinds |= uint64_t{1} << table.KindAt(std::countr_zero(places));
    return kinds;
}

}  // namespace

void CTrickRules::FreeCombinations(CombinationLists& lists) { lists.Clear(); }

// Works greedily from the largest group size down: at each size first tractors, then loose groups,
// and whatever is left becomes singles. Answers the number of cards listed, which falls short of
// the cards given if the lists fill up and the split stops early.
int CTrickRules::SplitCombinations(const CardCounts& counts, int cls, CombinationLists& lists, int trumpSuit,
                                   int trumpRank) {
    lists.Clear();
    const TrumpTable& table = Table(trumpSuit, trumpRank);
    // Cards left of each kind of the class, by place.
    int left[kCountSlotsMax] = {};
    const KindSet classKinds = table.ClassKinds(cls);
    for (KindSet rest = classKinds; rest; rest &= rest - 1) {
        const int place = std::countr_zero(rest);
        left[place] = std::max(counts[static_cast<size_t>(table.KindAt(place))], 0);
    }
    auto holding = [&](int copies) {
        KindSet kinds = 0;
        for (KindSet rest = classKinds; rest; rest &= rest - 1)
            if (left[std::countr_zero(rest)] >= copies) kinds |= PlaceBit(std::countr_zero(rest));
        return kinds;
    };
    for (int size = deckCount_; size >= 2; --size) {
        const int least = MinTractorLength(size);
        // The kinds are gathered again on every pass, since a kind with enough copies left can
        // join a second tractor of the same size. Each pass uses up cards, so the loop ends; a
        // least of 0 skips tractors altogether.
        for (int length = 0; least > 0;) {
            KindSet run = HighestRun(table, holding(size), least, 0, &length);
            if (!run) break;
            // Longer than the lists go: its top part, the rest is found again.
            if (length >= kCombinationLists) run = HighestRun(table, holding(size), least, kCombinationLists - 1, &length);
            if (!lists.Append(length, KindBitsOf(table, run), size)) return SumLists(lists);
            for (KindSet r = run; r; r &= r - 1) left[std::countr_zero(r)] -= size;
        }
        // The groups from the highest down, as FindGroup would take them one by one.
        for (KindSet kinds = holding(size); kinds; kinds &= ~PlaceBit(HighestPlace(kinds))) {
            const int place = HighestPlace(kinds);
            // One kind can give several groups: 5 copies at size 2 become two pairs and leave one
            // card for the singles.
            for (; left[place] >= size; left[place] -= size)
                if (!lists.Append(1, uint64_t{1} << table.KindAt(place), size)) return SumLists(lists);
        }
    }
    for (KindSet kinds = holding(1); kinds; kinds &= ~PlaceBit(HighestPlace(kinds))) {
        const int place = HighestPlace(kinds);
        for (; left[place] > 0; --left[place])
            if (!lists.Append(0, uint64_t{1} << table.KindAt(place), 1)) return SumLists(lists);
    }
    return SumLists(lists);
}

int CTrickRules::HasCombination(const CombinationLists& lists, int groups, int groupSize) {
    return PickCombination(lists, groups, groupSize, nullptr, nullptr) >= 0 ? 1 : 0;
}

// Searches from the list of exactly the asked length upwards, so the shortest tractor that
// suffices is broken first: for 2 pairs, a tractor of 2 is preferred to one of 3. The group size
// must match exactly. When nothing fits, the answer is -1 and out is left untouched.
int CTrickRules::PickCombination(const CombinationLists& lists, int groups, int groupSize, const TrumpTable* table,
                                 CardCounts* out) {
    if (groups <= 0 || groupSize <= 0) return -1;
    for (int k = std::max(groups, groupSize > 1 ? 1 : 0); k < kCombinationLists; ++k) {
        for (int index = 0, position; (position = lists.Find(k, index)) >= 0; ++index) {
            if (lists.GroupSize(position) != groupSize) continue;
            if (out && table) {
                // The lowest groups along the run, so that what is taken and what is left
                // are runs again.
                const TrumpTable& t = *table;
                KindSet places = 0;
                for (uint64_t kinds = lists.Kinds(position); kinds; kinds &= kinds - 1)
                    places |= PlaceBit(t.PlaceOfKind(std::countr_zero(kinds)));
                out->fill(0);
                for (int g = 0; g < groups && places; ++g, places &= places - 1)
                    (*out)[static_cast<size_t>(t.KindAt(std::countr_zero(places)))] = groupSize;
            }
            return position;
        }
    }
    return -1;
}

// Cards of the chosen entry that were not asked for go back into the lists. Taking 2 groups from a
// tractor of 3 pairs puts the lower two in out, and the top pair returns as an entry of list 1.
// Without a match, out is all zero and the lists stay as they were.
int CTrickRules::TakeCombination(CombinationLists& lists, int groups, int groupSize, int cls, CardCounts& out,
                                 int trumpSuit, int trumpRank) {
    out.fill(0);
    const int position = PickCombination(lists, groups, groupSize, &Table(trumpSuit, trumpRank), &out);
    if (position < 0) return 0;
    CardCounts rest{};
    for (uint64_t kinds = lists.Kinds(position); kinds; kinds &= kinds - 1) {
        const size_t kind = static_cast<size_t>(std::countr_zero(kinds));
        rest[kind] = groupSize - out[kind];
    }
    lists.Remove(position);
    CombinationLists again;
    // The split clears its target, so it needs a list of its own; splitting straight into lists
    // would lose the other entries.
    SplitCombinations(rest, cls, again, trumpSuit, trumpRank);
    for (int i = 0; i < again.Size(); ++i) lists.Append(again.List(i), again.Kinds(i), again.GroupSize(i));
    return 1;
}

// An entry holds its kinds times its group size: a tractor of 3 pairs counts 3 * 2 = 6 cards.
int CTrickRules::CountListCards(const CombinationLists& lists, int list) {
    int cards = 0;
    for (int i = 0; i < lists.Size(); ++i)
        if (lists.List(i) == list) cards += BitCount(lists.Kinds(i)) * lists.GroupSize(i);
    return cards;
}

int CTrickRules::SumLists(const CombinationLists& lists) {
    int cards = 0;
    for (int list = 0; list < kCombinationLists; ++list) cards += CountListCards(lists, list);
    return cards;
}

// Copies are added up over all entries first, since a kind may be spread over several: a triple
// and a pair of it count as 5 copies, not as 3 or 2. Asking for 0 copies answers 0.
int CTrickRules::CountKindsWith(const CombinationLists& lists, int copies) {
    int all[kCountSlotsMax] = {};
    for (int i = 0; i < lists.Size(); ++i)
        for (uint64_t kinds = lists.Kinds(i); kinds; kinds &= kinds - 1) all[std::countr_zero(kinds)] += lists.GroupSize(i);
    int kinds = 0;
    for (int c : all)
        if (c == copies && copies > 0) ++kinds;
    return kinds;
}
