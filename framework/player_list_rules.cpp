/*
 * Turns the application's seat records into the texts and places of the player list's rows.
 * PlayerRowOf fills a whole row, while the update functions return single cells keyed by user id,
 * for the caller to put into the list. The two Apply functions write the seats first; the other
 * updates read the seats as they stand, so these must already hold the new values. The last
 * functions decide on a call to another player and fill in its record.
 */
#include "framework/player_list_rules.h"

#include <algorithm>
#include <limits>

#include "framework/game_app.h"
#include "framework/gbk_field.h"
#include "framework/notification_ids.h"
#include "framework/saturating.h"
#include "framework/text_utils.h"

namespace {

constexpr int kAwardIntoGame = 2;
constexpr int kAwardScore = 1;

// The chair a body names at the offset, when the body holds it and it is one.
std::optional<int> ChairAt(Body body, size_t offset) {
    // The callers also read fields in front of the chair without a test: a body long enough for
    // the chair holds those too.
    const std::optional<int> chair = ReadInt(body, offset);
    return chair && IsSeatChair(*chair) ? chair : std::nullopt;
}

PlayerCellUpdate LevelScoreSilver(const SeatRecord& user) {
    return {user.userId, FieldUtf8(user.levelName), IntToString(user.score), IntToString(user.silver)};
}

}  // namespace

bool IsListedUser(const CGameApp& app, const SeatRecord& user) {
    if (app.TableNumbersHiddenFromMe() && user.userId != app.GetUserId()) return false;
    return user.userId != 0 && !FieldText(user.name).empty();
}

int PlayerRowPosition(const CGameApp& app, std::span<const int> rowUserIds, const SeatRecord& user) {
    const int end = static_cast<int>(rowUserIds.size());
    if (user.lookerOn) return end;
    // With rows in chairs 0 and 3 and then a looker-on, a player in chair 2 passes chair 0 and
    // stops at chair 3, so he gets position 1.
    for (int row = 0; row < end; ++row) {
        const int other = rowUserIds[static_cast<size_t>(row)];
        if (app.IsLookerOnUser(other)) return row;
        const int chair = app.GetUserChair(other);
        if (chair != -1 && chair > user.chair) return row;
    }
    return end;
}

PlayerRow PlayerRowOf(const CGameApp& app, const SeatRecord& user) {
    PlayerRow row;
    row.name = FieldUtf8(user.name);
    row.level = FieldUtf8(user.levelName);
    row.score = IntToString(user.score);
    row.silver = IntToString(user.silver);
    row.lookerOn = user.lookerOn != 0;
    // A looker-on's record carries the chair he watches, so that seat's name is the watched
    // player's.
    if (row.lookerOn) row.watched = app.GetSeatName(user.chair);
    return row;
}

PlayerCellUpdates ApplyRoundResult(CGameApp& app, const HandResultRecord& result) {
    const int chairs = std::clamp(result.chairCount, 0, kSeatCount);
    const bool onlyMine = app.TableNumbersHiddenFromMe();
    PlayerCellUpdates updates;
    for (int chair = 0; chair < chairs; ++chair) {
        if (onlyMine && chair != app.GetMyChair()) continue;
        SeatRecord& seat = app.Seat(chair);
        seat.levelValue = result.levelIndexAfter[chair];
        SetFieldText(seat.levelName, FieldText(result.levelTitles[chair]));
        // The sum is made in 64 bits, so a large total plus a large win cannot overflow before
        // ClampToInt brings it into int.
        seat.score = ClampToInt(int64_t{result.scoreBefore[chair]} + result.scoreRow[chair]);
        seat.silver = ClampToInt(int64_t{result.silverBefore[chair]} + result.silverRow[chair]);
        // An empty chair's seat takes the values too, but it has no row to update.
        if (seat.userId != 0 && (!onlyMine || seat.userId == app.GetUserId())) updates.push_back(LevelScoreSilver(seat));
    }
    return updates;
}

PlayerCellUpdates PlayerScoresUpdates(const CGameApp& app, Body body) {
    const size_t records = static_cast<size_t>(
        FittingCount(body, 0, kScoreRecordsOffset, kScoreRecordSize, std::numeric_limits<int>::max()));
    // Reading without a test holds only for an index below records, which is already cut to what
    // the body holds.
    const auto userAt = [&](size_t index) { return *ReadInt(body, kScoreRecordsOffset + index * kScoreRecordSize); };
    PlayerCellUpdates updates;
    if (app.TableNumbersHiddenFromMe()) {
        const int mine = app.GetMyChair();
        // Here the chair serves as the record index: with my chair 2 the body needs at least three
        // records, and the third must carry my user id.
        if (mine < 0 || static_cast<size_t>(mine) >= records || userAt(static_cast<size_t>(mine)) != app.GetUserId())
            return {};
        if (const SeatRecord* me = app.FindUser(app.GetUserId())) updates.push_back(LevelScoreSilver(*me));
        return updates;
    }
    for (size_t i = 0; i < records; ++i)
        if (const SeatRecord* user = app.FindUser(userAt(i))) updates.push_back(LevelScoreSilver(*user));
    return updates;
}

PlayerCellUpdates ApplySilverChanged(CGameApp& app, Body body) {
    const std::optional<int> chair = ChairAt(body, 4);
    const std::optional<int> total = ReadInt(body, 16);
    if (!chair || !total) return {};
    SeatRecord& seat = app.Seat(*chair);
    seat.silver = *total;
    // The seat is found by the chair in the body, the row by the user id at its start.
    return {{*ReadInt(body, 0), std::nullopt, std::nullopt, IntToString(seat.silver)}};
}

PlayerCellUpdates AwardUpdates(const CGameApp& app, Body body) {
    const std::optional<int> chair = ChairAt(body, 112);
    if (!chair) return {};
    const SeatRecord& seat = app.Seat(*chair);
    // An award counts only when its user still sits in that chair and it names this game.
    if (*ReadInt(body, 0) != seat.userId || *ReadInt(body, 4) != kAwardIntoGame || *ReadInt(body, 12) != app.GetGameId())
        return {};
    const int kind = *ReadInt(body, 8);
    // The kind picks the one cell to refresh, 1 for score and 0 for silver; its text comes from
    // the seat, not from the body.
    if (kind == kAwardScore) return {{seat.userId, std::nullopt, IntToString(seat.score), std::nullopt}};
    if (kind == 0) return {{seat.userId, std::nullopt, std::nullopt, IntToString(seat.silver)}};
    return {};
}

PlayerCellUpdates OtherGameResultUpdates(const CGameApp& app, Body body) {
    const std::optional<int> chair = ChairAt(body, 8);
    if (!chair) return {};
    return {{*ReadInt(body, 0), std::nullopt, IntToString(app.Seat(*chair).score), std::nullopt}};
}

PlayerCellUpdates SeatValueUpdates(const CGameApp& app, Body body) {
    const std::optional<int> chair = ChairAt(body, 152);
    if (!chair) return {};
    const SeatRecord& seat = app.Seat(*chair);
    // A body about someone other than the chair's present user changes no row.
    if (*ReadInt(body, 0) != seat.userId) return {};
    return {{seat.userId, std::nullopt, IntToString(seat.score), IntToString(seat.silver)}};
}

bool CanCallPlayer(const CGameApp& app, int userId) {
    return userId != app.GetUserId() && !app.IsLookerOn() && !app.IsLookerOnUser(userId);
}

bool MayCallPlayer(const CGameApp& app, int userId) {
    return !app.HideTableNumbers() && app.FindUser(userId) != nullptr;
}

CallPlayerRequest MakeCallRecord(const CGameApp& app, int calledUserId) {
    CallPlayerRequest record{};
    record.head = RequestHead{app.GetUserId(), app.GetRoomId(), app.GetMyTable(), app.GetMyChair()};
    record.calledUserId = calledUserId;
    record.calledChair = app.GetUserChair(calledUserId);
    return record;
}
