#pragma once
// The game's rules object. In this game the twos are always the level cards, the
// sevens and the jokers are permanent trumps, and the banker alone calls the trump
// suit. Trump order, highest first: big joker, small joker, the trump suit's seven,
// the other sevens (equal), the trump suit's two, the other twos (equal), then the
// trump suit's remaining cards by rank. The trump tractor ladder runs: the trump
// suit's highest plain card, an off-suit two, the trump two, an off-suit seven, the
// trump seven, the small joker, the big joker.
#include <cstdint>

#include "rules/trick_rules.h"

class CTrumpRules : public CTrickRules {
public:
    explicit CTrumpRules(const TableParams& params);
    ~CTrumpRules() override;

    void Reset(int full) override;

    // ---- Cards ------------------------------------------------------------------------
    int GetCardSuit(CardId id) override;
    int GetCardRank(CardId id) override;
    // The first deck's id of the card; -1 for a suit and rank that name no card.
    CardId MakeCardId(int suit, int rank) override;

    // ---- Card classes (the client sorts and judges its hand with them) ----------------
    int IsPermanentTrump(int suit, int rank, int flag, int trumpSuit, int trumpRank) override;
    // 0 level cards, 1 sevens, 2 jokers, 3 special trumps, -1 no permanent trump.
    virtual int GetPermanentTrumpClass(int suit, int rank, int flag, int trumpSuit, int trumpRank);
    virtual int IsLevelCard(int suit, int rank, int flag, int trumpSuit, int trumpRank);
    virtual int IsSeven(int suit, int rank, int flag, int trumpSuit, int trumpRank);
    virtual int IsJoker(int suit, int rank, int flag, int trumpSuit, int trumpRank);
    virtual int IsSpecialTrump(int suit, int rank, int flag, int trumpSuit, int trumpRank);
    int CompareTrumps(int suitA, int rankA, int suitB, int rankB, int firstWins, int flag, int trumpSuit,
                      int trumpRank) override;
    int AreTrumpsAdjacent(int suitA, int rankA, int suitB, int rankB, int flag, int trumpSuit,
                          int trumpRank) override;

    // ---- Plays ------------------------------------------------------------------------
    // Singles, pairs, pair tractors and throws; no triples with two decks.
    PlayType GetPlayType(const CardId* ids, int n, int trumpSuit, int trumpRank) override;
    // The client's lead check: the PlayType of a legal lead, 0 when illegal. Only
    // trump throws may be led, and only when no card outside the throw beats one of
    // its cards (or when the three other chairs hold no trumps).
    virtual PlayType CheckLead(const CardId* hand, const CardId* chosen, int n, int trumpSuit, int trumpRank);
    // How many of the ids are of that kind.
    virtual int CountCardsAtIndex(const CardId* ids, int n, int kind);

    // Each chair's trumps left as the server reports them; -1 unknown.
    int GetTrumpsLeft(int chair) const { return chair >= 0 && chair < 4 ? trumpsLeft_[chair] : -1; }
    void SetTrumpsLeft(int chair, int count) {
        if (chair >= 0 && chair < 4) trumpsLeft_[chair] = count;
    }

    // ---- Calling and the bottom -------------------------------------------------------
    // The first call or pass ends the calling.
    int CallTrump(const CallTrumpRequest& request) override;
    // The bottom is the records dealt after the hands.
    int GiveBottomToBanker() override;

protected:
    // The banker names the suit by its two, which it need not hold.
    int ShownCardsMustBeHeld() override;

    int32_t trumpsLeft_[4] = {-1, -1, -1, -1};
};
