#pragma once
// The trick-taking layer of the card table: each chair's level, the trump suit and
// rank of the hand, which cards are trumps, the order of the cards inside a trick,
// which kinds follow each other in a tractor, the trump call, the bottom that the
// banker takes up and buries, what a play is and whether a lead or a follow is legal.
//
// Kinds are CardCounts indices (suit * 14 + rank value). A card's suit class is the
// suit it follows as: its own suit, except that every trump belongs to the trump
// suit's class (class 4 for the permanent trumps when there is no trump suit).
//
// Every id list handed to the play checks has n slots, -1 for an empty slot.
#include <array>
#include <cstdint>

#include "rules/card_set.h"
#include "rules/card_table_logic.h"
#include "rules/combination_lists.h"
#include "rules/pair_runs.h"
#include "rules/request_bodies.h"
#include "rules/table_records.h"
#include "rules/trump_table.h"

inline constexpr int kNoTrumpSuit = 4;

// The two modes of MatchLeadStructure.
inline constexpr int MATCH_CHECK = 0;
inline constexpr int MATCH_SELECT = 1;

// A play the table has read: whose it is, its cards (the ids first, then -1), their
// number and counts and, once judged, its type; carried from the check to the apply.
struct CheckedPlay {
    int chair = -1;
    PlayType type = PLAY_NONE;
    int count = 0;
    CardId cards[kPlaySlots];
    CardCounts counts{};
    CardSet set;
};

// What one play did at the table.
struct PlayOutcome {
    int result = 0;             // 1 played, 0 refused, -1 a failed throw; nothing changes unless 1
    PlayType type = PLAY_NONE;  // of the cards given
    int forcedCount = 0;        // with -1: the cards that must be played instead, then -1
    CardId forced[kPlaySlots];
    bool trickClosed = false;   // the play completed the trick; the winner leads next
    int winner = -1;            // chair that took the closed trick
    int points = 0;             // the card points the closed trick carried to it
    int nextChair = -1;
    bool handOver = false;      // the play ended the hand
};

class CTrickRules : public CCardTableLogic {
public:
    explicit CTrickRules(const TableParams& params);

    // ---- Parameters and state ---------------------------------------------------------
    int CallSeconds() const { return callSeconds_; }
    int BurySeconds() const { return burySeconds_; }
    int PointsPerLevel() const { return pointsPerLevel_; }
    int LevelThreshold() const { return levelThreshold_; }
    int LowestLevel() const { return lowestLevel_; }
    int HighestLevel() const { return highestLevel_; }
    int LevelLimit() const { return levelLimit_; }
    int GetTrumpSuit() const { return trumpSuit_; }
    int GetTrumpRank() const { return trumpRank_; }
    int GetLevel(int chair) const { return Row(levels_, chair); }
    int CallsMade() const { return callsMade_; }
    int GetCallChair() const { return callChair_; }
    // The chair's call record (all zero for an invalid chair).
    const CallRecord& GetCallRecord(int chair) const;
    int WinningCallCount() const { return winningCallCount_; }

    // The current trick: plays made, the lead and each play in play order.
    int LeadCount() const { return leadCount_; }
    int LeadClass() const { return leadClass_; }
    int WinnerIndex() const { return winnerIndex_; }
    int PlayChairAt(int index) const;
    PlayType PlayTypeAt(int index) const;
    // 64 slots; all -1 for an index outside the trick.
    const CardId* PlayCardsAt(int index) const;

    // ---- Replaced table operations ----------------------------------------------------
    void Reset(int full) override;
    int StartGame(int* badChair, const StartSettings& settings) override;
    int ContinueFromResult(const void* result, size_t size) override;
    int SetStartPhase() override;
    int WhoTimedOut(int chair, int seconds) override;
    int CalcScoreChanges(const HandResultRecord& result, int a, int b, int32_t* out) override;
    int IsBankerSideWin(const HandResultRecord& result, int a, int chair) override;
    // Fills the request for its chair: the follow proposal while a trick is open,
    // else the chair's first card as a single lead.
    int MakeAutoPlay(PlayCardsRequest& request) override;

    // ---- Card classes (suit 0..4 and rank value as CardSuit/CardRank give them) ------
    // The flag lets the trump suit's own level card drop out with OPT_TRUMP_LEVEL_APART.
    virtual int IsPermanentTrump(int suit, int rank, int flag, int trumpSuit, int trumpRank);
    int IsTrump(int suit, int rank, int trumpSuit, int trumpRank);
    // -1 for an index that is no card kind.
    int GetKindSuitClass(int kind, int trumpSuit, int trumpRank);
    int GetSuitClass(CardId id, int trumpSuit, int trumpRank);
    // The one class of all counted cards; -1 when empty or of several classes.
    int GetCountsSuitClass(const CardCounts& counts, int trumpSuit, int trumpRank);
    int CountSuitClasses(const CardId* ids, int n, int trumpSuit, int trumpRank);
    int CountClassCards(const CardCounts& counts, int cls, int trumpSuit, int trumpRank);
    int CountClassIds(const CardId* ids, int n, int cls, int trumpSuit, int trumpRank);

    // ---- Card order ------------------------------------------------------------------
    // 1 A ranks higher, -1 B higher, 0 same kind (or equal cards without firstWins),
    // -2 not comparable. With firstWins equal cards keep A ahead and a card of another
    // suit that is no trump never beats A.
    int CompareCards(int kindA, int kindB, int firstWins, int flag, int trumpSuit, int trumpRank);
    int CompareCardIds(CardId a, CardId b, int firstWins, int flag, int trumpSuit, int trumpRank);
    // Two permanent trumps.
    virtual int CompareTrumps(int suitA, int rankA, int suitB, int rankB, int firstWins, int flag,
                              int trumpSuit, int trumpRank);
    // 1 when kind B is the kind directly above kind A in a tractor.
    int AreAdjacent(int kindA, int kindB, int flag, int trumpSuit, int trumpRank);
    virtual int AreTrumpsAdjacent(int suitA, int rankA, int suitB, int rankB, int flag, int trumpSuit,
                                  int trumpRank);
    // Kind searches inside one suit; -1 when none.
    int HighestPlainTrump(int flag, int trumpSuit, int trumpRank);
    int NextPlainTrumpAbove(int kind, int flag, int trumpSuit, int trumpRank);
    int NextNonTrumpAbove(int kind, int trumpSuit, int trumpRank);
    int IsOffSuitLevelCard(int kind, int trumpSuit, int trumpRank);
    // The highest / lowest kind present (-1 none); equal kinds in a fixed order.
    int HighestKind(const CardCounts& counts, int flag, int trumpSuit, int trumpRank);
    int LowestKind(const CardCounts& counts, int flag, int trumpSuit, int trumpRank);
    CardId LowestCardId(const CardId* ids, int n, int flag, int trumpSuit, int trumpRank);
    // The tables of one trump, built on first use from the hooks above and kept, one
    // per trump suit (the last for suits outside 0..4).
    const TrumpTable& Table(int trumpSuit, int trumpRank) {
        TrumpTable& table = tables_[trumpSuit >= 0 && trumpSuit < 5 ? static_cast<size_t>(trumpSuit) : tables_.size() - 1];
        if (!table.built || table.trumpSuit != trumpSuit || table.trumpRank != trumpRank)
            BuildTrumpTable(table, trumpSuit, trumpRank);
        return table;
    }

    // ---- Levels and the trump of a hand ------------------------------------------------
    int GetStartTrumpSuit();
    int GetStartTrumpRank();
    int InitLevels();
    int GetNextTrumpSuit();
    int GetNextTrumpRank(const HandResultRecord& result);
    virtual int CalcLevelSteps(const HandResultRecord& result, int a, int* attackersWon);
    // Answers the chair's new level (-1 for an invalid chair).
    int RaiseLevel(int chair, int steps, int* wraps);
    // Raises the winning side's levels; answers the wraps.
    int CalcLevelChanges(const HandResultRecord& result, int a, int* attackersWon, int* wraps);
    int ChooseNextBanker(const HandResultRecord& result, int a, int attackersWon);

    // ---- Calling and the bottom --------------------------------------------------------
    // 1 accepted, 0 refused (nothing changed, a log line written).
    virtual int CallTrump(const CallTrumpRequest& request);
    // 0 while not every chair has passed or called, else 1 after fixing the trump.
    int EndCalling();
    int CompareSuits(int a, int b);
    int GetCallBanker();
    virtual int GiveBottomToBanker();
    // Both refuse (0, nothing changed) unless the banker holds bottomCards distinct
    // cards in the first slots.
    int AcceptBury(const BuryBottomRequest& request);
    int BuryBottom(const BuryBottomRequest& request);
    int EnterBuryingPhase();
    int EnterPlayingPhase();

    // ---- Plays -------------------------------------------------------------------------
    virtual PlayType GetPlayType(const CardId* ids, int n, int trumpSuit, int trumpRank);
    // The type of a legal lead, 0 when illegal.
    PlayType ClassifyLead(const CardId* ids, int n, int trumpSuit, int trumpRank);
    // 1 legal, 0 not. hand, played and lead each have n slots.
    int CheckFollow(const CardId* hand, int n, const CardId* played, int playedCount, int leadClass,
                    int leadCount, const CardId* lead, int trumpSuit, int trumpRank);
    // out (n slots) receives a legal follow from the hand; answers 1.
    int SelectFollowCards(const CardId* hand, int n, CardId* out, int leadClass, int leadCount,
                          const CardId* lead, int trumpSuit, int trumpRank);
    // MATCH_CHECK: 1/0 whether the play honours the lead's combinations as far as the
    // hand allows. MATCH_SELECT: play receives the combinations that must be played.
    int MatchLeadStructure(const CardId* lead, int n, int leadClass, const CardCounts& hand,
                           CardCounts& play, int mode, int trumpSuit, int trumpRank);

    // ---- Throws, trick comparison and the trick flow -----------------------------------
    // 1 the throw stands (with force: out, 64 slots, holds the cards that must be played
    // instead), 0 it fails. hands holds every chair's counts.
    int CheckThrow(const CardCounts& throwCounts, int thrower, const CardCounts* hands, int force,
                   CardId* out, int trumpSuit, int trumpRank);
    int CheckThrowIds(const CardId* ids, int n, int thrower, const CardCounts* hands, int force,
                      CardId* out, int trumpSuit, int trumpRank);
    // 1 legal (out, 64 slots, = the play), 0 refused, -1 a failed throw (out = the
    // cards that must be played instead). Only the chair whose turn it is may play,
    // and only cards it holds.
    int ValidatePlay(int chair, const CardId* ids, int n, int reserved, CardId* out) override;
    // A the current winner, B the challenger: > 0 A stays ahead, < 0 B beats A, -2 a
    // type of A without a rule.
    int ComparePlayCounts(const CardCounts& a, PlayType typeA, const CardCounts& b, PlayType typeB,
                          int trumpSuit, int trumpRank);
    int ComparePlays(int n, const CardId* a, PlayType typeA, const CardId* b, PlayType typeB,
                     int trumpSuit, int trumpRank);
    // 1 the follow cannot beat the throw; -1 it can, with its deciding component in
    // componentOut / componentType.
    int CompareThrow(int n, const CardId* throwIds, PlayType throwType, const CardId* follow,
                     PlayType followType, CardCounts& componentOut, PlayType* componentType, int trumpSuit,
                     int trumpRank);
    // The component comparisons of the throw check: > 0 A stays ahead, < 0 B beats it.
    int CompareTractors(const CardCounts& a, const CardCounts& b, int trumpSuit, int trumpRank);
    int CompareGroups(const CardCounts& a, const CardCounts& b, int trumpSuit, int trumpRank);
    // The trick's winner once every chair has played; answers winnerIndex.
    int EndTrick();
    // Refuses (0, nothing changed) cards the chair does not hold and plays out of turn.
    int RemovePlayedCards(int chair, const CardId* ids) override;  // 64 slots
    int RecordPlay(int chair, const CardId* ids, PlayType type) override;
    int AddTrickPoints(int chair, const CardId* ids, PlayType type) override;
    int UpdateTrickPhase() override;
    int AdvanceTurn() override;
    // The table's one call per play (count slots of ids, -1 skipped): the turn and the
    // holding, the play's type, the lead or follow check (a throw with its forced
    // cards), then every step of the play: the cards leave the hand, the play enters
    // the trick (closing it after the last chair), its points are collected, the bonus
    // cards noted, the phase and the turn move on and the end of the hand is checked.
    PlayOutcome PlayCards(int chair, const CardId* ids, int count);
    // The steps of PlayCards for cards already judged, of the given type. 1 done, 0
    // refused with nothing changed (out of turn, or cards the chair does not hold).
    int ApplyPlay(int chair, const CardId* ids, PlayType type);  // 64 slots
    // Cards the chair played in this trick, into out (64 slots).
    int GetChairPlay(int chair, CardId* out);
    int GetBottomPoints(const CardId* bottom);
    int GetAttackersPoints();
    int IsLastTrickToAttackers();
    // Multiplier of the bottom's points from the last trick's winning play.
    virtual int GetBottomMultiplier(const CardId* ids);
    // CompareCardIds with firstWins 0; equal cards put the higher suit first.
    int SortCompareIds(CardId a, CardId b, int trumpSuit, int trumpRank);
    int GetStatusSize() override;
    int GetResultSize() override;

    // ---- Combinations ------------------------------------------------------------------
    // The highest run of at least minLength groups of the class; with *length non-zero
    // on entry exactly that many groups from the top of it. out gets the run, *length
    // its groups; take removes it from counts. 1 found, 0 not.
    int FindTractor(int minLength, int groupSize, CardCounts& counts, int cls, CardCounts& out,
                    int take, int* length, int trumpSuit, int trumpRank);
    // The highest kind of the class with at least groupSize cards, as groupSize cards.
    int FindGroup(int groupSize, CardCounts& counts, int cls, CardCounts& out, int take,
                  int trumpSuit, int trumpRank);
    int IsGroupOfSize(const CardCounts& counts, int size);
    int IsTractor(const CardCounts& counts, int minLength, int groupSize, int trumpSuit, int trumpRank);
    PlayType TractorTypeOf(int groupSize);
    PlayType GroupTypeOf(int groupSize);
    int SplitCombinations(const CardCounts& counts, int cls, CombinationLists& lists, int trumpSuit,
                          int trumpRank);
    void FreeCombinations(CombinationLists& lists);
    // 1 when the lists hold a combination of at least groups groups of groupSize cards.
    int HasCombination(const CombinationLists& lists, int groups, int groupSize);
    // Takes groups groups from the first entry of the list with the fewest groups (at
    // least groups) of groupSize cards: the lowest ones along its run. What remains
    // of the entry is split again into the lists. 1 taken, 0 none.
    int TakeCombination(CombinationLists& lists, int groups, int groupSize, int cls, CardCounts& out,
                        int trumpSuit, int trumpRank);
    int CountListCards(const CombinationLists& lists, int list);
    int SumLists(const CombinationLists& lists);
    // Kinds holding exactly copies cards over all entries.
    int CountKindsWith(const CombinationLists& lists, int copies);

protected:
    bool IsCardKind(int kind) const;
    int KindSuit(int kind) const { return suitStride_ > 0 ? kind / suitStride_ : 0; }
    int KindRank(int kind) const { return suitStride_ > 0 ? kind % suitStride_ : 0; }
    int KindOf(int suit, int rank) const { return suit * suitStride_ + rank; }
    // Strict order along the trump order (firstWins clear); cards that rank equal go
    // by kind index, so every sort of the same cards gives the same sequence. The
    // places of the trump tables follow it.
    bool KindBelow(int a, int b, int trumpSuit, int trumpRank);
    // The cards of the class only.
    CardCounts ClassOnly(const CardCounts& counts, int cls, int trumpSuit, int trumpRank);
    // The position of the entry TakeCombination would take from (-1 none); out, when
    // given, receives the groups it would take, lowest first by the table's order.
    int PickCombination(const CombinationLists& lists, int groups, int groupSize, const TrumpTable* table,
                        CardCounts* out);
    // The play type of real cards, each given once; triples only where the deck has them.
    PlayType ClassifyPlay(const CardId* ids, int n, int trumpSuit, int trumpRank, bool triples);
    // Whether kinds, each held as one group, of one class follow each other up the ladder.
    bool IsRunOfKinds(const TrumpTable& table, KindSet kinds, int cls, int minLength);

    // A hand or a play seen through the lead's class: its cards of the class and the
    // kinds of the class it holds twice.
    struct ClassCards {
        int cards = 0;
        KindSet pairs = 0;
    };
    // What a lead asks of a follow: its shape and its number of cards.
    struct LeadAsk {
        LeadShape shape;
        int cards = 0;
    };
    LeadAsk AskOfLead(const TrumpTable& table, const CardId* lead, int n, int leadClass);
    int AnswersLead(const TrumpTable& table, const LeadAsk& ask, const ClassCards& hand, const ClassCards& play);
    // The follow check on the hand and a play of it (playCount cards): the lead's
    // count, the class rule, then the lead's shape.
    int FollowIsLegal(const TrumpTable& table, const CardSet& hand, const CardSet& play, int playCount, int leadClass,
                      int leadCount, const CardId* lead, int leadSlots);
    // The trick comparison on the kinds of two plays: > 0 A stays ahead, < 0 B beats
    // it, -2 a type of A without a rule.
    int ComparePlayKinds(const TrumpTable& table, KindSet a, PlayType typeA, KindSet b, PlayType typeB);
    // Gives the bottomCards deck records from position first on to the banker; records
    // no longer in the deck are left alone.
    int GiveRecordsToBanker(int first);
    // Whether a call must show cards the caller holds.
    virtual int ShownCardsMustBeHeld();
    int CanBury(const BuryBottomRequest& request);
    void FillResultRecord(HandResultRecord& result, int a, int b) override;
    void FillStatusRecord(TableStatusRecord& status, int chair, int hideHand) override;
    // The index in the trick of the chair's play, -1 none.
    int PlayIndexOf(int chair) const;

    // The steps shared by ValidatePlay, ApplyPlay and PlayCards. ReadPlay takes the
    // chair's play when it is its turn and it holds every card, each once; JudgePlay
    // sets its type and answers 1 legal, 0 illegal, -1 a failed throw (forced, 64
    // slots, receives the cards to play instead); ApplyCheckedPlay runs the steps.
    bool ReadPlay(int chair, const CardId* ids, int n, CheckedPlay& play);
    int JudgePlay(CheckedPlay& play, CardId* forced);
    void ApplyCheckedPlay(const CheckedPlay& play, PlayOutcome& outcome);
    // The per-play steps, told once whether the play closes the trick. EnterTrick
    // takes the play's count cards first in the list.
    void EnterTrick(int chair, const CardId* cards, int count, PlayType type, int index, bool closes);
    int CollectTrickPoints(int points, bool closes);
    void SetTrickOpen(bool open);
    void PassTurn(bool closes);
    int DecideTrick(int plays);
    // The component throw check: 1 when some chair beats a combination of the throw;
    // lastBeaten receives the last one beaten. hands are the class-only counts.
    int ThrowComponentsBeaten(const CardCounts& throwCounts, int cls, int thrower, const CardCounts* hands,
                              int skipThrower, CardCounts* lastBeaten, int trumpSuit, int trumpRank);
    // Whether a chair (the thrower only with includeThrower) holds a card beating the
    // kind at the place; held are the kinds of the throw's class each chair holds.
    bool BeatenBySingle(const TrumpTable& table, int place, int thrower, const KindSet* held, bool includeThrower);

    void BuildTrumpTable(TrumpTable& table, int trumpSuit, int trumpRank);

    // Parameters.
    int callSeconds_;
    int burySeconds_;
    int pointsPerLevel_;
    int levelThreshold_;
    int lowestLevel_;
    int highestLevel_;

    int levelLimit_ = 0;
    int trumpSuit_ = 0;
    int trumpRank_ = 0;
    int32_t levels_[kMaxChairs] = {};
    int callsMade_ = 0;
    int callChair_ = -1;
    CallRecord calls_[kMaxChairs] = {};
    int winningCallCount_ = 0;

    // The current trick; the trick flow fills it play by play.
    int winnerIndex_ = 0;
    int leadCount_ = 0;
    int leadClass_ = -1;
    int32_t playChairs_[kMaxChairs] = {};
    PlayType playTypes_[kMaxChairs] = {};
    CardId playCards_[kMaxChairs][kPlaySlots] = {};

private:
    void ResetTrickState(int full);

    std::array<TrumpTable, 6> tables_{};  // by trump suit 0..4, the last for any other
};
