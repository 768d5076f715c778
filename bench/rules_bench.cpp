// The follow check and the follow proposal on dealt hands: what the client runs on
// every change of the selection and for the hint, and the table side for every play.
#include <benchmark/benchmark.h>

#include <vector>

#include "rules/card_lists.h"
#include "rules/random_source.h"
#include "rules/table_utils.h"
#include "rules/trump_rules.h"

namespace {

constexpr int kTwo = 1;

struct Scenario {
    int trumpSuit = 0;
    int leadClass = 0;
    int leadCount = 0;
    std::vector<CardId> hand;      // 33 slots
    std::vector<CardId> lead;      // 33 slots
    std::vector<CardId> proposal;  // 33 slots
};

enum LeadShape { kSingle, kPair, kTractor, kThrow };

// Dealt hands of 25 cards; the lead comes from another chair's hand: its highest
// combination of the shape asked for in a class it holds, or a throw of two.
std::vector<Scenario> MakeScenarios(CTrumpRules& rules, LeadShape shape) {
    CSeededRandom random(4242);
    std::vector<Scenario> scenarios;
    while (scenarios.size() < 256) {
        int deck[kDeckCards];
        RandomPermutation(deck, kDeckCards, random);
        Scenario s;
        s.trumpSuit = random.Below(4);
        s.hand.assign(deck, deck + 25);
        s.hand.resize(kHandSlots, kNoCard);
        CardCounts other{};
        rules.IdsToCounts(deck + 25, 25, other);
        const int cls = random.Below(2) ? s.trumpSuit : random.Below(4);
        CombinationLists lists;
        rules.SplitCombinations(other, cls, lists, s.trumpSuit, kTwo);
        CardCounts lead{};
        auto add = [&](const CardCounts& c) {
            for (size_t k = 0; k < lead.size(); ++k) lead[k] += c[k];
        };
        if (shape == kSingle && !lists[0].empty()) add(lists[0][0]);
        if (shape == kPair && !lists[1].empty()) add(lists[1][0]);
        if (shape == kTractor)
            for (int k = kCombinationLists - 1; k >= 2; --k)
                if (!lists[static_cast<size_t>(k)].empty()) {
                    add(lists[static_cast<size_t>(k)][0]);
                    break;
                }
        if (shape == kThrow && !lists[1].empty() && !lists[0].empty()) {
            add(lists[1][0]);
            add(lists[0][0]);
        }
        s.lead.assign(kHandSlots, kNoCard);
        int n = 0;
        for (int i = 25; i < 50; ++i) {
            const size_t kind = static_cast<size_t>(KindIndex(deck[i]));
            if (lead[kind] > 0) {
                --lead[kind];
                s.lead[static_cast<size_t>(n++)] = deck[i];
            }
        }
        if (n == 0) continue;
        s.leadCount = n;
        s.leadClass = cls;
        s.proposal.assign(kHandSlots, kNoCard);
        rules.SelectFollowCards(s.hand.data(), kHandSlots, s.proposal.data(), cls, n, s.lead.data(), s.trumpSuit, kTwo);
        scenarios.push_back(std::move(s));
    }
    return scenarios;
}

void BM_SelectFollowCards(benchmark::State& state) {
    CTrumpRules rules(kGameTableParams);
    const std::vector<Scenario> scenarios = MakeScenarios(rules, static_cast<LeadShape>(state.range(0)));
    std::vector<CardId> out(kHandSlots);
    size_t i = 0;
    for (auto _ : state) {
        const Scenario& s = scenarios[i++ % scenarios.size()];
        rules.SelectFollowCards(s.hand.data(), kHandSlots, out.data(), s.leadClass, s.leadCount, s.lead.data(),
                                s.trumpSuit, kTwo);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SelectFollowCards)->ArgName("lead")->Arg(kSingle)->Arg(kPair)->Arg(kTractor)->Arg(kThrow);

void BM_CheckFollow(benchmark::State& state) {
    CTrumpRules rules(kGameTableParams);
    const std::vector<Scenario> scenarios = MakeScenarios(rules, static_cast<LeadShape>(state.range(0)));
    size_t i = 0;
    int legal = 0;
    for (auto _ : state) {
        const Scenario& s = scenarios[i++ % scenarios.size()];
        legal += rules.CheckFollow(s.hand.data(), kHandSlots, s.proposal.data(), s.leadCount, s.leadClass,
                                   s.leadCount, s.lead.data(), s.trumpSuit, kTwo);
    }
    benchmark::DoNotOptimize(legal);
    if (legal != static_cast<int>(state.iterations())) state.SkipWithError("a proposal was refused");
}
BENCHMARK(BM_CheckFollow)->ArgName("lead")->Arg(kSingle)->Arg(kPair)->Arg(kTractor)->Arg(kThrow);

}  // namespace
