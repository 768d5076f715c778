#pragma once
// The rules benchmark's workload, recorded once with the current engine: hands dealt
// 4 x 25 with a bottom of 8 under a random trump suit, whose leads are a random card
// of the hand, made a pair 60% of the time the hand holds it twice and stretched to a
// tractor where the hand allows, or 5% of the time a throw of the top two or three
// singles of its suit class; every follow is the engine's proposal. Every call the
// table made is kept with its answer, and a sample of the follows is kept with three
// candidates each for the follow check.
#include <cstdint>
#include <vector>

#include "rules/card.h"

namespace rules_bench {

struct RecordedCall {
    int chair = -1;
    int result = 0;  // what PlayCards answered
    int first = 0;   // the cards: Workload::ids[first .. first + count)
    int count = 0;
};

struct RecordedHand {
    uint32_t seed = 0;
    int trumpSuit = 0;
    int firstCall = 0;
    int calls = 0;
};

// A follow with three candidates: the engine's proposal, a pick of the lead's size
// from the led class and a pick of that size from the whole hand. Lists have 33 slots.
struct FollowCase {
    int trumpSuit = 0;
    int leadClass = 0;
    int leadCount = 0;
    CardId hand[kHandSlots];
    CardId lead[kHandSlots];
    CardId candidates[3][kHandSlots];
    int legal[3] = {};  // the current engine's answers
};

struct Workload {
    std::vector<RecordedHand> hands;
    std::vector<RecordedCall> calls;
    std::vector<CardId> ids;
    std::vector<FollowCase> follows;
};

// Built on first use: 2000 hands and 30000 follows.
const Workload& TheWorkload();

}  // namespace rules_bench
