#pragma once
// The two engines the rules benchmark runs side by side, the current one and the
// frozen baseline, behind the same few names, and a table that starts a recorded
// hand on either: the deal of a seed, a bid of 40 by the opening chair, that chair's
// call of the hand's trump suit and its bury of the bottom it took up.
#include <optional>

#include "bench/rules_baseline/start_settings.h"
#include "bench/rules_baseline/tick_source.h"
#include "bench/rules_baseline/trump_rules.h"
#include "rules/tick_source.h"
#include "rules/trump_rules.h"

namespace rules_bench {

struct CurrentEngine {
    using Rules = ::CTrumpRules;
    using Random = ::CSeededRandom;
    using Ticks = ::CManualTicks;
    using User = ::TableUser;
    using Bid = ::BidRecord;
    using Call = ::CallTrumpRequest;
    using Bury = ::BuryBottomRequest;
    static constexpr const char* kName = "current";
    static TableParams Params() { return kGameTableParams; }
    static StartSettings Settings() { return OpenStartSettings(); }
    // The table's calls for one play; answers 1, 0 or -1.
    static int Play(Rules& rules, int chair, const CardId* ids, int count) {
        return rules.PlayCards(chair, ids, count).result;
    }
};

struct BaselineEngine {
    using Rules = rules_baseline::CTrumpRules;
    using Random = rules_baseline::CSeededRandom;
    using Ticks = rules_baseline::CManualTicks;
    using User = rules_baseline::TableUser;
    using Bid = rules_baseline::BidRecord;
    using Call = rules_baseline::CallTrumpRequest;
    using Bury = rules_baseline::BuryBottomRequest;
    static constexpr const char* kName = "baseline";
    static rules_baseline::TableParams Params() { return rules_baseline::kGameTableParams; }
    static rules_baseline::StartSettings Settings() { return rules_baseline::OpenStartSettings(); }
    static int Play(Rules& rules, int chair, const CardId* ids, int count) {
        CardId out[kPlaySlots];
        const int answer = rules.ValidatePlay(chair, ids, count, 0, out);
        if (answer != 1) return answer;
        const auto type = rules.GetPlayType(out, kPlaySlots, rules.GetTrumpSuit(), rules.GetTrumpRank());
        return rules.ApplyPlay(chair, out, type);
    }
};

template <typename Engine>
class CReplayTable {
public:
    CReplayTable() : rules(Engine::Params()) {
        rules.SetTickSource(&ticks_);
        for (int c = 0; c < 4; ++c) {
            typename Engine::User user;
            user.userId = 101 + c;
            user.score = 100;
            user.silver = 1000;
            rules.SeatUser(c, user);
            rules.SetChairOptions(c, 0x20);  // the bonus for jokers with pairs of sevens and twos
        }
        // The first hand of a table draws its banker; every recorded hand comes after it.
        StartHand(1, 3);
    }

    void StartHand(uint32_t seed, int trumpSuit) {
        random_.emplace(seed);
        rules.SetRandomSource(&*random_);
        rules.Reset(0);
        int bad = -1;
        rules.StartGame(&bad, Engine::Settings());
        typename Engine::Bid bid{};
        bid.head.chair = rules.GetCurrentChair();
        bid.bid = 40;
        int finished = 0;
        rules.Bid(bid, &finished);
        rules.EndBidding();
        typename Engine::Call call{};
        call.head.chair = rules.GetBanker();
        call.cardId = rules.MakeCardId(trumpSuit, 1);
        call.suit = trumpSuit;
        call.rank = 1;
        call.count = 1;
        call.secondCardId = kNoCard;
        rules.CallTrump(call);
        rules.EndCalling();
        typename Engine::Bury bury{};
        bury.head.chair = rules.GetBanker();
        for (int i = 0; i < kBottomSlots; ++i) bury.cards[i] = i < 8 ? rules.Bottom()[i] : kNoCard;
        rules.AcceptBury(bury);
    }

    typename Engine::Rules rules;

private:
    std::optional<typename Engine::Random> random_;
    typename Engine::Ticks ticks_;
};

}  // namespace rules_bench
