// Whole hands of the game per second: deal, bids, call, bury and every trick to the
// filled result, with the automatic play everywhere or random legal plays.
#include <benchmark/benchmark.h>

#include "bench/bench_players.h"
#include "rules/tick_source.h"
#include "tools/table_driver/hand_runner.h"

namespace {

void BM_WholeHands(benchmark::State& state) {
    CSeededRandom random(99);
    CManualTicks ticks(1000);
    CTrumpRules rules(kGameTableParams);
    rules.SetRandomSource(&random);
    rules.SetTickSource(&ticks);
    rules_bench::SeatBenchPlayers(rules);
    table_driver::CHandRunner runner(rules, random);
    runner.randomPlays = state.range(0) != 0;
    for (auto _ : state) {
        HandResultRecord result{};
        if (!runner.PlayHand(result)) {
            state.SkipWithError(runner.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(result);
        runner.Continue(result);
    }
    state.counters["hands/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeHands)->ArgName("random")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
