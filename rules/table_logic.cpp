// Construction, resets, users, per-chair words, sides, turns and the phase.
#include "rules/table_logic.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "net/wyd_path.h"
#include "rules/table_utils.h"

CTableLogic::CTableLogic(const TableParams& params)
    : roomId_(params.roomId),
      tableNo_(params.tableNo),
      levelScale_(params.levelScale),
      // Every per-chair row has room for 8 chairs, and a table needs one.
      chairCount_(std::clamp(params.chairCount, 1, kMaxChairs)),
      ruleOptions_(params.ruleOptions),
      reservedParam_(params.reservedParam),
      chairCounterLimit_(params.chairCounterLimit) {
    // Derived layers do not exist yet while this runs, so only this layer is reset and each of
    // them has to reset its own part.
    CTableLogic::Reset(1);
}

CTableLogic::~CTableLogic() = default;

std::string CTableLogic::SettingsFolder() const {
    return settingsFolder_.empty() ? GetModuleDir() : settingsFolder_;
}

// Either pointer may be null. A pair other than 0 or 1 yields zeros instead of reading past the
// array.
void CTableLogic::GetDice(int pair, int* a, int* b) const {
    const bool valid = pair == 0 || pair == 1;
    if (a) *a = valid ? dice_[pair][0] : 0;
    if (b) *b = valid ? dice_[pair][1] : 0;
}

// ---- Lifecycle ---------------------------------------------------------------------

void CTableLogic::Reset(int full) {
    // This first part runs for every hand. Users, sides, banker, settings and the hand and set
    // numbers survive unless full is set.
    std::memset(thinkUsedMs_, 0, sizeof thinkUsedMs_);
    std::memset(readyTick_, 0, sizeof readyTick_);
    std::memset(statusWords_, 0, sizeof statusWords_);
    std::memset(handData_, 0, sizeof handData_);
    std::memset(reliefAmounts_, 0, sizeof reliefAmounts_);
    std::memset(dice_, 0, sizeof dice_);
    phase_ = 0;
    phaseTick_ = 0;
    currentChair_ = -1;
    turnTick_ = 0;
    turnStartTick_ = 0;
    endFlags_ = 0;
    std::memset(capturedPoints_, 0, sizeof capturedPoints_);
    std::memset(bonusPoints_, 0, sizeof bonusPoints_);
    std::memset(counters_, 0, sizeof counters_);
    if (full) {
        {
            // The seat pointers refer to entries owned by users_, so seats and users are cleared
            // under one lock.
            CWydAutoLock guard(tableLock_);
            for (int c = 0; c < kMaxChairs; ++c) {
                seated_[c] = nullptr;
                chairUsers_[c].clear();
                userSnapshot_[c] = TableUser{};
            }
            users_.clear();
        }
        std::memset(chairFlags_, 0, sizeof chairFlags_);
        std::memset(chairOptions_, 0, sizeof chairOptions_);
        std::memset(requestWords_, 0, sizeof requestWords_);
        // The rows are filled with -1 because 0 is a real side number.
        std::fill(std::begin(sides_), std::end(sides_), -1);
        CTableLogic::ResetTableState();
        std::memset(handId_, 0, sizeof handId_);
        baseScore_ = 0;
        silverBase_ = 0;
        // One slot for each pair of viewing chair and shown chair: 4 chairs need 16.
        randomTable_.assign(static_cast<size_t>(chairCount_ * chairCount_), RandomSeatSlot{});
        storedResult_ = HandResultRecord{};
    }
    // The waiting count is cleared by both kinds of reset. The table lock taken above has been
    // released by now, so this function does not hold both locks through its own guards.
    CWydAutoLock guard(waitingLock_);
    waitingCount_ = 0;
}

void CTableLogic::ResetAll() { Reset(1); }

// Repeats the phase and turn fields of Reset because it can also be called on its own. Users,
// seats and sides are left alone.
void CTableLogic::ResetTableState() {
    allPlainStake_ = allSilverGame_ = allChairsReported_ = 0;
    settings_ = StartSettings{};
    handNumber_ = 0;
    setNumber_ = 0;
    banker_ = -1;
    tableFlags_ = 0;
    phase_ = 0;
    phaseTick_ = 0;
    currentChair_ = -1;
    turnTick_ = 0;
    turnStartTick_ = 0;
    handStartTick_ = 0;
    endFlags_ = 0;
}

// ---- Users -------------------------------------------------------------------------

int CTableLogic::SeatUser(int chair, const TableUser& user) {
    if (!IsValidChair(chair) || user.userId <= 0) return 0;
    // AddChairUser takes the same lock again while this one is held, so tableLock_ has to be
    // re-entrant.
    CWydAutoLock guard(tableLock_);
    // The same user at its own chair passes both checks, which is how an entry is refreshed.
    if (seated_[chair] && seated_[chair]->userId != user.userId) return 0;
    const int seatedAt = GetUserChair(user.userId);
    if (seatedAt >= 0 && seatedAt != chair) return 0;
    AddChairUser(chair, user);
    // The seat borrows the pointer from users_, so the entry must have been added first.
    seated_[chair] = users_[user.userId].get();
    return 1;
}

int CTableLogic::AddChairUser(int chair, const TableUser& user) {
    if (!IsValidChair(chair) || user.userId <= 0) return 0;
    CWydAutoLock guard(tableLock_);
    auto& entry = users_[user.userId];
    if (entry)
        *entry = user;  // a seat pointer to the entry stays valid
    else
        entry = std::make_unique<TableUser>(user);
    // The id is not taken off other chairs' lists, so one user can be listed at several chairs.
    chairUsers_[chair].insert(user.userId);
    return 1;
}

TableUser* CTableLogic::GetChairUser(int chair) { return IsValidChair(chair) ? seated_[chair] : nullptr; }

const TableUser* CTableLogic::GetChairUser(int chair) const {
    return IsValidChair(chair) ? seated_[chair] : nullptr;
}

// Looks only at seats. A user who is merely listed at a chair gets -1.
int CTableLogic::GetUserChair(int userId) const {
    for (int c = 0; c < chairCount_; ++c)
        if (seated_[c] && seated_[c]->userId == userId) return c;
    return -1;
}

// The pointer is owned by the table and becomes invalid when the entry is erased or a full reset
// runs.
TableUser* CTableLogic::FindUser(int userId) {
    auto it = users_.find(userId);
    return it == users_.end() ? nullptr : it->second.get();
}

std::vector<int> CTableLogic::ChairUserIds(int chair) const {
    if (!IsValidChair(chair)) return {};
    return {chairUsers_[chair].begin(), chairUsers_[chair].end()};
}

// Empties the chair's list and all its per-chair rows but keeps the entries in users_, so FindUser
// still finds them.
void CTableLogic::ClearChair(int chair) {
    if (!IsValidChair(chair)) return;
    CWydAutoLock guard(tableLock_);
    seated_[chair] = nullptr;
    chairUsers_[chair].clear();
    userSnapshot_[chair] = TableUser{};
    chairFlags_[chair] = chairOptions_[chair] = requestWords_[chair] = reliefAmounts_[chair] = 0;
    handData_[0][chair] = handData_[1][chair] = 0;
    thinkUsedMs_[chair] = 0;
    readyTick_[chair] = 0;
    statusWords_[chair] = capturedPoints_[chair] = bonusPoints_[chair] = counters_[chair] = 0;
    sides_[chair] = -1;
}

// Takes the id off the given chair's list only, while ForgetUser goes through every list.
void CTableLogic::RemoveUserEntry(int userId, int chair) {
    CWydAutoLock guard(tableLock_);
    // The entry is freed, so no seat may keep pointing at it.
    const int seatedAt = GetUserChair(userId);
    if (seatedAt >= 0) seated_[seatedAt] = nullptr;
    if (IsValidChair(chair)) chairUsers_[chair].erase(userId);
    users_.erase(userId);
}

// Without flag only the lists change: a seated user keeps both seat and entry.
void CTableLogic::ForgetUser(int userId, int flag) {
    CWydAutoLock guard(tableLock_);
    for (auto& ids : chairUsers_) ids.erase(userId);
    if (flag) {
        const int seatedAt = GetUserChair(userId);
        if (seatedAt >= 0) seated_[seatedAt] = nullptr;
        users_.erase(userId);
    }
}

// Returns the chair that was freed, or -1 with nothing changed for a user who is not seated.
int CTableLogic::RemoveSeatedUser(int userId, int deleteFlag) {
    CWydAutoLock guard(tableLock_);
    const int chair = GetUserChair(userId);
    if (chair < 0) return -1;
    // This clears the seat pointer, so it must come before the entry is erased below.
    ClearChair(chair);
    for (auto& ids : chairUsers_) ids.erase(userId);
    // Without the flag the table still knows the user (FindUser), seated nowhere.
    if (deleteFlag) users_.erase(userId);
    return chair;
}

int CTableLogic::IsUserActive(int userId) { return FindActiveUser(userId) ? 1 : 0; }

int CTableLogic::IsUserInactive(int userId) { return FindInactiveUser(userId) ? 1 : 0; }

TableUser* CTableLogic::FindActiveUser(int userId) {
    TableUser* user = FindUser(userId);
    return user && !user->inactive ? user : nullptr;
}

// An unknown user is neither active nor inactive, so the two tests are not opposites and both can
// answer 0.
TableUser* CTableLogic::FindInactiveUser(int userId) {
    TableUser* user = FindUser(userId);
    return user && user->inactive ? user : nullptr;
}

int CTableLogic::HasUsers() { return users_.empty() ? 0 : 1; }

// Inactive users count here as long as they hold a seat. CountActiveUsers leaves them out.
int CTableLogic::CountSeatedUsers() {
    int count = 0;
    for (int c = 0; c < chairCount_; ++c)
        if (seated_[c] && seated_[c]->userId > 0) ++count;
    return count;
}

int CTableLogic::CountActiveUsers() {
    CWydAutoLock guard(tableLock_);
    int count = 0;
    for (int c = 0; c < chairCount_; ++c)
        if (seated_[c] && !seated_[c]->inactive) ++count;
    return count;
}

// 0 can mean an unknown user as well as a stored value of 0.
int CTableLogic::GetUserResultValue(int userId) {
    const TableUser* user = FindUser(userId);
    return user ? user->resultValue : 0;
}

int CTableLogic::GetWaitingCount() {
    CWydAutoLock guard(waitingLock_);
    return waitingCount_;
}

void CTableLogic::AddWaitingCount(int delta) {
    CWydAutoLock guard(waitingLock_);
    waitingCount_ += delta;
}

int CTableLogic::AllChairsCarry(int bits) const { return AllChairsHaveOption(chairOptions_, chairCount_, bits); }

int CTableLogic::AnyChairCarries(int bits) const { return AnyChairHasOption(chairOptions_, chairCount_, bits); }

// ---- Readiness and the hand --------------------------------------------------------

int CTableLogic::FlagChairReady(int chair) {
    if (IsValidChair(chair)) {
        statusWords_[chair] |= CHAIRSTATUS_READY;
        readyTick_[chair] = Now();
    }
    // The chair comes back even when it is invalid and nothing was marked, so the return value
    // does not show success.
    return chair;
}

int CTableLogic::IsOutsideHand() { return (phase_ & PHASE_IN_GAME) ? 0 : 1; }

int CTableLogic::IsInGame(int /*setNumber*/) { return (phase_ & PHASE_IN_GAME) ? 1 : 0; }

int CTableLogic::NoHandStarted() { return handNumber_ == 0 ? 1 : 0; }

// Applies only before the first hand. A ready tick of 0 means the chair has not been marked since
// its last reset.
int CTableLogic::IsRecentlyReady(int chair, int seconds) {
    if (handNumber_ != 0 || (phase_ & PHASE_IN_GAME) || !IsValidChair(chair)) return 0;
    if (readyTick_[chair] == 0) return 0;
    // The limit is inclusive: with 5 seconds, exactly 5000 ms still counts, while IsWithinSeconds
    // already says no. The 64-bit product keeps large limits from overflowing.
    return TicksSince(readyTick_[chair], Now()) <= int64_t{seconds} * 1000 ? 1 : 0;
}

int CTableLogic::IsWithinSeconds(int seconds) {
    if (seconds == 0 || handStartTick_ == 0) return 0;
    return TicksSince(handStartTick_, Now()) < int64_t{seconds} * 1000 ? 1 : 0;
}

// ---- Sides -------------------------------------------------------------------------

int CTableLogic::CountSides() {
    std::set<int> sides;
    // Chairs without a side are skipped, so sides 0, 1, 0, -1 count as two.
    for (int c = 0; c < chairCount_; ++c)
        if (sides_[c] != -1) sides.insert(sides_[c]);
    return static_cast<int>(sides.size());
}

int CTableLogic::SideSize(int side) {
    int count = 0;
    for (int c = 0; c < chairCount_; ++c)
        if (sides_[c] == side) ++count;
    return count;
}

// Everything that is not of this side counts, including chairs whose side is still -1.
int CTableLogic::OtherSidesSize(int side) { return chairCount_ - SideSize(side); }

// The search starts at the next chair and reaches the given valid chair last, so a chair alone on
// its side finds itself. -1 means no chair has that side.
int CTableLogic::NextChairOfSide(int chair, int side) {
    int c = chair;
    for (int i = 0; i < chairCount_; ++i) {
        c = GetNextChair(c);
        if (sides_[c] == side) return c;
    }
    return -1;
}

int CTableLogic::NextChairNotOfSide(int chair, int side) {
    int c = chair;
    for (int i = 0; i < chairCount_; ++i) {
        c = GetNextChair(c);
        if (sides_[c] != side) return c;
    }
    return -1;
}

// Puts every chair on a side of its own, and the unused rows beyond the chair count get -1.
void CTableLogic::ResetSides() {
    for (int c = 0; c < kMaxChairs; ++c) sides_[c] = c < chairCount_ ? c : -1;
}

int CTableLogic::PrepareSides(const HandResultRecord& /*result*/) { return 0; }

// Compares the two numbers themselves and does not consult sides_, so in this layer each chair
// stands alone. ShareOfSide follows whatever an override answers.
int CTableLogic::IsSameSide(int a, int b) { return a == b ? 1 : 0; }

// For sides 0, 1, 0, 1 with a = 0 and x = 2, the chairs get -2, 1, 0, 1, which sums to zero.
int CTableLogic::CompareSides(int a, int b, int x) {
    if (a == b) return -x;
    return GetSide(a) != GetSide(b) ? 1 : 0;
}

int CTableLogic::Negate(int x) { return -x; }

// ---- Sets, turns and the banker ----------------------------------------------------

int CTableLogic::UpdateSetNumber() {
    // The first hand opens set 1. Later hands leave the number as it is.
    if (handNumber_ == 1) setNumber_ = 1;
    return setNumber_;
}

int CTableLogic::AddWrapsToSet(const HandResultRecord& /*result*/) { return setNumber_; }

int CTableLogic::GetCurrentChair() { return currentChair_; }

int CTableLogic::SetCurrentChair(int chair) {
    const uint32_t now = Now();
    // The time since the turn began is charged to the chair that is losing the turn, so this must
    // run before currentChair_ and the ticks are replaced.
    if (IsValidChair(currentChair_)) thinkUsedMs_[currentChair_] += TicksSince(turnStartTick_, now);
    // The chair is stored unchecked. With -1 nobody holds the turn, and the next call charges no
    // one.
    currentChair_ = chair;
    turnTick_ = now;
    turnStartTick_ = now;
    return chair;
}

// Only the timeout clock restarts. turnStartTick_ stays, so the think time of the turn is still
// charged in full.
void CTableLogic::RestartTurnClock() { turnTick_ = Now(); }

// Both stay inside 0..chairCount-1 whatever chair they are given.
int CTableLogic::GetNextChair(int chair) { return (chair % chairCount_ + 2 * chairCount_ - 1) % chairCount_; }

// Turns run toward lower numbers, so the previous chair is the higher one. With 4 chairs, the next
// after 0 is 3 and the one before 3 is 0.
int CTableLogic::GetPrevChair(int chair) { return (chair % chairCount_ + chairCount_ + 1) % chairCount_; }

// While no banker is set this passes -1 and leaves the table without a current chair.
int CTableLogic::TurnToBanker() {
    SetCurrentChair(banker_);
    return banker_;
}

int CTableLogic::ChooseBanker() { return banker_; }

int CTableLogic::GetBankerFromResult(const HandResultRecord& result) { return result.banker; }

int CTableLogic::GetResultEndFlags(const HandResultRecord& result) { return result.endFlags; }

int CTableLogic::GetResultFlags(const HandResultRecord& result) { return result.resultFlags; }

// Blames the chair holding the turn only if it is another valid chair and its clock has run past
// the limit. Otherwise the given chair is returned.
int CTableLogic::WhoTimedOut(int chair, int seconds) {
    if (currentChair_ != chair && IsValidChair(currentChair_) &&
        TicksSince(turnTick_, Now()) > int64_t{seconds} * 1000)
        return currentChair_;
    return chair;
}

// ---- Phase -------------------------------------------------------------------------

void CTableLogic::SetPhaseValue(int phase) {
    // The tick moves only when the value changes, so adding bits that are already set keeps the
    // time the phase began.
    if (phase != phase_) phaseTick_ = Now();
    phase_ = phase;
}

int CTableLogic::AddPhaseBits(int bits) {
    SetPhaseValue(phase_ | bits);
    return phase_;
}

int CTableLogic::ClearPhaseBits(int bits) {
    SetPhaseValue(phase_ & ~bits);
    return phase_;
}

// Replaces the whole phase, unlike AddPhaseBits. From phase 5, SetPhaseBits(2) leaves 2 while
// AddPhaseBits(2) leaves 7.
int CTableLogic::SetPhaseBits(int bits) {
    SetPhaseValue(bits);
    return phase_;
}

int CTableLogic::SetStartPhase() { return AddPhaseBits(PHASE_IN_GAME); }

int CTableLogic::SetPhaseMark() { return AddPhaseBits(PHASE_MARKED); }

int CTableLogic::ClearPhaseMark() { return ClearPhaseBits(PHASE_MARKED); }

// With a limit of 3, three calls return 1 and the fourth returns 0. Reset clears the counters in
// both modes, so the limit starts afresh with each reset.
int CTableLogic::RaiseChairCounter(int chair) {
    if (!IsValidChair(chair) || counters_[chair] >= chairCounterLimit_) return 0;
    ++counters_[chair];
    return 1;
}
