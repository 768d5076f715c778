// Hands rich in pairs along the trump ladder against trump leads of two and more
// tractors, judged by a plain model of what such a lead asks: for each tractor of
// the lead in turn the longest run the hand still has up to its length, then shorter
// runs, then pairs, chosen among all the ways the hand's pairs form runs so that the
// lengths come out as large as they can, earliest first. A follow is legal exactly
// when its own pairs hold runs of all those lengths, side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "rules/random_source.h"
#include "sanitizer_build.h"
#include "trump_tables.h"

namespace {

using rules_test::CTestTrumpRules;
using rules_test::Slots;

constexpr int kTwo = 1;
using Kinds = std::vector<int>;
using Lengths = std::vector<int>;

// Runs and answers found by brute force over the rules object's own adjacency.
class CLadderModel {
public:
    CLadderModel(CTrumpRules& rules, int trumpSuit) : rules_(rules), trumpSuit_(trumpSuit) {}

    Lengths Asked(const Kinds& pairs, const Lengths& parts) {
        memo_.clear();
        return Answer(pairs, parts, 0, 0);
    }

    // Whether the pairs hold side by side one run of each length.
    bool Holds(const Kinds& pairs, Lengths lengths) {
        if (lengths.empty()) return true;
        const int length = lengths.back();
        lengths.pop_back();
        for (const Kinds& run : Runs(pairs, length))
            if (Holds(Without(pairs, run), lengths)) return true;
        return false;
    }

private:
    Lengths Answer(const Kinds& pairs, const Lengths& parts, size_t part, int matched) {
        if (part >= parts.size() || pairs.empty()) return {};
        const auto key = std::make_tuple(pairs, part, matched);
        if (auto it = memo_.find(key); it != memo_.end()) return it->second;
        int take = std::min(parts[part] - matched, Longest(pairs));
        if (take < 2) take = 1;
        const bool partDone = matched + take == parts[part];
        Lengths best;
        for (const Kinds& run : Runs(pairs, take)) {
            Lengths answer{take};
            const Lengths rest = Answer(Without(pairs, run), parts, partDone ? part + 1 : part, partDone ? 0 : matched + take);
            answer.insert(answer.end(), rest.begin(), rest.end());
            best = std::max(best, answer);
        }
        memo_[key] = best;
        return best;
    }

    bool Adjacent(int a, int b) {
        int& known = adjacent_[static_cast<size_t>(a)][static_cast<size_t>(b)];
        if (known < 0) known = rules_.AreAdjacent(a, b, 1, trumpSuit_, kTwo) == 1 ? 1 : 0;
        return known == 1;
    }

    void Extend(const Kinds& pairs, Kinds& run, int length, std::vector<Kinds>& out) {
        if (static_cast<int>(run.size()) == length) {
            out.push_back(run);
            return;
        }
        for (int kind : pairs) {
            if (!Adjacent(run.back(), kind)) continue;
            run.push_back(kind);
            Extend(pairs, run, length, out);
            run.pop_back();
        }
    }

    std::vector<Kinds> Runs(const Kinds& pairs, int length) {
        std::vector<Kinds> out;
        for (int kind : pairs) {
            Kinds run{kind};
            Extend(pairs, run, length, out);
        }
        return out;
    }

    // The longest run from a kind up.
    int LongestFrom(const Kinds& pairs, int kind) {
        int longest = 0;
        for (int next : pairs)
            if (Adjacent(kind, next)) longest = std::max(longest, LongestFrom(pairs, next));
        return longest + 1;
    }

    int Longest(const Kinds& pairs) {
        int longest = 0;
        for (int kind : pairs) longest = std::max(longest, LongestFrom(pairs, kind));
        return longest;
    }

    static Kinds Without(const Kinds& pairs, const Kinds& run) {
        Kinds rest;
        for (int kind : pairs)
            if (std::find(run.begin(), run.end(), kind) == run.end()) rest.push_back(kind);
        return rest;
    }

    CTrumpRules& rules_;
    int trumpSuit_;
    std::array<std::array<int, kCountSlotsMax>, kCountSlotsMax> adjacent_ = [] {
        std::array<std::array<int, kCountSlotsMax>, kCountSlotsMax> unknown;
        for (auto& row : unknown) row.fill(-1);
        return unknown;
    }();
    std::map<std::tuple<Kinds, size_t, int>, Lengths> memo_;
};

Kinds PairKinds(const std::vector<CardId>& ids) {
    Kinds pairs;
    for (CardId a : ids)
        for (CardId b : ids)
            if (a < b && KindIndex(a) == KindIndex(b)) pairs.push_back(KindIndex(a));
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

std::vector<CardId> BothCopies(int suit, int rank) {
    const CardId first = suit == 4 ? 103 + rank : CardIdOf(suit, rank);
    return {first, suit == 4 ? first + 2 : first + 13};
}

TEST(FollowLadder, TrumpLeadsOfSeveralTractorsAgainstTheModel) {
    CSeededRandom random(19);
    CTestTrumpRules rules;
    // Lead shapes, each tractor from the trump suit's low plain cards with a gap after it.
    const std::vector<Lengths> shapes = {{2, 2}, {3, 2}, {2, 2, 2}, {3, 3}, {4, 2}, {3, 2, 1}, {2, 2, 1}, {4, 3}};
    const int plainRanks[] = {2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13};  // three to ace, no seven
    std::vector<CLadderModel> models;
    for (int suit = 0; suit < 4; ++suit) models.emplace_back(rules, suit);
    int accepted = 0;
    int refused = 0;
    int proposals = 0;
    const int rounds = kSanitizerBuild ? 300 : 1500;
    for (int round = 0; round < rounds; ++round) {
        const int trumpSuit = static_cast<int>(random.Below(4));
        const Lengths& parts = shapes[static_cast<size_t>(round) % shapes.size()];
        std::vector<CardId> lead;
        int next = 0;
        for (int groups : parts) {
            for (int g = 0; g < groups; ++g) {
                const std::vector<CardId> pair = BothCopies(trumpSuit, plainRanks[next++]);
                lead.insert(lead.end(), pair.begin(), pair.end());
            }
            ++next;
        }
        // The hand: pairs and singles along the top of the ladder, the rest plain cards.
        std::vector<CardId> hand;
        std::vector<std::pair<int, int>> ladder;
        for (int rank = plainRanks[next]; rank <= 13; ++rank)
            if (rank != 6) ladder.push_back({trumpSuit, rank});
        for (int suit = 0; suit < 4; ++suit) ladder.push_back({suit, 1});
        for (int suit = 0; suit < 4; ++suit) ladder.push_back({suit, 6});
        ladder.push_back({4, 1});
        ladder.push_back({4, 2});
        for (auto [suit, rank] : ladder) {
            const int draw = static_cast<int>(random.Below(100));
            const std::vector<CardId> pair = BothCopies(suit, rank);
            if (draw < 55) hand.insert(hand.end(), pair.begin(), pair.end());
            else if (draw < 70) hand.push_back(pair[0]);
        }
        for (CardId id = 0; id < 104 && hand.size() < 25; id += 1 + static_cast<int>(random.Below(9)))
            if (CardSuit(id) != trumpSuit && CardRank(id) != 1 && CardRank(id) != 6) hand.push_back(id);

        const int cls = trumpSuit;
        std::vector<CardId> trumps;
        for (CardId id : hand)
            if (rules.GetSuitClass(id, trumpSuit, kTwo) == cls) trumps.push_back(id);
        const int leadCount = static_cast<int>(lead.size());
        if (static_cast<int>(trumps.size()) <= leadCount) continue;

        CLadderModel& model = models[static_cast<size_t>(trumpSuit)];
        const Lengths asked = model.Asked(PairKinds(trumps), parts);
        const std::vector<CardId> handSlots = Slots(hand, kPlaySlots);
        const std::vector<CardId> leadSlots = Slots(lead, kPlaySlots);
        auto check = [&](const std::vector<CardId>& play) {
            return rules.CheckFollow(handSlots.data(), kPlaySlots, Slots(play, kPlaySlots).data(),
                                     static_cast<int>(play.size()), cls, leadCount, leadSlots.data(), trumpSuit, kTwo);
        };
        auto where = [&](const std::vector<CardId>& play) {
            return "trump " + std::to_string(trumpSuit) + " round " + std::to_string(round) + " hand " +
                   ::testing::PrintToString(PairKinds(trumps)) + " play " + ::testing::PrintToString(PairKinds(play)) +
                   " asked " + ::testing::PrintToString(asked);
        };

        // Follows of the lead's size from the hand's trumps, kind by kind in random order,
        // both copies where they fit.
        for (int attempt = 0; attempt < 8; ++attempt) {
            std::vector<CardId> order = trumps;
            for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[random.Below(static_cast<uint32_t>(i))]);
            std::vector<CardId> play;
            for (CardId id : order) {
                if (static_cast<int>(play.size()) >= leadCount || std::find(play.begin(), play.end(), id) != play.end())
                    continue;
                const auto copy = std::find_if(trumps.begin(), trumps.end(),
                                               [&](CardId other) { return other != id && KindIndex(other) == KindIndex(id); });
                if (copy != trumps.end() && static_cast<int>(play.size()) + 2 <= leadCount) {
                    play.push_back(id);
                    play.push_back(*copy);
                } else if (copy == trumps.end() || random.Below(3) == 0) {
                    play.push_back(id);
                }
            }
            for (CardId id : order)
                if (static_cast<int>(play.size()) < leadCount && std::find(play.begin(), play.end(), id) == play.end())
                    play.push_back(id);
            const bool legal = model.Holds(PairKinds(play), asked);
            ASSERT_EQ(check(play), legal ? 1 : 0) << where(play);
            ++(legal ? accepted : refused);
        }

        std::vector<CardId> out(kPlaySlots, kNoCard);
        ASSERT_EQ(rules.SelectFollowCards(handSlots.data(), kPlaySlots, out.data(), cls, leadCount, leadSlots.data(),
                                          trumpSuit, kTwo),
                  1);
        std::vector<CardId> proposal;
        for (CardId id : out)
            if (id >= 0) proposal.push_back(id);
        ASSERT_EQ(static_cast<int>(proposal.size()), leadCount);
        EXPECT_TRUE(model.Holds(PairKinds(proposal), asked)) << where(proposal);
        EXPECT_EQ(check(proposal), 1) << where(proposal);
        ++proposals;
    }
    // Both answers are common, and most hands were judged.
    EXPECT_GT(accepted, rounds * 2 / 3);
    EXPECT_GT(refused, rounds * 2 / 3);
    EXPECT_GT(proposals, rounds * 2 / 3);
}

}  // namespace
