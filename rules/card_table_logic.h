#pragma once
// The card layer of the table: the deck as an array of card records, shuffling and
// dealing, who holds which card, one CardCounts per chair, the bottom, the generic
// point bidding, the points captured in tricks and the think-time limit. It also
// converts between card lists and counts for the layers above and for the client.
#include <array>
#include <string>
#include <vector>

#include "rules/card.h"
#include "rules/card_set.h"
#include "rules/request_bodies.h"
#include "rules/table_logic.h"

class CCardTableLogic : public CTableLogic {
public:
    explicit CCardTableLogic(const TableParams& params);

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
    // The ids the chair holds (empty for an invalid chair).
    const CardSet& ChairCards(int chair) const;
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
    int SetSidesByBanker();
    int GetDealOffset();
    int GetCutPosition();
    CardId GetTurnedCard();
    int PickDealStartChair();
    int GetFirstChair();
    int PickNextDealStartChair();
    int GetNextFirstChair();
    int IsTrickClosed();
    int NextChairWithCards(int chair);
    int Shuffle();
    // Appends one record per id of the permutation.
    virtual int BuildCardRecords(const int* permutation, int count);
    // The debug deck of test.ini: with [Card] Made non-zero its Total fixes the
    // permutation (answers 1), else the permutation is written there (answers 0).
    int LoadPresetDeck(int* permutation, int count);
    // With Made non-zero reads the key under [Card] into value (answers 1), else
    // writes value there (answers 0).
    int PresetValue(const char* key, int* value);
    virtual int GetCardsPerChair();
    int Deal();
    int IsDeckComplete();
    int FindRecordIndex(CardId id);
    CardId GetRecordId(int index);
    int CardsLeft(int chair);
    int ChairHoldsCard(int chair, CardId id);
    int ChairHoldsCards(int chair, const CardId* ids);  // 64 slots
    int ChairHoldsCardList(int chair, const CardId* ids, int n);
    int GetChairHandIds(int chair, CardId* out, int n);
    CardId FirstCardOf(int chair);
    int GetOwner(CardId id);
    int GetState(CardId id);
    int SetState(CardId id, int state);
    int SetOwner(CardId id, int owner);
    int TransferCard(CardId id, int chair);
    virtual int RemovePlayedCards(int chair, const CardId* ids);  // 64 slots
    int DecCountOfCard(int chair, CardId id);
    int IncCountOfCard(int chair, CardId id);
    int DecCountAt(int chair, int kind);
    int IncCountAt(int chair, int kind);
    int IsTurnedCard(CardId id);
    // Adds 1 at the kind of every id >= 0 (out is not cleared); answers the cards
    // counted. Ids without a kind of the counts are not counted.
    int IdsToCounts(const CardId* ids, int n, CardCounts& out);
    // out (n slots) cleared to -1, then kind by kind every id of the list of a kind
    // that the counts hold; answers the ids written.
    int CountsToIds(const CardCounts& counts, const CardId* ids, int n, CardId* out);
    // As many ids of each kind as the counts say, from the cards the chair holds;
    // out has 64 slots. Answers the ids written.
    int CountsToChairIds(const CardCounts& counts, CardId* out, int chair);
    // Index of the first record of the kind in the chair's hand, marked picked in
    // the working copy; -1 when none.
    int TakeRecordOfKind(std::vector<CardRecord>& work, int kind, int chair);
    CardId FindAnyRecordOfKind(int kind);
    int GetCountIndex(CardId id);
    int CountKinds(const CardCounts& counts);
    int CountRanks(const int* ranks);
    int TotalCount(const CardCounts& counts);
    int TotalRanks(const int* ranks);
    int FirstKind(const CardCounts& counts);
    int FirstRank(const int* ranks);
    // The generic table knows no suits: suit 0, rank id + 1, no card ids.
    virtual int GetCardSuit(CardId id);
    virtual int GetCardRank(CardId id);
    virtual CardId MakeCardId(int suit, int rank);
    int SameIgnoringBits(int a, int b, int mask);

    // ---- Plays, tricks and bidding (the trick layer replaces most) --------------------
    virtual int UpdateTrickPhase();
    virtual int AdvanceTurn();
    virtual int RecordPlay(int chair, const CardId* ids, PlayType type);
    int GetTrickPoints(int chair, const CardId* ids, PlayType type);
    virtual int AddTrickPoints(int chair, const CardId* ids, PlayType type);
    // Notes the permanent trumps among a play's 33 ids for the bonus; the play steps
    // call it for plays that hold any.
    virtual int RecordBonusCards(int chair, const CardId* ids, int reserved);
    int GetCardPoints(CardId id);
    int CheckHandEnd(int chair);
    // 1 taken (finished set when the bidding is over), 0 refused.
    virtual int Bid(BidRecord& request, int* finished);
    virtual int EndBidding();
    int IsThinkTimeOver();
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
    bool IsCountIndex(int kind) const { return kind >= 0 && kind < countSlots_; }
    std::string PresetFile() const;

    // The deck. Every change of a record's state or owner goes through MoveCard, which
    // keeps the chairs' card sets; records are found by id without a search.
    void ClearDeck();
    void AppendCardRecord(CardId id);
    CardRecord* FindRecord(CardId id);
    CardRecord& RecordAt(int index) { return deck_[static_cast<size_t>(index)]; }
    void MoveCard(CardRecord& record, int state, int owner);
    // The cards (held by the chair, each once) leave its hand as played.
    void TakePlayedCards(int chair, const CardId* cards, int count);

    // What the card hooks answer for each id, read once: the kind (-1 when the id
    // has no kind of the counts) and the card points.
    int KindOfCard(CardId id) { return CardSet::IsCard(id) ? Decoding().kind[id] : -1; }
    int PointsOfCard(CardId id) { return CardSet::IsCard(id) ? Decoding().points[id] : 0; }

private:
    struct CardDecoding {
        bool built = false;
        int8_t kind[kDeckCards] = {};
        int8_t points[kDeckCards] = {};
    };
    const CardDecoding& Decoding() {
        if (!decoding_.built) Decode();
        return decoding_;
    }
    void Decode();
    void ResetCardState(int full);

    std::vector<CardRecord> deck_;
    int16_t deckIndex_[kDeckCards];  // first record of each id, -1 none
    CardSet hands_[kMaxChairs];
    CardDecoding decoding_;

protected:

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
