// The game's play types and the client's lead check.
#include "bench/rules_baseline/card_lists.h"
#include "bench/rules_baseline/trump_rules.h"

namespace rules_baseline {

// The tests run from the narrowest shape to the widest, and whatever is no single, pair or pair
// tractor counts as a throw. Whether that throw may be led is left to CheckLead.
PlayType CTrumpRules::GetPlayType(const CardId* ids, int n, int trumpSuit, int trumpRank) {
    CardCounts counts;
    int cards;
    if (!CountPlayCards(ids, n, counts, cards) || cards == 0) return PLAY_NONE;
    if (cards == 1) return PLAY_SINGLE;
    if (IsGroupOfSize(counts, 2)) return PLAY_PAIR;
    if (IsTractor(counts, MinTractorLength(2), 2, trumpSuit, trumpRank)) return PLAY_PAIR_TRACTOR;
    return PLAY_THROW;
}

PlayType CTrumpRules::CheckLead(const CardId* hand, const CardId* chosen, int n, int trumpSuit, int trumpRank) {
    // Only cards of the hand, each once, may be led.
    if (!IdsFromHand(hand, chosen, n)) return PLAY_NONE;
    const PlayType type = ClassifyLead(chosen, n, trumpSuit, trumpRank);
    if (type != PLAY_THROW) return type;
    CardCounts throwCounts{};
    IdsToCounts(chosen, n, throwCounts);
    // A throw is accepted only when its suit class is the trump suit.
    if (GetCountsSuitClass(throwCounts, trumpSuit, trumpRank) != trumpSuit) return PLAY_NONE;

    int without = 0;
    for (int32_t left : trumpsLeft_)
        if (left == 0) ++without;
    // With three chairs at 0 trumps the throw stands without a comparison. An entry of -1 does not
    // count as 0 here.
    if (without == 3) return PLAY_THROW;

    // Every card of both decks outside the throw, wherever it is now.
    CardCounts outside{};
    for (CardId id = 0; id < totalCards_; ++id) {
        const int kind = GetCountIndex(id);
        if (IsCountIndex(kind)) ++outside[static_cast<size_t>(kind)];
    }
    // What remains includes the leader's own unthrown cards. If one of two copies of a kind is
    // thrown, 2 - 1 leaves one outside.
    for (size_t k = 0; k < outside.size(); ++k) outside[k] -= throwCounts[k];
    for (int kind = countSlots_ - 1; kind >= 1; --kind) {
        if (outside[static_cast<size_t>(kind)] <= 0 || !IsCardKind(kind)) continue;
        if (!IsTrump(KindSuit(kind), KindRank(kind), trumpSuit, trumpRank)) continue;
        // One outside trump that beats one thrown kind is enough to refuse. If a throw has a high
        // and a low trump and a kind ranking between them is outside, it beats the low one and the
        // answer is PLAY_NONE. A tie does not refuse.
        for (int mine = 1; mine < countSlots_; ++mine)
            if (throwCounts[static_cast<size_t>(mine)] > 0 && CompareCards(kind, mine, 0, 0, trumpSuit, trumpRank) > 0)
                return PLAY_NONE;
    }
    return PLAY_THROW;
}

int CTrumpRules::CountCardsAtIndex(const CardId* ids, int n, int kind) {
    if (!ids) return 0;
    int cards = 0;
    for (int i = 0; i < n; ++i)
        if (ids[i] >= 0 && GetCardSuit(ids[i]) >= 0 && GetCountIndex(ids[i]) == kind) ++cards;
    return cards;
}

}  // namespace rules_baseline
