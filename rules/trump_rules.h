#pragma once
// The game's rules object. In this game the twos are always the level cards, the
// sevens and the jokers are permanent trumps, and the banker alone calls the trump
// suit. Trump order, highest first: big joker, small joker, the trump suit's seven,
// the other sevens (equal), the trump suit's two, the other twos (equal), then the
// trump suit's remaining cards by rank. The trump tractor ladder runs: the trump
// suit's highest plain card, an off-suit two, the trump two, an off-suit seven, the
// trump seven, the small joker, the big joker.
#include <cstddef>
#include <cstdint>

#include "rules/server_settings.h"
#include "rules/trick_rules.h"

class CTrumpRules : public CTrickRules {
public:
    explicit CTrumpRules(const TableParams& params);

    // A full reset also reads the most bids of a chair from the server ini.
    void Reset(int full) override;

    // ---- Cards ------------------------------------------------------------------------
    int GetCardSuit(CardId id) override;
    int GetCardRank(CardId id) override;
    // The first deck's id of the card; -1 for a suit and rank that name no card.
    CardId MakeCardId(int suit, int rank) override;

    // ---- Card classes (the client sorts and judges its hand with them) ----------------
    int IsPermanentTrump(int suit, int rank, int flag, int trumpSuit, int trumpRank) override;
    // 0 level cards, 1 sevens, 2 jokers, 3 special trumps, -1 no permanent trump.
    int GetPermanentTrumpClass(int suit, int rank, int flag, int trumpSuit, int trumpRank);
    int IsLevelCard(int suit, int rank, int flag, int trumpSuit, int trumpRank);
    int IsSeven(int suit, int rank, int flag, int trumpSuit, int trumpRank);
    int IsJoker(int suit, int rank, int flag, int trumpSuit, int trumpRank);
    int IsSpecialTrump(int suit, int rank, int flag, int trumpSuit, int trumpRank);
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
    PlayType CheckLead(const CardId* hand, const CardId* chosen, int n, int trumpSuit, int trumpRank);
    // How many of the ids are of that kind.
    int CountCardsAtIndex(const CardId* ids, int n, int kind);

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

    // ---- The deal ---------------------------------------------------------------------
    // Without the threes and fours (every chair carrying CHAIROPT_NO_THREES_FOURS) the
    // hands hold 21 cards and the deal never reaches those cards.
    int ShuffleAndDeal() override;
    int BuildCardRecords(const int* permutation, int count) override;
    int GetCardsPerChair() override;
    // Rebuilds the deck records from given hands (chairCount lists of 33) and the
    // bottom, card index by card index.
    int LoadDealtCards(const CardId (*hands)[kHandSlots], const CardId* bottom);

    // ---- Banker, sides and bidding ------------------------------------------------------
    // Random in the first hand, afterwards the banker the last result named.
    int ChooseBanker() override;
    int GetBankerFromResult(const HandResultRecord& result) override;
    int IsSameSide(int a, int b) override;
    int SetStartPhase() override;
    // Bids fall from maxBid to minBid; a lower bid is stronger. 1 taken, 0 refused.
    int Bid(BidRecord& request, int* finished) override;
    // The banker calls next; sets the sides and the stake multiplier.
    int EndBidding() override;
    int NextActiveBidder();
    int EnterCallingPhase();
    int MaxAuction() const { return maxAuction_; }
    void SetMaxAuction(int bids) { maxAuction_ = bids; }
    int StakeMultiplier() const { return stakeMultiplier_; }

    // ---- Scoring --------------------------------------------------------------------------
    int CalcScoreChanges(const HandResultRecord& result, int a, int b, int32_t* out) override;
    int IsBankerSideWin(const HandResultRecord& result, int a, int chair) override;
    int ApplyStakes(const HandResultRecord& result, int a, int32_t* scoreRow, int32_t* silverRow) override;
    int CalcLevelSteps(const HandResultRecord& result, int a, int* attackersWon) override;
    // 0 when a card of the play is no trump, 2 when it holds a pair, else 1.
    int GetBottomMultiplier(const CardId* ids) override;

    // ---- Bonus (every chair carrying CHAIROPT_BONUS) ---------------------------------------
    // Notes the permanent trumps among the chair's 33 ids; 1 when its bonus grew.
    int RecordBonusCards(int chair, const CardId* ids, int reserved) override;
    int CalcBonusPoints() override;
    int CalcHandBonus(const CardId* ids, int trumpSuit, int trumpRank, int n);
    const CardId* BonusHand(int chair) const;
    int BonusChanged() const { return bonusChanged_; }

    // ---- Records ------------------------------------------------------------------------
    int GetSnapshotSize() override;
    int FillSnapshot(void* out, size_t size, int chair, int hideHand) override;
    int GetRoundStartSize() override;
    int FillRoundStart(void* out, size_t size, int chair, int hideHand) override;
    int GetResultSize() override;

    // ---- The score board and the chairs' flags (four chairs) ------------------------------
    // The chair's score (or silver) change of that hand number; 0 outside the board.
    int GetScoreHistory(int chair, int hand) const;
    int GetScoreTotal(int chair) const { return chair >= 0 && chair < 4 ? scoreTotals_[chair] : 0; }
    // Byte 0..3 of the chair's on-line flags.
    int GetOnlineFlag(int chair, int index) const;
    void SetOnlineFlag(int chair, int index, int value);
    int GetQuitRequests(int chair) const { return chair >= 0 && chair < 4 ? quitRequests_[chair] : 0; }
    void SetQuitRequests(int chair, int count) {
        if (chair >= 0 && chair < 4) quitRequests_[chair] = count;
    }

    static constexpr int kHistoryHands = 100;

private:
    void ResetGameState(int full);

protected:
    // The banker names the suit by its two, which it need not hold.
    int ShownCardsMustBeHeld() override;
    void FillResultRecord(HandResultRecord& result, int a, int b) override;

    int maxAuction_ = kDefaultMaxAuction;
    CardId bonusHands_[4][kHandSlots] = {};
    int32_t chairRowA_[4] = {-1, -1, -1, -1};
    int32_t chairRowB_[4] = {-1, -1, -1, -1};
    int32_t trumpsLeft_[4] = {-1, -1, -1, -1};
    int bonusChanged_ = 0;
    int stakeMultiplier_ = 1;
    int32_t scoreHistory_[4][kHistoryHands] = {};
    int32_t scoreTotals_[4] = {};
    uint8_t onlineFlags_[4][4] = {};
    int32_t quitRequests_[4] = {};
};
