// The rules engine on the recorded workload (rules_workload.h): (a) replays of whole hands, timing only the
// table's calls per play; (b) the follow check on recorded follows, over all their
// candidates, the legal ones only and those of multi-card leads only; and the follow
// proposal. Heap allocations are counted around the replayed calls, and for the
// checks and proposals in one untimed pass over all of them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/replay_table.h"
#include "bench/rules_workload.h"

namespace rules_bench {
namespace {

// The trump rank for the checks and proposals. The follow cases supply only the trump suit, so the
// recorded answers hold only if they were made with this same rank.
constexpr int kTwo = 1;

// One iteration is one whole hand, and the hands are taken in rotation on a single table. Wrong
// answers are only counted in the loop and reported after it, so that a replay that drifts from
// the recording does not pass as a valid timing.
void BM_Replay(benchmark::State& state) {
    const Workload& workload = TheWorkload();
    CReplayTable table;
    size_t next = 0;
    int64_t plays = 0;
    uint64_t allocations = 0;
    int wrong = 0;
    for (auto _ : state) {
        const RecordedHand& hand = workload.hands[next++ % workload.hands.size()];
        // Setting up the hand stays outside both the clock and the allocation count.
        table.StartHand(hand.seed, hand.trumpSuit);
        const uint64_t allocatedBefore = HeapAllocations();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < hand.calls; ++i) {
            // A hand owns a run of consecutive calls from firstCall, and each call owns a run of
            // ids from its own first.
            const RecordedCall& call = workload.calls[static_cast<size_t>(hand.firstCall + i)];
            const int result =
                table.rules.PlayCards(call.chair, &workload.ids[static_cast<size_t>(call.first)], call.count).result;
            wrong += result != call.result;
        }
        // The clock stops before the allocation counter is read again, so that reading is not
        // timed.
        const auto end = std::chrono::steady_clock::now();
        allocations += HeapAllocations() - allocatedBefore;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        plays += hand.calls;
    }
    if (wrong) state.SkipWithError("a replayed play got another answer than when it was recorded");
    state.counters["replays/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["plays/s"] = benchmark::Counter(static_cast<double>(plays), benchmark::Counter::kIsRate);
    state.counters["allocs/play"] = static_cast<double>(allocations) / static_cast<double>(plays ? plays : 1);
}
// Manual time makes the benchmark use the value given to SetIterationTime, which leaves StartHand
// out of the result.
BENCHMARK(BM_Replay)->UseManualTime()->Unit(benchmark::kMicrosecond);

enum FollowSet { kAllCandidates, kLegalOnly, kMultiCardLeads };

// Lists pairs of a follow and a candidate index. The pointers stay valid because the workload is a
// static that is not changed after it is built. Two follows with lead counts 1 and 2 give 6 checks
// for kAllCandidates, 2 for kLegalOnly and 3 for kMultiCardLeads.
std::vector<std::pair<const FollowCase*, int>> ChecksOf(FollowSet set) {
    std::vector<std::pair<const FollowCase*, int>> checks;
    for (const FollowCase& f : TheWorkload().follows)
        for (int c = 0; c < 3; ++c) {
            // Candidate 0 is the engine's own proposal, and recording aborts unless it is legal.
            // The other two may be legal or not.
            if (set == kLegalOnly && c != 0) continue;
            if (set == kMultiCardLeads && f.leadCount < 2) continue;
            checks.emplace_back(&f, c);
        }
    return checks;
}

void BM_FollowCheck(benchmark::State& state) {
    const auto checks = ChecksOf(static_cast<FollowSet>(state.range(0)));
    CTrumpRules rules(kGameTableParams);
    // True when the engine's answer differs from the recorded one, so adding the results counts
    // mismatches. The lead count is passed twice, as the candidate's number of cards and as the
    // lead's.
    auto wrongAnswer = [&](size_t i) {
        const auto& [f, c] = checks[i];
        return rules.CheckFollow(f->hand, kHandSlots, f->candidates[c], f->leadCount, f->leadClass, f->leadCount,
                                 f->lead, f->trumpSuit, kTwo) != f->legal[c];
    };
    // One untimed pass over every check counts what the engine allocates.
    int wrong = 0;
    const uint64_t allocatedBefore = HeapAllocations();
    // The list of checks was built before the counter was read, so its own allocations are not
    // included.
    for (size_t i = 0; i < checks.size(); ++i) wrong += wrongAnswer(i);
    const uint64_t allocations = HeapAllocations() - allocatedBefore;
    size_t i = 0;
    for (auto _ : state) {
        wrong += wrongAnswer(i);
        // Wraps by comparison, which spares the timed loop a division.
        if (++i == checks.size()) i = 0;
    }
    state.counters["checks/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs/check"] = static_cast<double>(allocations) / static_cast<double>(checks.size());
    if (wrong) state.SkipWithError("a check gave another answer than when it was recorded");
}
BENCHMARK(BM_FollowCheck)->ArgName("set")->Arg(kAllCandidates)->Arg(kLegalOnly)->Arg(kMultiCardLeads);

void BM_FollowProposal(benchmark::State& state) {
    const std::vector<FollowCase>& follows = TheWorkload().follows;
    CTrumpRules rules(kGameTableParams);
    CardId out[kHandSlots];
    auto propose = [&](const FollowCase& f) {
        rules.SelectFollowCards(f.hand, kHandSlots, out, f.leadClass, f.leadCount, f.lead, f.trumpSuit, kTwo);
        // Keeps the compiler from dropping the proposal, as nothing else reads out.
        benchmark::DoNotOptimize(out);
    };
    const uint64_t allocatedBefore = HeapAllocations();
    // Covers each follow once, so the allocation average does not depend on how many iterations
    // the timed loop runs.
    for (const FollowCase& f : follows) propose(f);
    const uint64_t allocations = HeapAllocations() - allocatedBefore;
    size_t i = 0;
    for (auto _ : state) {
        propose(follows[i]);
        if (++i == follows.size()) i = 0;
    }
    state.counters["proposals/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs/proposal"] = static_cast<double>(allocations) / static_cast<double>(follows.size());
}
BENCHMARK(BM_FollowProposal);

}  // namespace
}  // namespace rules_bench
