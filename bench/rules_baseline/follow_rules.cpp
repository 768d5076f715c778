// Whether a follow is legal, which cards to follow with, and the automatic play.
#include "bench/rules_baseline/card_lists.h"
#include "bench/rules_baseline/trick_rules.h"

namespace rules_baseline {

namespace {

void AddCounts(CardCounts& to, const CardCounts& from) {
    for (size_t k = 0; k < to.size(); ++k) to[k] += from[k];
}

// Nothing stops a slot from going below zero, so the cards taken must be contained in the counts
// they leave.
void SubtractCounts(CardCounts& from, const CardCounts& cards) {
    for (size_t k = 0; k < from.size(); ++k) from[k] -= cards[k];
}

}  // namespace

// Compares card ids, not kinds. Each lookup only asks whether the id is in the hand, so the
// uniqueness test is what keeps one card from being played twice. Negative slots are skipped.
int CTrickRules::IdsFromHand(const CardId* hand, const CardId* chosen, int n) {
    if (!hand || !chosen || !IdListIsUnique(chosen, n)) return 0;
    for (int i = 0; i < n; ++i)
        if (chosen[i] >= 0 && !IdListContains(hand, n, chosen[i])) return 0;
    return 1;
}

// The class count is tested before the structure because MatchLeadStructure looks only at
// combinations and, for a lead of singles, answers 1 without reading the play.
int CTrickRules::CheckFollow(const CardId* hand, int n, const CardId* played, int playedCount, int leadClass,
                             int leadCount, const CardId* lead, int trumpSuit, int trumpRank) {
    if (!hand || !played || !lead || playedCount != leadCount) return 0;
    // The play must be what it says it is: that many cards, all from the hand.
    if (CountListIds(played, n) != playedCount || !IdsFromHand(hand, played, n)) return 0;
    CardCounts handCounts{};
    CardCounts playCounts{};
    IdsToCounts(hand, n, handCounts);
    IdsToCounts(played, n, playCounts);
    const int h = CountClassCards(handCounts, leadClass, trumpSuit, trumpRank);
    const int p = CountClassCards(playCounts, leadClass, trumpSuit, trumpRank);
    // The play must hold as many class cards as the hand can give, up to leadCount. For a lead of
    // 4, a hand with 3 of the class must play all 3, and a hand with 6 must play exactly 4.
    if (h < leadCount ? p != h : p != leadCount) return 0;
    if (!HasRuleOption(OPT_STRICT_FOLLOW)) return 1;
    return MatchLeadStructure(lead, n, leadClass, handCounts, playCounts, MATCH_CHECK, trumpSuit, trumpRank);
}

// Has the hand answer each combination of the lead as closely as it can. MATCH_CHECK returns 0
// when the hand could match a part that the play does not. MATCH_SELECT ignores what playCounts
// holds, fills it with the cards that must go and returns 1. List index k is the number of groups
// in a run and size the cards per group, so a tractor of two pairs has k 2 and size 2.
int CTrickRules::MatchLeadStructure(const CardId* lead, int n, int leadClass, const CardCounts& handCounts,
                                    CardCounts& playCounts, int mode, int trumpSuit, int trumpRank) {
    const bool select = mode == MATCH_SELECT;
    CardCounts leadCounts{};
    if (lead) IdsToCounts(lead, n, leadCounts);
    CombinationLists leadLists;
    SplitCombinations(leadCounts, leadClass, leadLists, trumpSuit, trumpRank);
    bool shaped = false;
    for (int k = 1; k < kCombinationLists; ++k) shaped = shaped || !leadLists[static_cast<size_t>(k)].empty();
    if (!shaped) {
        // Singles ask for nothing but the class, which the caller has counted.
        if (select) playCounts.fill(0);
        return 1;
    }

    // What is left of the hand and the play. Both are split again whole after every
    // take, so that what is left of one run can join another into a tractor.
    CardCounts hand = ClassOnly(handCounts, leadClass, trumpSuit, trumpRank);
    CardCounts play = select ? CardCounts{} : ClassOnly(playCounts, leadClass, trumpSuit, trumpRank);
    CardCounts result{};
    CombinationLists handLists;
    CombinationLists playLists;
    SplitCombinations(hand, leadClass, handLists, trumpSuit, trumpRank);
    if (!select) SplitCombinations(play, leadClass, playLists, trumpSuit, trumpRank);

    auto anyKindWith = [&](int copies) {
        for (int kind = 1; kind < countSlots_; ++kind)
            if (hand[static_cast<size_t>(kind)] >= copies) return true;
        return false;
    };

    int r = TotalCount(leadCounts);
    // Longest runs go first, so that a short part of the lead does not use up groups a longer one
    // needs. r counts the cards of the lead not yet answered.
    for (int k = kCombinationLists - 1; k >= 1; --k) {
        for (const CardCounts& combination : leadLists[static_cast<size_t>(k)]) {
            int size = TotalCount(combination) / k;
            int matched = 0;
            int g = k;
            bool stopped = false;
            // A run the hand lacks is answered in pieces. For a tractor of two pairs and a hand
            // with one pair, g 2 fails, g 1 takes the pair, then matched is 1 and r has dropped by
            // 2.
            while (matched < k && !stopped) {
                while (matched < k && g > 0 && HasCombination(handLists, g, size)) {
                    CardCounts taken{};
                    if (select) {
                        PickCombination(handLists, g, size, trumpSuit, trumpRank, nullptr, nullptr, taken);
                        AddCounts(result, taken);
                    } else {
                        if (!HasCombination(playLists, g, size)) return 0;
                        PickCombination(playLists, g, size, trumpSuit, trumpRank, nullptr, nullptr, taken);
                        SubtractCounts(play, taken);
                        SplitCombinations(play, leadClass, playLists, trumpSuit, trumpRank);
                    }
                    // In check mode these are the play's own cards, so hand and play lose the same
                    // ones and the totals compared below stay comparable.
                    SubtractCounts(hand, taken);
                    SplitCombinations(hand, leadClass, handLists, trumpSuit, trumpRank);
                    matched += g;
                    r -= size * g;
                    g = k - matched;
                }
                if (matched >= k) break;
                // Too few cards of the class left: all of them must go.
                const int handLeft = TotalCount(hand);
                if (handLeft <= r) {
                    if (select) {
                        AddCounts(result, hand);
                        playCounts = result;
                        return 1;
                    }
                    return TotalCount(play) >= handLeft ? 1 : 0;
                }
                // Not even one group of this size was found. A triple is then asked for as a pair,
                // with g starting over at k - matched. Once no pair is left either, the search for
                // this combination stops.
                if (g == 1) {
                    if (size > 2 && !anyKindWith(size))
                        --size;
                    else if (size <= 2 && !anyKindWith(2))
                        stopped = true;
                }
                --g;
                if (g <= 0 && !stopped) g = k - matched;
            }
        }
    }
    if (select) playCounts = result;
    return 1;
}

// Writes ids in hand order from the front of out, and returns 1 even when the hand has fewer than
// leadCount cards to give.
int CTrickRules::SelectFollowCards(const CardId* hand, int n, CardId* out, int leadClass, int leadCount,
                                   const CardId* lead, int trumpSuit, int trumpRank) {
    if (!out) return 0;
    ClearIdList(out, n);
    if (!hand || leadCount <= 0) return 1;
    int written = 0;
    auto chosen = [&](CardId id) { return IdListContains(out, written, id) != 0; };
    auto add = [&](CardId id) {
        if (written < n && written < leadCount) out[written++] = id;
    };

    CardCounts handCounts{};
    IdsToCounts(hand, n, handCounts);
    const int d = CountClassCards(handCounts, leadClass, trumpSuit, trumpRank);
    // Only a surplus of class cards leaves a choice among them. With d 3 and leadCount 5, all
    // three go and the last loop adds two other cards.
    if (d > leadCount) {
        if (HasRuleOption(OPT_STRICT_FOLLOW)) {
            CardCounts must{};
            MatchLeadStructure(lead, n, leadClass, handCounts, must, MATCH_SELECT, trumpSuit, trumpRank);
            // Turns counts per kind into ids: a count of 2 takes the first two copies in the hand.
            // The next loop fills up to leadCount with other cards of the class.
            for (int i = 0; i < n; ++i) {
                if (hand[i] < 0 || chosen(hand[i])) continue;
                const int kind = GetCountIndex(hand[i]);
                if (!IsCountIndex(kind) || must[static_cast<size_t>(kind)] <= 0) continue;
                --must[static_cast<size_t>(kind)];
                add(hand[i]);
            }
        }
        for (int i = 0; i < n && written < leadCount; ++i)
            if (hand[i] >= 0 && !chosen(hand[i]) && GetSuitClass(hand[i], trumpSuit, trumpRank) == leadClass)
                add(hand[i]);
        return 1;
    }
    for (int i = 0; i < n && written < leadCount; ++i)
        if (hand[i] >= 0 && !chosen(hand[i]) && GetSuitClass(hand[i], trumpSuit, trumpRank) == leadClass)
            add(hand[i]);
    for (int i = 0; i < n && written < leadCount; ++i)
        if (hand[i] >= 0 && !chosen(hand[i]) && GetCardSuit(hand[i]) >= 0) add(hand[i]);
    return 1;
}

// The caller must have set request.head.chair; only cards, playType and cardCount are written.
// Returns 1 even when the chair has no card to lead.
int CTrickRules::MakeAutoPlay(PlayCardsRequest& request) {
    ClearIdList(request.cards, kPlaySlots);
    const int chair = request.head.chair;
    if (trickPlays_ > 0) {
        CardId hand[kPlaySlots];
        GetChairHandIds(chair, hand, kPlaySlots);
        SelectFollowCards(hand, kPlaySlots, request.cards, leadClass_, leadCount_, playCards_[0], trumpSuit_,
                          trumpRank_);
        request.playType = GetPlayType(request.cards, kPlaySlots, trumpSuit_, trumpRank_);
        request.cardCount = CountListIds(request.cards, kPlaySlots);
        return 1;
    }
    request.cards[0] = FirstCardOf(chair);
    // A chair without cards has nothing to lead.
    request.playType = request.cards[0] >= 0 ? PLAY_SINGLE : PLAY_NONE;
    request.cardCount = request.cards[0] >= 0 ? 1 : 0;
    return 1;
}

}  // namespace rules_baseline
