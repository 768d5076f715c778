// Thousands of dealt hands and random leads with a fixed seed: every follow proposal
// must be a legal follow of the lead's size from the hand, and the order of the ids
// must never change an answer. Also the card order's symmetry over every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/random_source.h"
#include "trump_tables.h"

namespace {

using rules_test::CTestTrumpRules;

// Rank 1 is the two, as the face table in Name shows, and it is passed as the trump rank
// throughout.
constexpr int kTwo = 1;
constexpr int kSlots = kPlaySlots;

// Ids 104 to 107 are the jokers, two copies of each, answered before the table lookup. Any suit
// outside 0 to 3 gives "?", which keeps the kSuits index in range.
std::string Name(CardId id) {
    if (id == 104 || id == 106) return "SJ";
    if (id == 105 || id == 107) return "BJ";
    if (CardSuit(id) < 0 || CardSuit(id) > 3) return "?";
    static const char* kFaces[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    static const char kSuits[] = "dchs";
    return std::string(kFaces[CardRank(id) - 1]) + kSuits[CardSuit(id)];
}

// Negative ids are skipped, so a slot array with empty places can be printed too.
std::string Names(const std::vector<CardId>& ids) {
    std::string text;
    for (CardId id : ids)
        if (id >= 0) text += Name(id) + " ";
    return text;
}

class RandomFollowTest : public ::testing::Test {
protected:
    template <typename T>
    void Shuffle(std::vector<T>& v) {
        // Walks down from the end and swaps each place with one at or before it. Three cards take
        // two draws, Below(3) then Below(2); an empty or one-card list takes none.
        for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(random.Below(static_cast<int>(i)))]);
    }

    // A hand: a plain deal, or one rich in pairs along the trump ladder or in one suit.
    std::vector<CardId> MakeHand(int mode, int trumpSuit, std::vector<CardId>& rest) {
        std::vector<CardId> deck(kDeckCards);
        for (int i = 0; i < kDeckCards; ++i) deck[static_cast<size_t>(i)] = i;
        Shuffle(deck);
        std::vector<bool> taken(kDeckCards);
        std::vector<CardId> hand;
        // Quietly ignores a card already dealt or one beyond kHandSlots, so the callers below may
        // offer cards freely.
        auto take = [&](CardId id) {
            if (!taken[static_cast<size_t>(id)] && hand.size() < static_cast<size_t>(kHandSlots)) {
                taken[static_cast<size_t>(id)] = true;
                hand.push_back(id);
            }
        };
        // This size limits only the plain fill further down. The pair loop can push a hand past
        // 25, up to kHandSlots.
        const int size = random.Below(2) ? 25 : kHandSlots;
        if (mode > 0) {
            const int pairSuit = mode == 1 ? trumpSuit : random.Below(4);
            for (CardId id = 0; id < kDeckCards; ++id) {
                // In the suit mode both conditions are needed: an off-suit two carries its printed
                // suit but belongs to the trump class, so the suit test alone would let it in.
                const bool wanted = mode == 1 ? rules.GetSuitClass(id, trumpSuit, kTwo) == trumpSuit
                                              : CardSuit(id) == pairSuit && rules.GetSuitClass(id, trumpSuit, kTwo) == pairSuit;
                // Both copies of a kind together, so that pairs and runs are common.
                const bool first = id < 104 ? id % 26 < 13 : id < 106;
                if (wanted && first && random.Below(100) < 55) {
                    take(id);
                    // The second copy sits 13 ids on for suited cards and 2 on for jokers: 3 goes
                    // with 16, 104 with 106. If one slot is left, only the first copy gets in.
                    take(id < 104 ? id + 13 : id + 2);
                }
            }
        }
        for (CardId id : deck)
            if (static_cast<int>(hand.size()) < size) take(id);
        // Pairs were added in id order, so without this the hand's order would give away how it
        // was built.
        Shuffle(hand);
        rest.clear();
        // Hand and rest together make up the whole deck, so a lead drawn from rest can never share
        // an id with the hand.
        for (CardId id : deck)
            if (!taken[static_cast<size_t>(id)]) rest.push_back(id);
        return hand;
    }

    // A lead from the cards the hand does not hold: a single, a pair, a tractor or a
    // throw of several combinations, all of one class.
    std::vector<CardId> MakeLead(int trumpSuit, const std::vector<CardId>& rest) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            // Trumps come up in about five of eight attempts, a half directly and a quarter of the
            // other half, because the trump ladder has the hardest runs.
            const int cls = random.Below(2) ? trumpSuit : random.Below(4);
            std::vector<CardId> ids;
            for (CardId id : rest)
                if (rules.GetSuitClass(id, trumpSuit, kTwo) == cls) ids.push_back(id);
            if (ids.empty()) continue;
            CardCounts counts{};
            rules.IdsToCounts(ids.data(), static_cast<int>(ids.size()), counts);
            CombinationLists lists;
            rules.SplitCombinations(counts, cls, lists, trumpSuit, kTwo);
            std::vector<CardCounts> entries;
            // List 0 holds the single cards and is left out here; the default case below draws
            // from it separately.
            for (int k = kCombinationLists - 1; k >= 1; --k)
                for (int e = 0; e < lists.Count(k); ++e) entries.push_back(lists.Entry(k, e));
            CardCounts lead{};
            switch (random.Below(4)) {
            case 0:
                // The ids keep the shuffled order of rest, so the first one is already a random
                // card of the class.
                lead[static_cast<size_t>(KindIndex(ids[0]))] = 1;
                break;
            case 1:
            case 2: {
                // One pair or tractor.
                if (entries.empty()) continue;
                lead = entries[static_cast<size_t>(random.Below(static_cast<int>(entries.size())))];
                break;
            }
            default: {
                Shuffle(entries);
                // One to three different combinations, fewer if the class has fewer. Taking them
                // from the front of the shuffled list means none is picked twice.
                const int parts = 1 + random.Below(3);
                for (int p = 0; p < parts && p < static_cast<int>(entries.size()); ++p)
                    for (size_t k = 0; k < lead.size(); ++k) lead[k] += entries[static_cast<size_t>(p)][k];
                const int singles = random.Below(3);
                for (int s = 0; s < singles && lists.Count(0) > 0; ++s) {
                    const CardCounts one = lists.Entry(0, random.Below(lists.Count(0)));
                    // The same single may be drawn twice. The cap at counts stops the lead from
                    // asking for more copies than there are: 1 + 1 with one copy left stays 1.
                    for (size_t k = 0; k < lead.size(); ++k) lead[k] = std::min(lead[k] + one[k], counts[k]);
                }
                break;
            }
            }
            std::vector<CardId> out;
            // Turns counts back into real ids. Each id uses up one wanted copy, so the lead holds
            // only cards from this class of rest.
            for (CardId id : ids) {
                const size_t kind = static_cast<size_t>(KindIndex(id));
                if (lead[kind] > 0) {
                    --lead[kind];
                    out.push_back(id);
                }
            }
            // A throw can come out empty, for instance with no pairs in the class and zero singles
            // drawn; then another attempt is made.
            if (!out.empty()) return out;
        }
        return {rest[0]};
    }

    // One stream feeds the deals, leads and shuffles. Adding or moving a single draw changes every
    // later round, so a failing round can be repeated only with the same draws before it.
    CSeededRandom random{20240611};
    CTestTrumpRules rules;
};

TEST_F(RandomFollowTest, ProposalsAreLegalFollowsAndOrderChangesNothing) {
    int checked = 0;
    int strictShapes = 0;
    for (int round = 0; round < 6000; ++round) {
        const int trumpSuit = random.Below(4);
        // The three kinds of hand take turns, 2000 rounds each.
        const int mode = round % 3;
        std::vector<CardId> rest;
        std::vector<CardId> hand = MakeHand(mode, trumpSuit, rest);
        std::vector<CardId> lead = MakeLead(trumpSuit, rest);
        const int leadCount = static_cast<int>(lead.size());
        // The first card is enough to name the class, since MakeLead returns cards of one class
        // and never an empty list.
        const int cls = rules.GetSuitClass(lead[0], trumpSuit, kTwo);
        const std::string where = "trump " + std::to_string(trumpSuit) + " hand " + Names(hand) + "| lead " + Names(lead);

        std::vector<CardId> handSlots = rules_test::Slots(hand, kSlots);
        std::vector<CardId> leadSlots = rules_test::Slots(lead, kSlots);
        // Filled with a real card id, not kNoCard, so a slot the call forgets to write shows up as
        // an extra card in the size check.
        std::vector<CardId> out(kSlots, 5);
        ASSERT_EQ(rules.SelectFollowCards(handSlots.data(), kSlots, out.data(), cls, leadCount, leadSlots.data(),
                                          trumpSuit, kTwo),
                  1);
        std::vector<CardId> proposal;
        for (CardId id : out)
            if (id != kNoCard) proposal.push_back(id);
        ASSERT_EQ(static_cast<int>(proposal.size()), std::min(leadCount, static_cast<int>(hand.size()))) << where;
        for (CardId id : proposal) ASSERT_TRUE(std::find(hand.begin(), hand.end(), id) != hand.end()) << where;
        // The search above accepts an id that appears twice; this check does not.
        ASSERT_EQ(IdListIsUnique(out.data(), kSlots), 1) << where;
        // Such a hand cannot supply leadCount cards, so legality is not asked and the round does
        // not count as checked.
        if (static_cast<int>(hand.size()) < leadCount) continue;

        ASSERT_EQ(rules.CheckFollow(handSlots.data(), kSlots, out.data(), leadCount, cls, leadCount, leadSlots.data(),
                                    trumpSuit, kTwo),
                  1)
            << where << "| proposal " << Names(proposal);
        ++checked;
        // Relies on the order of the PlayType values: leads with shape must stand at PLAY_PAIR or
        // above.
        if (rules.GetPlayType(leadSlots.data(), kSlots, trumpSuit, kTwo) >= PLAY_PAIR) ++strictShapes;

        // Another order of the hand, the play and the lead gives the same answers.
        Shuffle(hand);
        Shuffle(proposal);
        std::vector<CardId> shuffledLead = lead;
        Shuffle(shuffledLead);
        EXPECT_EQ(rules.CheckFollow(rules_test::Slots(hand, kSlots).data(), kSlots,
                                    rules_test::Slots(proposal, kSlots).data(), leadCount, cls, leadCount,
                                    rules_test::Slots(shuffledLead, kSlots).data(), trumpSuit, kTwo),
                  1)
            << where;
        EXPECT_EQ(rules.GetPlayType(rules_test::Slots(shuffledLead, kSlots).data(), kSlots, trumpSuit, kTwo),
                  rules.GetPlayType(leadSlots.data(), kSlots, trumpSuit, kTwo))
            << where;
        // A random part of the hand classifies the same in any order.
        std::vector<CardId> part(hand.begin(), hand.begin() + 1 + random.Below(8));
        // The one to eight cards may mix classes, so the type itself is not asserted, only that
        // reversing them keeps it.
        const PlayType type = rules.GetPlayType(rules_test::Slots(part, kSlots).data(), kSlots, trumpSuit, kTwo);
        std::reverse(part.begin(), part.end());
        EXPECT_EQ(rules.GetPlayType(rules_test::Slots(part, kSlots).data(), kSlots, trumpSuit, kTwo), type)
            << Names(part);
    }
    // The deals reach the cases that matter: most leads are checked, many with shape.
    EXPECT_GT(checked, 5000);
    // Guards the generator: if a change made the leads mostly singles, the loop would still pass
    // while testing little.
    EXPECT_GT(strictShapes, 2000);
}

TEST(CardOrderSymmetry, AntisymmetricAndTransitiveForEveryTrumpSuit) {
    CTrumpRules rules(kGameTableParams);
    std::vector<int> kinds;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank) kinds.push_back(suit * kSuitStride + rank);
    kinds.push_back(kSmallJokerKind);
    kinds.push_back(kBigJokerKind);
    // The value 4 matches none of the suits 0 to 3 in kinds, so this round has no suited trumps.
    for (int trumpSuit = 0; trumpSuit <= 4; ++trumpSuit) {
        const size_t n = kinds.size();
        // A flat table with row i against column j, 54 by 54 kinds, so the triple loop below reads
        // answers instead of comparing again.
        std::vector<int> order(n * n);
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j) order[i * n + j] = rules.CompareCards(kinds[i], kinds[j], 0, 0, trumpSuit, kTwo);
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = 0; j < n; ++j) {
                // When i equals j this also demands 0, as only zero is its own negative.
                ASSERT_EQ(order[i * n + j], -order[j * n + i]) << kinds[i] << " " << kinds[j] << " trump " << trumpSuit;
                // With firstWins the first card stays ahead exactly where the order has no winner
                // or where a plain card of another suit is played to it.
                const int first = rules.CompareCards(kinds[i], kinds[j], 1, 0, trumpSuit, kTwo);
                if (order[i * n + j] == 0 && i != j) {
                    ASSERT_EQ(first, 1);
                }
                // This goes one way only: a loss under firstWins must be a loss in the plain
                // order, but a plain loss may become a win for the first card.
                if (first == -1) {
                    ASSERT_EQ(order[i * n + j], -1);
                }
                for (size_t k = 0; k < n; ++k) {
                    // Only strict wins are chained; ties are not required to carry over.
                    if (order[i * n + j] > 0 && order[j * n + k] > 0) {
                        ASSERT_GT(order[i * n + k], 0);
                    }
                }
            }
        }
    }
}

}  // namespace
