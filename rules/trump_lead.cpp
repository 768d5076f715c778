// The game's play types and the client's lead check.
#include "rules/card_lists.h"
#include "rules/trump_rules.h"

PlayType CTrumpRules::GetPlayType(const CardId* ids, int n, int trumpSuit, int trumpRank) {
    return ClassifyPlay(ids, n, trumpSuit, trumpRank, false);
}

PlayType CTrumpRules::CheckLead(const CardId* hand, const CardId* chosen, int n, int trumpSuit, int trumpRank) {
    if (!hand || !chosen) return PLAY_NONE;
    // Only cards of the hand, each once, may be led.
    const CardSet::ListScan picked = CardSet::Scan(chosen, n);
    if (!picked.clean || !picked.cards.IsSubsetOf(CardSet::Of(hand, n))) return PLAY_NONE;
    const PlayType type = ClassifyLead(chosen, n, trumpSuit, trumpRank);
    if (type != PLAY_THROW) return type;
    const TrumpTable& table = Table(trumpSuit, trumpRank);
    CardCounts throwCounts{};
    IdsToCounts(chosen, n, throwCounts);
    if (GetCountsSuitClass(throwCounts, trumpSuit, trumpRank) != trumpSuit) return PLAY_NONE;

    int without = 0;
    for (int32_t left : trumpsLeft_)
        if (left == 0) ++without;
    if (without == 3) return PLAY_THROW;

    // Every card of both decks outside the throw, wherever it is now: no trump among
    // them may rank above the throw's lowest card.
    int outside[kCountSlotsMax] = {};
    for (CardId id = 0; id < totalCards_; ++id) {
        const int place = table.PlaceOfCard(id);
        if (place != kNoPlace) ++outside[place];
    }
    int lowest = -1;
    for (int i = 0; i < n; ++i) {
        const int place = table.PlaceOfCard(chosen[i]);
        if (place == kNoPlace) continue;
        --outside[place];
        if (lowest < 0 || table.strength[0][place] < table.strength[0][lowest]) lowest = place;
    }
    for (int place = 0; place < table.places; ++place)
        if (outside[place] > 0 && table.IsTrumpPlace(place) && lowest >= 0 &&
            table.strength[0][place] > table.strength[0][lowest])
            return PLAY_NONE;
    return PLAY_THROW;
}

int CTrumpRules::CountCardsAtIndex(const CardId* ids, int n, int kind) {
    if (!ids) return 0;
    int cards = 0;
    for (int i = 0; i < n; ++i)
        if (ids[i] >= 0 && GetCardSuit(ids[i]) >= 0 && KindOfCard(ids[i]) == kind) ++cards;
    return cards;
}
