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
#include "rules/random_source.h"
#include "rules/start_settings.h"
#include "rules/table_params.h"
#include "rules/table_records.h"
#include "rules/table_user.h"
#include "rules/tick_source.h"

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
    int SeatUser(int chair, const TableUser& user);
    // Registers the entry with the table and the chair without seating it (a user
    // who looks on at that chair). 1 when added or updated; 0 for an invalid chair
    // or a user id not above 0.
    int AddChairUser(int chair, const TableUser& user);
    TableUser* GetChairUser(int chair);
    const TableUser* GetChairUser(int chair) const;
    // The chair the user sits at, -1 when not seated.
    int GetUserChair(int userId) const;
    // Any user known to the table, seated or not.
    TableUser* FindUser(int userId);
    // The chair's own list of users (the seated one and those who look on there).
    std::vector<int> ChairUserIds(int chair) const;

    void ClearChair(int chair);
    void RemoveUserEntry(int userId, int chair);
    void ForgetUser(int userId, int flag);
    int RemoveSeatedUser(int userId, int deleteFlag);
    int IsUserActive(int userId);
    int IsUserInactive(int userId);
    TableUser* FindActiveUser(int userId);
    TableUser* FindInactiveUser(int userId);
    int IsValidChair(int chair) const { return chair >= 0 && chair < chairCount_ ? 1 : 0; }
    int HasUsers();
    int CountSeatedUsers();
    int CountActiveUsers();
    int GetUserResultValue(int userId);
    int GetWaitingCount();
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
    // Per hand, or with full also the users, the table words and the counters. Each
    // layer resets its own part after its base's; construction leaves every layer as
    // a full reset would.
    virtual void Reset(int full);
    void ResetAll();
    void ResetTableState();
    virtual int ShuffleAndDeal();
    int AfterDeal();
    int RollDice();
    // 1, or a start refusal (ERR_START_...) with nothing changed; an empty chair is
    // written to badChair.
    virtual int StartGame(int* badChair, const StartSettings& settings);
    virtual int ContinueFromResult(const void* result, size_t size);

    // ---- Records: sizes and fills. A fill zero-fills size bytes of out and writes
    // at most that much of its record; it answers the bytes of the record written.
    int GetSummarySize();
    int FillSummary(void* out, size_t size);
    virtual int GetStatusSize();
    int FillStatus(void* out, size_t size, int chair, int hideHand);
    virtual int GetSnapshotSize();
    virtual int FillSnapshot(void* out, size_t size, int chair, int hideHand);
    virtual int GetRoundStartSize();
    virtual int FillRoundStart(void* out, size_t size, int chair, int hideHand);
    virtual int GetResultSize();
    // a and b are passed on to the rule hooks; the table layer reads b as the chair
    // that ended the hand.
    int FillResult(void* out, size_t size, int a, int b);
    // Result-flag hooks: the set limit and the level wrap (0 here).
    int SetLimitFlag(const HandResultRecord& result);
    int LevelWrapFlag(const HandResultRecord& result);
    int GetSummaryConstant();

    int FlagChairReady(int chair);
    int IsOutsideHand();
    int IsInGame(int setNumber);
    int NoHandStarted();
    int IsRecentlyReady(int chair, int seconds);
    int IsWithinSeconds(int seconds);

    // ---- Sides ---------------------------------------------------------------------
    int CountSides();
    int SideSize(int side);
    int OtherSidesSize(int side);
    int NextChairOfSide(int chair, int side);
    int NextChairNotOfSide(int chair, int side);
    void ResetSides();
    // Side hook run when the next hand is prepared from a result (0 here).
    int PrepareSides(const HandResultRecord& result);
    virtual int IsSameSide(int a, int b);
    int CompareSides(int a, int b, int x);
    int Negate(int x);

    // ---- Sets, turns and the banker ----------------------------------------------
    int UpdateSetNumber();
    virtual int AddWrapsToSet(const HandResultRecord& result);
    int GetCurrentChair();
    int SetCurrentChair(int chair);
    void RestartTurnClock();
    int GetNextChair(int chair);
    int GetPrevChair(int chair);
    int TurnToBanker();
    virtual int ChooseBanker();
    virtual int GetBankerFromResult(const HandResultRecord& result);
    int GetResultEndFlags(const HandResultRecord& result);
    int GetResultFlags(const HandResultRecord& result);
    virtual int WhoTimedOut(int chair, int seconds);

    // ---- Phase ---------------------------------------------------------------------
    int AddPhaseBits(int bits);
    int ClearPhaseBits(int bits);
    int SetPhaseBits(int bits);
    virtual int SetStartPhase();
    int SetPhaseMark();
    int ClearPhaseMark();

    // ---- Scoring -------------------------------------------------------------------
    virtual int CalcScoreChanges(const HandResultRecord& result, int a, int b, int32_t* out);
    virtual int IsBankerSideWin(const HandResultRecord& result, int a, int chair);
    virtual int CalcBonusPoints();
    int RaiseChairCounter(int chair);
    int EndByLeave(int chair, int flag);
    int EndByLeaver(int chair);
    int GetBaseScore(int setting);
    int GetSilverBase(int setting);
    int GetScoreLevelIndex(int score, int scale);
    int FillLevelIndexAfter(HandResultRecord& result);
    int GetLevelValue(const int* values, int ignored, int n, int scale);
    int GetStakeFactor(const int* values, int k, int n);
    int CopyUserNames(HandResultRecord& result, int reserved, const LevelTitleMap& titles);
    int FillSilverBaseInto(HandResultRecord& result);
    int SumRow(const int32_t* row);

    // ---- Silver: limits, fees and the settlement check (rows of chairCount) ------
    int LimitLosses(const int32_t* limitRow, int32_t* silverRow);
    int TakeWinFee(const int32_t* silver, int32_t* silverRow, int32_t* feeRow);
    int TakeTableFee(const int32_t* silver, int32_t* silverAfter, int32_t* feeRow);
    int GetFeeCapPercent();
    int CheckSettlementBalance(int32_t* silverRow, int32_t* feeRow, int fees);
    int LimitLossBySilver(int chair, int points, int* share);
    int ShareOfSide(int chair, int amount, int giver);

    // ---- Results on the users ------------------------------------------------------
    int ApplyResultToUsers(const HandResultRecord& result);
    int ClearResultRows(HandResultRecord& result);
    // One record per seated chair in chair order, at most capacity; answers the count.
    int BuildPlayerResults(const HandResultRecord& result, PlayerResultRecord* records,
                           int capacity);
    int GetElapsedTime(int* minutes, int* seconds);
    virtual int ApplyStakes(const HandResultRecord& result, int a, int32_t* scoreRow,
                            int32_t* silverRow);
    int ApplyRelief(HandResultRecord& result);
    int AddBonusRows(HandResultRecord& result);
    int CopyUserRows(HandResultRecord& result);
    int SnapshotUsers();
    int RefreshUserRow(int chair);
    int ListPlayers(void* out, size_t size, const LevelTitleMap& titles);

    // ---- Option tests --------------------------------------------------------------
    int IsNoSilverGame();
    // With OPT_SETTLE_THRESHOLD: a chair's silver change reaches the threshold.
    int PassesSettleThreshold(const HandResultRecord& result);
    // Every chair's / any chair's request word asks for results without level titles.
    int AllChairsSkipTitles();
    int AnyChairSkipsTitles();
    // Every chair's request word asks for results from the users as they were at the start.
    int AllChairsUseUserSnapshot();

    // ---- Settlement ----------------------------------------------------------------
    int SettleHand(HandResultRecord& result, int a, int b, int flag,
                   const LevelTitleMap& titles);
    int FillSettleRecords(const HandResultRecord& result, int a, int value,
                          SettleHeader* header, PlayerResultRecord* records, int capacity);
    int AddToUserTotals(const PlayerResultRecord* records, int count);
    int ApplySettleRecords(const PlayerResultRecord* records, int count,
                           const LevelTitleMap& titles);

    // ---- Relief (off in this engine) -----------------------------------------------
    int IsReliefOn();
    int ApplyReliefRow(int32_t* silverRow);
    int GetReliefAmount(int loss);
    int GetReliefConfig();
    int ListReliefs(int* ids, int* amounts, int capacity);

    // ---- Tables shown with invented players ----------------------------------------
    int GetRandomTableSize();
    std::string GetGenericSeatName(int chair);
    // Invents the players of the records in use (one record per chair, in chair
    // order), except the given chair's own; answers the records changed.
    int FillRandomSeats(RandomSeatEntry* seats, int count, int chair);
    // Keeps what the viewing chair was shown of each chair.
    int StoreRandomSeats(int viewer, const RandomSeatEntry* seats, int count);
    // The whole table for the viewing chair, from the stored values.
    int FillRandomTable(void* out, size_t size, int viewer);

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
    int allChairsReported_ = 0;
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
