/*
 * Builds the benchmark's workload by playing seeded hands on a replay table and writing down each
 * PlayCards call with its answer. Leads are drawn at random, while follows come from the engine's
 * automatic play; some follow positions are also kept with three candidate answers and the
 * engine's verdict on each. Calls and card ids go into flat lists that the hands and calls address
 * by index. One random source, shared by all choices, is consumed in a fixed order, so adding or
 * removing a draw changes what is recorded after it. The result is built once, on first use, and
 * then shared read-only.
 */
#include "bench/rules_workload.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bench/replay_table.h"
#include "rules/card_lists.h"

namespace rules_bench {
namespace {

constexpr int kHands = 2000;
constexpr int kFollows = 30000;

class CRecorder {
public:
    explicit CRecorder(Workload& workload) : workload_(workload) {}

    // The seed and the trump suit are kept with the hand because StartHand needs both to set it up
    // again for a replay.
    void RecordHand(uint32_t seed) {
        RecordedHand hand;
        hand.seed = seed;
        hand.trumpSuit = random_.Below(4);
        hand.firstCall = static_cast<int>(workload_.calls.size());
        table_.StartHand(seed, hand.trumpSuit);
        CTrumpRules& rules = table_.rules;
        for (int guard = 0; !(rules.GetEndFlags() & END_PLAYED_OUT); ++guard) {
            // Stops the recording if the end flag never comes, instead of looping for ever.
            if (guard > 200) Fail("a hand did not end");
            const int chair = rules.GetCurrentChair();
            CardId play[kPlaySlots];
            ClearIdList(play, kPlaySlots);
            if (rules.TrickPlays() == 0) {
                ChooseLead(chair, play);
            } else {
                // The position is kept before the play changes the hand. Once kFollows cases are
                // stored the size test fails first and no number is drawn.
                if (workload_.follows.size() < kFollows && random_.Below(4) == 0) KeepFollow(chair);
                PlayCardsRequest request{};
                request.head.chair = chair;
                rules.MakeAutoPlay(request);
                std::copy(request.cards, request.cards + kPlaySlots, play);
            }
            const PlayOutcome outcome = Make(chair, play);
            // An answer of -1 comes with the cards to play instead. Both calls are recorded, so a
            // replay meets the same -1 and then the same forced play.
            if (outcome.result == -1) Make(chair, outcome.forced);
            else if (outcome.result != 1) Fail("a recorded play was refused");
        }
        hand.calls = static_cast<int>(workload_.calls.size()) - hand.firstCall;
        workload_.hands.push_back(hand);
    }

private:
    [[noreturn]] static void Fail(const char* what) {
        std::fprintf(stderr, "rules workload: %s\n", what);
        std::abort();
    }

    // Takes the first count entries of play, so the list must be filled from the front without
    // gaps. The start index is read before the ids are appended: after calls of 1 and 2 cards, the
    // next one starts at 3.
    PlayOutcome Make(int chair, const CardId* play) {
        const int count = CountListIds(play, kPlaySlots);
        const PlayOutcome outcome = table_.rules.PlayCards(chair, play, count);
        RecordedCall call;
        call.chair = chair;
        call.result = outcome.result;
        call.first = static_cast<int>(workload_.ids.size());
        call.count = count;
        workload_.ids.insert(workload_.ids.end(), play, play + count);
        workload_.calls.push_back(call);
        return outcome;
    }

    template <typename T>
    void Shuffle(T* items, int n) {
        // Swaps each place with one at or below it, so an item may also stay where it is. Lists of
        // 0 or 1 items are left alone.
        for (int i = n - 1; i > 0; --i) std::swap(items[i], items[random_.Below(i + 1)]);
    }

    void ChooseLead(int chair, CardId* play) {
        CTrumpRules& rules = table_.rules;
        const int ts = rules.GetTrumpSuit();
        const int tr = rules.GetTrumpRank();
        CardId hand[kHandSlots];
        const int n = rules.GetChairHandIds(chair, hand, kHandSlots);
        const CardId card = hand[random_.Below(n)];
        // The random card is already a complete lead, so each early return below leaves a valid
        // single.
        play[0] = card;
        const int cls = rules.GetSuitClass(card, ts, tr);
        if (random_.Below(100) < 5) {
            // The top singles of the card's class, one card of each kind.
            CardId tops[kHandSlots];
            int kinds = 0;
            for (int i = 0; i < n; ++i) {
                if (rules.GetSuitClass(hand[i], ts, tr) != cls) continue;
                bool seen = false;
                for (int k = 0; k < kinds; ++k) seen = seen || KindIndex(tops[k]) == KindIndex(hand[i]);
                if (!seen) tops[kinds++] = hand[i];
            }
            std::sort(tops, tops + kinds, [&](CardId a, CardId b) { return rules.CompareCardIds(a, b, 0, 0, ts, tr) > 0; });
            // Takes two or three kinds, limited by what the class has. With only one kind the
            // single chosen above stands.
            const int take = std::min(kinds, 2 + random_.Below(2));
            if (take >= 2) std::copy(tops, tops + take, play);
            return;
        }
        // Finds a second card of the kind by requiring a different id, or gives kNoCard.
        auto copyOf = [&](int kind, CardId other) {
            for (int i = 0; i < n; ++i)
                if (hand[i] != other && KindIndex(hand[i]) == kind) return hand[i];
            return kNoCard;
        };
        if (copyOf(KindIndex(card), card) == kNoCard || random_.Below(100) >= 60) return;
        // The pair, then every pair of the class that steps on from either end.
        int run[kHandSlots] = {KindIndex(card)};
        int groups = 1;
        // Kinds already in the run are refused, so each growth adds a new one and the loop below
        // must end.
        auto isPair = [&](int kind) {
            for (int g = 0; g < groups; ++g)
                if (run[g] == kind) return false;
            for (int i = 0; i < n; ++i)
                if (KindIndex(hand[i]) == kind && rules.GetSuitClass(hand[i], ts, tr) == cls)
                    return copyOf(kind, hand[i]) != kNoCard;
            return false;
        };
        // The scan restarts after each growth, because a pair passed over earlier may fit the new
        // end.
        for (bool grew = true; grew;) {
            grew = false;
            for (int i = 0; i < n && !grew; ++i) {
                const int kind = KindIndex(hand[i]);
                if (!isPair(kind)) continue;
                if (rules.AreAdjacent(run[groups - 1], kind, 1, ts, tr)) {
                    run[groups++] = kind;
                    grew = true;
                } else if (rules.AreAdjacent(kind, run[0], 1, ts, tr)) {
                    // Shifts the run up one place to free its front. The ranges overlap, so the
                    // copy has to go from the back.
                    std::copy_backward(run, run + groups, run + groups + 1);
                    run[0] = kind;
                    ++groups;
                    grew = true;
                }
            }
        }
        // Restarts at slot 0, overwriting the single. Two kinds held twice each give a lead of
        // four cards.
        int count = 0;
        for (int i = 0; i < n; ++i)
            if (std::find(run, run + groups, KindIndex(hand[i])) != run + groups) play[count++] = hand[i];
    }

    void KeepFollow(int chair) {
        CTrumpRules& rules = table_.rules;
        FollowCase f;
        f.trumpSuit = rules.GetTrumpSuit();
        f.leadClass = rules.LeadClass();
        f.leadCount = rules.LeadCount();
        const int tr = rules.GetTrumpRank();
        const int n = rules.GetChairHandIds(chair, f.hand, kHandSlots);
        std::copy(rules.PlayCardsAt(0), rules.PlayCardsAt(0) + kHandSlots, f.lead);
        rules.SelectFollowCards(f.hand, kHandSlots, f.candidates[0], f.leadClass, f.leadCount, f.lead, f.trumpSuit, tr);
        // Of the led class first (then anything), or of the whole hand.
        for (int pick = 1; pick <= 2; ++pick) {
            CardId order[kHandSlots];
            std::copy(f.hand, f.hand + n, order);
            Shuffle(order, n);
            // The partition is stable, so both parts keep their shuffled order. For a lead of two
            // cards and one card of the led class in hand, this candidate is that card plus a
            // random other.
            if (pick == 1)
                std::stable_partition(order, order + n, [&](CardId id) {
                    return rules.GetSuitClass(id, f.trumpSuit, tr) == f.leadClass;
                });
            ClearIdList(f.candidates[pick], kHandSlots);
            std::copy(order, order + std::min(n, f.leadCount), f.candidates[pick]);
        }
        for (int c = 0; c < 3; ++c)
            f.legal[c] = rules.CheckFollow(f.hand, kHandSlots, f.candidates[c], f.leadCount, f.leadClass, f.leadCount,
                                           f.lead, f.trumpSuit, tr);
        // The benchmark's legal-only set takes candidate 0 on trust, so a refused proposal ends
        // the recording.
        if (f.legal[0] != 1) Fail("a proposal was refused");
        workload_.follows.push_back(f);
    }

    Workload& workload_;
    // A fixed seed makes each run record the same choices.
    CSeededRandom random_{20240619};
    CReplayTable table_;
};

}  // namespace

// The first call does all the recording, so it belongs ahead of any timed loop. The hands use
// seeds 5000 to 6999, and the returned reference stays valid until the program ends.
const Workload& TheWorkload() {
    static const Workload workload = [] {
        Workload w;
        CRecorder recorder(w);
        for (int h = 0; h < kHands; ++h) recorder.RecordHand(5000u + static_cast<uint32_t>(h));
        return w;
    }();
    return workload;
}

}  // namespace rules_bench
