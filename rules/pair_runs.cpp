#include "rules/pair_runs.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

KindSet PlacesBelow(int place) { return PlaceBit(place) - 1; }

// The longest run with each kind on top, and the step below it on that run.
struct RunTable {
    int8_t length[kCountSlotsMax];
    int8_t next[kCountSlotsMax];
};

int FillRuns(const TrumpTable& table, KindSet pairs, RunTable& runs) {
    int longest = 0;
    for (KindSet rest = pairs; rest; rest &= rest - 1) {
        const int place = std::countr_zero(rest);
        int length = 1;
        int next = kNoPlace;
        // From the highest step down, so that of equal runs the higher step is kept.
        for (KindSet steps = table.below[place] & pairs & PlacesBelow(place); steps;) {
            const int step = HighestPlace(steps);
            steps &= ~PlaceBit(step);
            if (runs.length[step] + 1 > length) {
                length = runs.length[step] + 1;
                next = step;
            }
        }
        runs.length[place] = static_cast<int8_t>(length);
        runs.next[place] = static_cast<int8_t>(next);
        longest = std::max(longest, length);
    }
    return longest;
}

// The lowest groups of a run are a run again, since each step is above the last.
KindSet LowestGroups(KindSet run, int groups) {
    KindSet out = 0;
    for (int g = 0; g < groups && run; ++g) {
        const KindSet low = run & (~run + 1);
        out |= low;
        run &= ~low;
    }
    return out;
}

uint64_t PackedLength(int length, int position) {
    return position < kMaxShapeParts ? uint64_t(length) << (60 - 4 * position) : 0;
}

class AnswerSearch {
public:
    AnswerSearch(const TrumpTable& table, const LeadShape& shape, KindSet start)
        : table_(table), shape_(shape), startPairs_(KindCount(start)) {
        int first = 0;
        for (int p = 0; p < shape.parts; ++p) {
            partStart_[p] = first;
            first += shape.groups[p];
        }
    }

    uint64_t Value(KindSet pairs) {
        const Node node = Expand(pairs);
        if (node.done) return 0;
        if (node.pairsOnly) return Ones(node.ones);
        if (const uint64_t* known = Recall(pairs)) return *known;
        const uint64_t bound = BoundAfter(node);
        uint64_t best = 0;
        ForEachRun(pairs, node.take, [&](KindSet run) {
            best = std::max(best, Value(pairs & ~run));
            return best == bound;
        });
        const uint64_t value = PackedLength(node.take, 0) | best >> 4;
        Remember(pairs, value);
        return value;
    }

    KindSet Best(KindSet pairs) {
        KindSet chosen = 0;
        for (;;) {
            const Node node = Expand(pairs);
            if (node.done) return chosen;
            if (node.pairsOnly) {
                for (int i = 0; i < node.ones; ++i) {
                    const KindSet pair = SplitChoice(pairs, 1);
                    chosen |= pair;
                    pairs &= ~pair;
                }
                return chosen;
            }
            const uint64_t target = Value(pairs);
            auto fits = [&](KindSet run) { return (PackedLength(node.take, 0) | Value(pairs & ~run) >> 4) == target; };
            KindSet take = SplitChoice(pairs, node.take);
            if (!take || !fits(take)) {
                take = 0;
                ForEachRun(pairs, node.take, [&](KindSet run) {
                    if (fits(run)) take = run;
                    return take != 0;
                });
            }
            chosen |= take;
            pairs &= ~take;
        }
    }

private:
    struct Node {
        bool done = false;
        bool pairsOnly = false;  // every take from here on is one pair
        int ones = 0;
        int take = 0;            // pairs of the next take
        int part = 0;
        int need = 0;            // pairs the part still needs
    };

    Node Expand(KindSet pairs) const {
        Node node;
        const int taken = startPairs_ - KindCount(pairs);
        if (!pairs || taken >= shape_.pairs) {
            node.done = true;
            return node;
        }
        while (node.part + 1 < shape_.parts && partStart_[node.part + 1] <= taken) ++node.part;
        node.need = shape_.groups[node.part] - (taken - partStart_[node.part]);
        const bool laterPairsOnly = node.part + 1 >= shape_.parts || shape_.groups[node.part + 1] <= 1;
        int longest = 1;
        if (!(node.need <= 1 && laterPairsOnly)) {
            RunTable runs;
            longest = FillRuns(table_, pairs, runs);
        }
        if (longest < shape_.leastTractor) {
            node.pairsOnly = true;
            node.ones = std::min(KindCount(pairs), shape_.pairs - taken);
            return node;
        }
        node.take = std::min(node.need, longest);
        if (node.take < shape_.leastTractor) node.take = 1;
        return node;
    }

    // The best any answer could do after this take: every part answered at once.
    uint64_t BoundAfter(const Node& node) const {
        uint64_t bound = 0;
        int position = 0;
        if (node.need > node.take) bound |= PackedLength(node.need - node.take, position++);
        for (int p = node.part + 1; p < shape_.parts; ++p) bound |= PackedLength(shape_.groups[p], position++);
        return bound;
    }

    static uint64_t Ones(int count) {
        uint64_t value = 0;
        for (int i = 0; i < count; ++i) value |= PackedLength(1, i);
        return value;
    }

    // The take the lead split of the pairs would make: the lowest groups of the first
    // of the shortest parts that are long enough.
    KindSet SplitChoice(KindSet pairs, int groups) const {
        KindSet runs[kCountSlotsMax];
        const int n = SplitPairs(table_, pairs, shape_.leastTractor, runs, kCountSlotsMax);
        int best = -1;
        for (int i = 0; i < n; ++i) {
            const int length = KindCount(runs[i]);
            if (length >= groups && (best < 0 || length < KindCount(runs[best]))) best = i;
        }
        return best < 0 ? 0 : LowestGroups(runs[best], groups);
    }

    // Every run of exactly groups pairs, from the lowest top up, until visit answers true.
    template <typename Visit>
    void ForEachRun(KindSet pairs, int groups, Visit&& visit) const {
        for (KindSet tops = pairs; tops; tops &= tops - 1)
            if (Walk(pairs, std::countr_zero(tops), groups, 0, visit)) return;
    }

    template <typename Visit>
    bool Walk(KindSet pairs, int place, int groups, KindSet run, Visit& visit) const {
        run |= PlaceBit(place);
        if (groups == 1) return visit(run);
        for (KindSet steps = table_.below[place] & pairs & PlacesBelow(place); steps; steps &= steps - 1)
            if (Walk(pairs, std::countr_zero(steps), groups - 1, run, visit)) return true;
        return false;
    }

    // The answers worked out so far, by the pairs they start from; once full, further
    // answers are worked out again when asked for again. Most searches stop after a
    // few, so nothing is cleared up front.
    static constexpr int kMemo = 32;

    const uint64_t* Recall(KindSet pairs) const {
        for (int i = 0; i < remembered_; ++i)
            if (memoKeys_[i] == pairs) return &memoValues_[i];
        return nullptr;
    }

    void Remember(KindSet pairs, uint64_t value) {
        if (remembered_ == kMemo) return;
        memoKeys_[remembered_] = pairs;
        memoValues_[remembered_++] = value;
    }

    const TrumpTable& table_;
    const LeadShape& shape_;
    const int startPairs_;
    int partStart_[kMaxShapeParts];
    int remembered_ = 0;
    KindSet memoKeys_[kMemo];
    uint64_t memoValues_[kMemo];
};

}  // namespace

KindSet HighestRun(const TrumpTable& table, KindSet pairs, int minLength, int wanted, int* length) {
    if (length) *length = 0;
    if (minLength <= 0 || KindCount(pairs) < minLength) return 0;
    RunTable runs;
    FillRuns(table, pairs, runs);
    for (KindSet tops = pairs; tops;) {
        const int top = HighestPlace(tops);
        tops &= ~PlaceBit(top);
        if (runs.length[top] < minLength) continue;
        if (wanted > 0 && runs.length[top] < wanted) return 0;
        const int groups = wanted > 0 ? wanted : runs.length[top];
        KindSet run = 0;
        for (int g = 0, place = top; g < groups; ++g, place = runs.next[place]) run |= PlaceBit(place);
        if (length) *length = groups;
        return run;
    }
    return 0;
}

int SplitPairs(const TrumpTable& table, KindSet pairs, int leastTractor, KindSet* runs, int capacity) {
    constexpr int kLongestPart = 15;
    int n = 0;
    while (leastTractor > 0 && n < capacity) {
        int length = 0;
        KindSet run = HighestRun(table, pairs, leastTractor, 0, &length);
        if (!run) break;
        // Longer than a part goes: its top part, the rest is found again.
        if (length > kLongestPart) run = HighestRun(table, pairs, leastTractor, kLongestPart, &length);
        runs[n++] = run;
        pairs &= ~run;
    }
    for (; pairs && n < capacity; ++n) {
        runs[n] = PlaceBit(HighestPlace(pairs));
        pairs &= ~runs[n];
    }
    return n;
}

LeadShape ShapeOfLead(const TrumpTable& table, KindSet leadPairs, int leastTractor) {
    LeadShape shape;
    // Without tractors every run is pairs; a tractor has two groups at least.
    shape.leastTractor = leastTractor > 0 ? std::max(leastTractor, 2) : kMaxShapeParts + 1;
    KindSet runs[kCountSlotsMax];
    const int n = SplitPairs(table, leadPairs, leastTractor, runs, kCountSlotsMax);
    for (int i = 0; i < n && shape.pairs < kMaxShapeParts; ++i) {
        const int groups = std::min(KindCount(runs[i]), kMaxShapeParts - shape.pairs);
        shape.groups[shape.parts++] = static_cast<uint8_t>(groups);
        shape.pairs += groups;
    }
    // Longest first; parts of one length keep the order they were found in.
    for (int i = 1; i < shape.parts; ++i)
        for (int j = i; j > 0 && shape.groups[j - 1] < shape.groups[j]; --j) std::swap(shape.groups[j - 1], shape.groups[j]);
    return shape;
}

uint64_t AnswerValue(const TrumpTable& table, const LeadShape& shape, KindSet pairs) {
    return AnswerSearch(table, shape, pairs).Value(pairs);
}

KindSet BestAnswer(const TrumpTable& table, const LeadShape& shape, KindSet pairs) {
    return AnswerSearch(table, shape, pairs).Best(pairs);
}
