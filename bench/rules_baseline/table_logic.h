#pragma once
// The game-independent table: up to 8 chairs with their users and sides, the phase
// bits and their times, the turn and each chair's think time, the start of a hand
// with its admission checks, the hand and set counters, the base of the hand result
// with the stake, silver, fee and settlement rules, and the summary and status
// records. Every operation is virtual so that the card layers can replace it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "net/wyd_lock.h"
#include "bench/rules_baseline/random_source.h"
#include "bench/rules_baseline/start_settings.h"
#include "bench/rules_baseline/table_params.h"
#include "bench/rules_baseline/table_records.h"
#include "bench/rules_baseline/table_user.h"
#include "bench/rules_baseline/tick_source.h"

namespace rules_baseline {

class CTableLogic {
public:
    explicit CTableLogic(const TableParams& params);
    virtual ~CTableLogic();
    CTableLogic(const CTableLogic&) = delete;
    CTableLogic& operator=(const CTableLogic&) = delete;

    // ---- Outside services --------------------------------------------------------
    // Not owned; null returns to the process-wide source.
    void SetRandomSource(CRandomSource* random) { random_ = random; }
    void SetTickSource(CTickSource* ticks) { ticks_ = ticks; }
    CRandomSource& Random() const { return random_ ? *random_ : DefaultRandom(); }
    CTickSource& Ticks() const { return ticks_ ? *ticks_ : DefaultTicks(); }
    uint32_t Now() const { return Ticks().Now(); }
    // Folder of the server-side settings files (ends in '/'); empty: the program's.
    void SetSettingsFolder(std::string folder) { settingsFolder_ = std::move(folder); }
    std::string SettingsFolder() const;
    // The table lock, for a table side that runs several operations as one.
    CWydLock& TableLock() { return tableLock_; }

    // ---- Parameters and table words ----------------------------------------------
    int RoomId() const { return roomId_; }
    int TableNo() const { return tableNo_; }
    int LevelScale() const { return levelScale_; }
    int ChairCount() const { return chairCount_; }
    int RuleOptions() const { return ruleOptions_; }
    bool HasRuleOption(int bits) const { return (ruleOptions_ & bits) == bits; }
    int ChairCounterLimit() const { return chairCounterLimit_; }
    int GetPhase() const { return phase_; }
    int GetHandNumber() const { return handNumber_; }
    int GetSetNumber() const { return setNumber_; }
    int GetBanker() const { return banker_; }
    int GetTableFlags() const { return tableFlags_; }
    void SetTableFlags(int flags) { tableFlags_ = flags; }
    int GetEndFlags() const { return endFlags_; }
    int BaseScore() const { return baseScore_; }
    int SilverBase() const { return silverBase_; }
    const StartSettings& Settings() const { return settings_; }
    const char* HandId() const { return handId_; }
    // Dice pair 0 or 1.
    void GetDice(int pair, int* a, int* b) const;
    uint32_t HandStartTick() const { return handStartTick_; }
    const HandResultRecord& StoredResult() const { return storedResult_; }

    // ---- Seating -----------------------------------------------------------------
    // Seats a copy of the entry at the chair (the table keeps its own copy, found
    // again with GetChairUser). 1 when seated; 0 when the chair is not valid, the
    // user id is not above 0, the chair holds another user or the user sits at
    // another chair. Seating the same user again at its chair updates the entry.
    virtual int SeatUser(int chair, const TableUser& user);
    // Registers the entry with the table and the chair without seating it (a user
    // who looks on at that chair). 1 when added or updated; 0 for an invalid chair
    // or a user id not above 0.
    virtual int AddChairUser(int chair, const TableUser& user);
    TableUser* GetChairUser(int chair);
    const TableUser* GetChairUser(int chair) const;
    // The chair the user sits at, -1 when not seated.
    int GetUserChair(int userId) const;
    // Any user known to the table, seated or not.
    TableUser* FindUser(int userId);
    // The chair's own list of users (the seated one and those who look on there).
    std::vector<int> ChairUserIds(int chair) const;

    virtual void ClearChair(int chair);
    virtual void RemoveUserEntry(int userId, int chair);
    virtual void ForgetUser(int userId, int flag);
    virtual int RemoveSeatedUser(int userId, int deleteFlag);
    virtual int IsUserActive(int userId);
    virtual int IsUserInactive(int userId);
    virtual TableUser* FindActiveUser(int userId);
    virtual TableUser* FindInactiveUser(int userId);
    virtual int IsValidChair(int chair) const;
    virtual int HasUsers();
    virtual int CountSeatedUsers();
    virtual int CountActiveUsers();
    virtual int GetUserResultValue(int userId);
    virtual int GetWaitingCount();
    void AddWaitingCount(int delta);

    // ---- Per-chair words (0 for an invalid chair; setters ignore it) -------------
    int GetChairFlags(int chair) const { return Row(chairFlags_, chair); }
    void SetChairFlags(int chair, int word) { SetRow(chairFlags_, chair, word); }
    int GetChairOptions(int chair) const { return Row(chairOptions_, chair); }
    void SetChairOptions(int chair, int word) { SetRow(chairOptions_, chair, word); }
    int GetRequestWord(int chair) const { return Row(requestWords_, chair); }
    void SetRequestWord(int chair, int word) { SetRow(requestWords_, chair, word); }
    int GetChairStatus(int chair) const { return Row(statusWords_, chair); }
    void SetChairStatus(int chair, int word) { SetRow(statusWords_, chair, word); }
    int GetSide(int chair) const { return IsValidChair(chair) ? sides_[chair] : -1; }
    void SetSide(int chair, int side) { SetRow(sides_, chair, side); }
    int GetCapturedPoints(int chair) const { return Row(capturedPoints_, chair); }
    int GetBonusPoints(int chair) const { return Row(bonusPoints_, chair); }
    int GetChairCounter(int chair) const { return Row(counters_, chair); }
    int GetThinkTimeUsed(int chair) const { return Row(thinkUsedMs_, chair); }
    int GetReliefAmountOf(int chair) const { return Row(reliefAmounts_, chair); }
    // 1 when every chair's option word carries all the bits / when any does.
    int AllChairsCarry(int bits) const;
    int AnyChairCarries(int bits) const;

    // ---- Lifecycle -----------------------------------------------------------------
    // Per hand, or with full also the users, the table words and the counters.
    virtual void Reset(int full);
    virtual void ResetAll();
    virtual void ResetTableState();
    virtual int ShuffleAndDeal();
    virtual int AfterDeal();
    virtual int RollDice();
    // 1, or a start refusal (ERR_START_...) with nothing changed; an empty chair is
    // written to badChair.
    virtual int StartGame(int* badChair, const StartSettings& settings);
    virtual int ContinueFromResult(const void* result, size_t size);

    // ---- Records: sizes and fills. A fill zero-fills size bytes of out and writes
    // at most that much of its record; it answers the bytes of the record written.
    virtual int GetSummarySize();
    virtual int FillSummary(void* out, size_t size);
    virtual int GetStatusSize();
    virtual int FillStatus(void* out, size_t size, int chair, int hideHand);
    virtual int GetSnapshotSize();
    virtual int FillSnapshot(void* out, size_t size, int chair, int hideHand);
    virtual int GetRoundStartSize();
    virtual int FillRoundStart(void* out, size_t size, int chair, int hideHand);
    virtual int GetResultSize();
    // a and b are passed on to the rule hooks; the table layer reads b as the chair
    // that ended the hand.
    virtual int FillResult(void* out, size_t size, int a, int b);
    // Result-flag hooks: the set limit and the level wrap (0 here).
    virtual int SetLimitFlag(const HandResultRecord& result);
    virtual int LevelWrapFlag(const HandResultRecord& result);
    virtual int GetSummaryConstant();

    virtual int FlagChairReady(int chair);
    virtual int IsOutsideHand();
    virtual int IsInGame(int setNumber);
    virtual int NoHandStarted();
    virtual int IsRecentlyReady(int chair, int seconds);
    virtual int IsWithinSeconds(int seconds);

    // ---- Sides ---------------------------------------------------------------------
    virtual int CountSides();
    virtual int SideSize(int side);
    virtual int OtherSidesSize(int side);
    virtual int NextChairOfSide(int chair, int side);
    virtual int NextChairNotOfSide(int chair, int side);
    virtual void ResetSides();
    // Side hook run when the next hand is prepared from a result (0 here).
    virtual int PrepareSides(const HandResultRecord& result);
    virtual int IsSameSide(int a, int b);
    virtual int CompareSides(int a, int b, int x);
    virtual int Negate(int x);

    // ---- Sets, turns and the banker ----------------------------------------------
    virtual int UpdateSetNumber();
    virtual int AddWrapsToSet(const HandResultRecord& result);
    virtual int GetCurrentChair();
    virtual int SetCurrentChair(int chair);
    virtual void RestartTurnClock();
    virtual int GetNextChair(int chair);
    virtual int GetPrevChair(int chair);
    virtual int TurnToBanker();
    virtual int ChooseBanker();
    virtual int GetBankerFromResult(const HandResultRecord& result);
    virtual int GetResultEndFlags(const HandResultRecord& result);
    virtual int GetResultFlags(const HandResultRecord& result);
    virtual int WhoTimedOut(int chair, int seconds);

    // ---- Phase ---------------------------------------------------------------------
    virtual int AddPhaseBits(int bits);
    virtual int ClearPhaseBits(int bits);
    virtual int SetPhaseBits(int bits);
    virtual int SetStartPhase();
    virtual int SetPhase1000();
    virtual int ClearPhase1000();

    // ---- Scoring -------------------------------------------------------------------
    virtual int CalcScoreChanges(const HandResultRecord& result, int a, int b, int32_t* out);
    virtual int IsBankerSideWin(const HandResultRecord& result, int a, int chair);
    virtual int CalcBonusPoints();
    virtual int RaiseChairCounter(int chair);
    virtual int EndByLeave(int chair, int flag);
    virtual int EndByLeaver(int chair);
    virtual int GetBaseScore(int setting);
    virtual int GetSilverBase(int setting);
    virtual int GetScoreLevelIndex(int score, int scale);
    virtual int FillLevelIndexAfter(HandResultRecord& result);
    virtual int GetLevelValue(const int* values, int ignored, int n, int scale);
    virtual int GetStakeFactor(const int* values, int k, int n);
    virtual int CopyUserNames(HandResultRecord& result, int reserved, const LevelTitleMap& titles);
    virtual int FillSilverBaseInto(HandResultRecord& result);
    virtual int SumRow(const int32_t* row);

    // ---- Silver: limits, fees and the settlement check (rows of chairCount) ------
    virtual int LimitLosses(const int32_t* limitRow, int32_t* silverRow);
    virtual int TakeWinFee(const int32_t* silver, int32_t* silverRow, int32_t* feeRow);
    virtual int TakeTableFee(const int32_t* silver, int32_t* silverAfter, int32_t* feeRow);
    virtual int GetFeeCapPercent();
    virtual int CheckSettlementBalance(int32_t* silverRow, int32_t* feeRow, int fees);
    virtual int LimitLossBySilver(int chair, int points, int* share);
    virtual int ShareOfSide(int chair, int amount, int giver);

    // ---- Results on the users ------------------------------------------------------
    virtual int ApplyResultToUsers(const HandResultRecord& result);
    virtual int ClearResultRows(HandResultRecord& result);
    // One record per seated chair in chair order, at most capacity; answers the count.
    virtual int BuildPlayerResults(const HandResultRecord& result, PlayerResultRecord* records,
                                   int capacity);
    virtual int GetElapsedTime(int* minutes, int* seconds);
    virtual int ApplyStakes(const HandResultRecord& result, int a, int32_t* scoreRow,
                            int32_t* silverRow);
    virtual int ApplyRelief(HandResultRecord& result);
    virtual int AddBonusRows(HandResultRecord& result);
    virtual int CopyUserRows(HandResultRecord& result);
    virtual int SnapshotUsers();
    virtual int RefreshUserRow(int chair);
    virtual int ListPlayers(void* out, size_t size, const LevelTitleMap& titles);

    // ---- Option tests --------------------------------------------------------------
    virtual int AllChairsHave100000OrRule1000000();
    virtual int IsNoSilverGame();
    virtual int PassesSettleThreshold(const HandResultRecord& result);
    virtual int AnyChairHas400();
    virtual int AnyChairHas80000();
    virtual int AnyChairHas200();
    virtual int AllRequestsHave1();
    virtual int AllRequestsHave8000000();
    virtual int AnyRequestFlag();

    // ---- Settlement ----------------------------------------------------------------
    virtual int SettleHand(HandResultRecord& result, int a, int b, int flag,
                           const LevelTitleMap& titles);
    virtual int FillSettleRecords(const HandResultRecord& result, int a, int value,
                                  SettleHeader* header, PlayerResultRecord* records, int capacity);
    virtual int AddToUserTotals(const PlayerResultRecord* records, int count);
    virtual int ApplySettleRecords(const PlayerResultRecord* records, int count,
                                   const LevelTitleMap& titles);

    // ---- Relief (off in this engine) -----------------------------------------------
    virtual int IsReliefOn();
    virtual int ApplyReliefRow(int32_t* silverRow);
    virtual int GetReliefAmount(int loss);
    virtual int GetReliefConfig();
    virtual int ListReliefs(int* ids, int* amounts, int capacity);

    // ---- Tables shown with invented players ----------------------------------------
    virtual int GetRandomTableSize();
    virtual std::string GetGenericSeatName(int chair);
    // Invents the players of the records in use (one record per chair, in chair
    // order), except the given chair's own; answers the records changed.
    virtual int FillRandomSeats(RandomSeatEntry* seats, int count, int chair);
    // Keeps what the viewing chair was shown of each chair.
    virtual int StoreRandomSeats(int viewer, const RandomSeatEntry* seats, int count);
    // The whole table for the viewing chair, from the stored values.
    virtual int FillRandomTable(void* out, size_t size, int viewer);

protected:
    // The record chains: each layer writes its own fields, then calls its base.
    virtual void FillResultRecord(HandResultRecord& result, int a, int b);
    virtual void FillStatusRecord(TableStatusRecord& status, int chair, int hideHand);

    // Zero-fills size bytes of out and copies the first bytes of the record into it.
    static int WriteRecord(void* out, size_t size, const void* record, size_t recordSize);

    int Row(const int32_t* row, int chair) const { return IsValidChair(chair) ? row[chair] : 0; }
    void SetRow(int32_t* row, int chair, int value) {
        if (IsValidChair(chair)) row[chair] = value;
    }
    void SetPhaseValue(int phase);
    void InventSeat(RandomSeatEntry& seat, int chair, const RandomSeatSlot* stored);

    // Parameters.
    int roomId_;
    int tableNo_;
    int levelScale_;
    int chairCount_;
    int ruleOptions_;
    int reservedParam_;
    int chairCounterLimit_;

    // Users: every known user by id, each chair's own users, the seated entries.
    std::map<int, std::unique_ptr<TableUser>> users_;
    std::set<int> chairUsers_[kMaxChairs];
    TableUser* seated_[kMaxChairs] = {};
    TableUser userSnapshot_[kMaxChairs];

    // Per-chair rows.
    int32_t chairFlags_[kMaxChairs] = {};
    int32_t chairOptions_[kMaxChairs] = {};
    int32_t requestWords_[kMaxChairs] = {};
    int32_t reliefAmounts_[kMaxChairs] = {};
    int32_t sides_[kMaxChairs] = {};
    int32_t handData_[2][kMaxChairs] = {};
    int32_t thinkUsedMs_[kMaxChairs] = {};
    uint32_t readyTick_[kMaxChairs] = {};
    int32_t statusWords_[kMaxChairs] = {};
    int32_t capturedPoints_[kMaxChairs] = {};
    int32_t bonusPoints_[kMaxChairs] = {};
    int32_t counters_[kMaxChairs] = {};

    // Table words.
    int allPlainStake_ = 0;
    int allSilverGame_ = 0;
    int allOpt4000_ = 0;
    StartSettings settings_;
    int setNumber_ = 0;
    int handNumber_ = 0;
    int banker_ = -1;
    int tableFlags_ = 0;
    char handId_[32] = {};
    int dice_[2][2] = {};
    int phase_ = 0;
    uint32_t phaseTick_ = 0;
    int currentChair_ = -1;
    uint32_t turnTick_ = 0;
    uint32_t turnStartTick_ = 0;
    uint32_t handStartTick_ = 0;
    int baseScore_ = 0;
    int silverBase_ = 0;
    int endFlags_ = 0;
    std::vector<RandomSeatSlot> randomTable_;
    HandResultRecord storedResult_{};

private:
    CWydLock tableLock_;
    CWydLock waitingLock_;
    int waitingCount_ = 0;
    CRandomSource* random_ = nullptr;
    CTickSource* ticks_ = nullptr;
    std::string settingsFolder_;
};

}  // namespace rules_baseline
