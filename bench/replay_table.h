#pragma once
// A table that starts a recorded hand: the deal of a seed, a bid of 40 by the opening
// chair, that chair's call of the hand's trump suit and its bury of the bottom it took up.
#include <optional>

#include "bench/bench_players.h"
#include "rules/tick_source.h"
#include "rules/trump_rules.h"

namespace rules_bench {

class CReplayTable {
public:
    CReplayTable() : rules(kGameTableParams) {
        rules.SetTickSource(&ticks_);
        SeatBenchPlayers(rules);
        // The first hand of a table draws its banker; every recorded hand comes after it.
        StartHand(1, 3);
    }

    void StartHand(uint32_t seed, int trumpSuit) {
        random_.emplace(seed);
        rules.SetRandomSource(&*random_);
        rules.Reset(0);
        int bad = -1;
        rules.StartGame(&bad, OpenStartSettings());
        BidRecord bid{};
        bid.head.chair = rules.GetCurrentChair();
        bid.bid = 40;
        int finished = 0;
        rules.Bid(bid, &finished);
        rules.EndBidding();
        CallTrumpRequest call{};
        call.head.chair = rules.GetBanker();
        call.cardId = rules.MakeCardId(trumpSuit, 1);
        call.suit = trumpSuit;
        call.rank = 1;
        call.count = 1;
        call.secondCardId = kNoCard;
        rules.CallTrump(call);
        rules.EndCalling();
        BuryBottomRequest bury{};
        bury.head.chair = rules.GetBanker();
        for (int i = 0; i < kBottomSlots; ++i) bury.cards[i] = i < 8 ? rules.Bottom()[i] : kNoCard;
        rules.AcceptBury(bury);
    }

    CTrumpRules rules;

private:
    std::optional<CSeededRandom> random_;
    CManualTicks ticks_;
};

}  // namespace rules_bench
