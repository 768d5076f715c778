#pragma once
// The card layer of the table: the deck as an array of card records, shuffling and
// dealing, who holds which card, one CardCounts per chair, the bottom, the generic
// point bidding, the points captured in tricks and the think-time limit. It also
// converts between card lists and counts for the layers above and for the client.
#include <array>
#include <string>
#include <vector>

#include "bench/rules_baseline/card.h"
#include "bench/rules_baseline/request_bodies.h"
#include "bench/rules_baseline/table_logic.h"

namespace rules_baseline {

class CCardTableLogic : public CTableLogic {
public:
    explicit CCardTableLogic(const TableParams& params);
    ~CCardTableLogic() override;

    // ---- Parameters ----------------------------------------------------------------
    int TotalCards() const { return totalCards_; }
    int DeckCount() const { return deckCount_; }
    int MaxHandCards() const { return maxHandCards_; }
    int BottomCards() const { return bottomCards_; }
    int CountSlots() const { return countSlots_; }
    int SuitStride() const { return suitStride_; }
    int RankSlots() const { return rankSlots_; }
    int MinTractorLength(int groupSize) const;
    int ThinkSeconds() const { return thinkSeconds_; }
    int TimeValueA() const { return timeValueA_; }
    int TimeValueB() const { return timeValueB_; }
    int MaxBid() const { return maxBid_; }
    int MinBid() const { return minBid_; }
    int DefaultBid() const { return defaultBid_; }

    // ---- State ---------------------------------------------------------------------
    const std::vector<CardRecord>& Deck() const { return deck_; }
    // The chair's cards by kind (all zero for an invalid chair).
    const CardCounts& ChairCounts(int chair) const;
    const CardId* Bottom() const { return bottom_; }
    int GetBidCount() const { return bidCount_; }
    const BidEntry* Bids() const { return bids_; }
    int GetWinningBid() const { return winningBid_; }
    int GetDealStartChair() const { return dealStartChair_; }
    int GetFirstChairValue() const { return firstChair_; }
    int DealOffset() const { return dealOffset_; }
    int CutPosition() const { return cutPosition_; }
    CardId TurnedCard() const { return turnedCard_; }
    int RunningPoints() const { return runningPoints_; }
    const CardId* CapturedCards(int chair) const;
    int CapturedCount(int chair) const { return Row(capturedCount_, chair); }
    int TrickPlays() const { return trickPlays_; }
    uint32_t LastPlayTick() const { return lastPlayTick_; }

    // ---- Replaced table operations ------------------------------------------------------
    void Reset(int full) override;
    int ShuffleAndDeal() override;
    int ContinueFromResult(const void* result, size_t size) override;
    int AddWrapsToSet(const HandResultRecord& result) override;
    int GetStatusSize() override;
    int GetResultSize() override;

    // ---- Card operations ----------------------------------------------------------
    virtual int MakeAutoPlay(PlayCardsRequest& request);
    virtual int SetSidesByBanker();
    virtual int GetDealOffset();
    virtual int GetCutPosition();
    virtual CardId GetTurnedCard();
    virtual int PickDealStartChair();
    virtual int GetFirstChair();
    virtual int PickNextDealStartChair();
    virtual int GetNextFirstChair();
    virtual int IsTrickClosed();
    virtual int NextChairWithCards(int chair);
    virtual int Shuffle();
    // Appends one record per id of the permutation.
    virtual int BuildCardRecords(const int* permutation, int count);
    // The debug deck of test.ini: with [Card] Made non-zero its Total fixes the
    // permutation (answers 1), else the permutation is written there (answers 0).
    virtual int LoadPresetDeck(int* permutation, int count);
    // With Made non-zero reads the key under [Card] into value (answers 1), else
    // writes value there (answers 0).
    virtual int PresetValue(const char* key, int* value);
    virtual int GetCardsPerChair();
    virtual int Deal();
    virtual int IsDeckComplete();
    virtual int FindRecordIndex(CardId id);
    virtual CardId GetRecordId(int index);
    virtual int CardsLeft(int chair);
    virtual int ChairHoldsCard(int chair, CardId id);
    virtual int ChairHoldsCards(int chair, const CardId* ids);  // 64 slots
    virtual int ChairHoldsCardList(int chair, const CardId* ids, int n);
    virtual int GetChairHandIds(int chair, CardId* out, int n);
    virtual CardId FirstCardOf(int chair);
    virtual int GetOwner(CardId id);
    virtual int GetState(CardId id);
    virtual int SetState(CardId id, int state);
    virtual int SetOwner(CardId id, int owner);
    virtual int TransferCard(CardId id, int chair);
    virtual int RemovePlayedCards(int chair, const CardId* ids);  // 64 slots
    virtual int DecCountOfCard(int chair, CardId id);
    virtual int IncCountOfCard(int chair, CardId id);
    virtual int DecCountAt(int chair, int kind);
    virtual int IncCountAt(int chair, int kind);
    virtual int IsTurnedCard(CardId id);
    // Adds 1 at the kind of every id >= 0 (out is not cleared); answers the cards
    // counted. Ids without a kind of the counts are not counted.
    virtual int IdsToCounts(const CardId* ids, int n, CardCounts& out);
    // out (n slots) cleared to -1, then kind by kind every id of the list of a kind
    // that the counts hold; answers the ids written.
    virtual int CountsToIds(const CardCounts& counts, const CardId* ids, int n, CardId* out);
    // As many ids of each kind as the counts say, from the cards the chair holds;
    // out has 64 slots. Answers the ids written.
    virtual int CountsToChairIds(const CardCounts& counts, CardId* out, int chair);
    // Index of the first record of the kind in the chair's hand, marked picked in
    // the working copy; -1 when none.
    virtual int TakeRecordOfKind(std::vector<CardRecord>& work, int kind, int chair);
    virtual CardId FindAnyRecordOfKind(int kind);
    virtual int GetCountIndex(CardId id);
    virtual int CountKinds(const CardCounts& counts);
    virtual int CountRanks(const int* ranks);
    virtual int TotalCount(const CardCounts& counts);
    virtual int TotalRanks(const int* ranks);
    virtual int FirstKind(const CardCounts& counts);
    virtual int FirstRank(const int* ranks);
    // The generic table knows no suits: suit 0, rank id + 1, no card ids.
    virtual int GetCardSuit(CardId id);
    virtual int GetCardRank(CardId id);
    virtual CardId MakeCardId(int suit, int rank);
    virtual int SameIgnoringBits(int a, int b, int mask);

    // ---- Plays, tricks and bidding (the trick layer replaces most) --------------------
    virtual int UpdateTrickPhase();
    virtual int AdvanceTurn();
    virtual int RecordPlay(int chair, const CardId* ids, PlayType type);
    virtual int GetTrickPoints(int chair, const CardId* ids, PlayType type);
    virtual int AddTrickPoints(int chair, const CardId* ids, PlayType type);
    virtual int RecordBonusCards(int chair, const CardId* ids, int reserved);
    virtual int GetCardPoints(CardId id);
    virtual int CheckHandEnd(int chair);
    // 1 taken (finished set when the bidding is over), 0 refused.
    virtual int Bid(BidRecord& request, int* finished);
    virtual int EndBidding();
    virtual int IsThinkTimeOver();
    // 1 legal with out (64 slots) = the play, 0 illegal.
    virtual int ValidatePlay(int chair, const CardId* ids, int n, int reserved, CardId* out);

protected:
    void FillStatusRecord(TableStatusRecord& status, int chair, int hideHand) override;
    // What the card layer knows of the snapshot and the deal record; the game's
    // rules object adds the trick, trump and score-board fields.
    void FillSnapshotCardPart(TableSnapshot& snapshot, int chair, int hideHand);
    void FillRoundStartCardPart(RoundStartRecord& record, int chair, int hideHand);
    // The table words, bids and hand that both records carry under the same names.
    template <typename Record>
    void FillSharedDealWords(Record& record, int chair, int hideHand);
    // Builds the deck with the cards of ranks lowRank..highRank of the four suits
    // after all the others, each part in permutation order, so that a deal that
    // stops short never reaches them.
    void BuildCardRecordsHoldingBack(const int* permutation, int count, int lowRank, int highRank);
    void SetMaxHandCards(int cards) { maxHandCards_ = cards; }
    CardRecord* FindRecord(CardId id);
    bool IsCountIndex(int kind) const { return kind >= 0 && kind < countSlots_; }
    std::string PresetFile() const;

    // Deck parameters.
    int totalCards_;
    int deckCount_;
    int maxHandCards_;
    int bottomCards_;
    int countSlots_;
    int suitStride_;
    int rankSlots_;
    std::array<int, 16> minTractorLength_;
    int thinkSeconds_;
    int timeValueA_;
    int timeValueB_;
    int maxBid_;
    int minBid_;
    int defaultBid_;

    std::vector<CardRecord> deck_;
    CardCounts counts_[kMaxChairs] = {};
    CardId bottom_[kBottomSlots] = {};
    int bidCount_ = 0;
    BidEntry bids_[kBidSlots] = {};
    int winningBid_ = 0;
    int dealStartChair_ = -1;
    int firstChair_ = -1;
    int dealOffset_ = 0;
    int cutPosition_ = -1;
    CardId turnedCard_ = kNoCard;
    int runningPoints_ = 0;
    CardId capturedCards_[kMaxChairs][kPlaySlots] = {};
    int32_t capturedCount_[kMaxChairs] = {};
    uint32_t lastPlayTick_ = 0;
    int trickPlays_ = 0;
};

}  // namespace rules_baseline
