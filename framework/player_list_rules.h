#pragma once
// The player list's rules, apart from the list itself: who gets a row, where the row
// goes, what its cells say, which cells a notification changes (after the application's
// seats are updated as the list does it), and whom I may call. Rows are found by the
// user id they carry, never by their place.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/body_reader.h"
#include "framework/request_bodies.h"
#include "framework/seat_records.h"

class CGameApp;

// The cells of a user's row (program text).
struct PlayerRow {
    std::string name;
    std::string level;
    std::string score;
    std::string silver;
    std::string watched;  // the watched player's name, for a looker-on
    bool lookerOn = false;
};

// New texts for cells of the row of a user; cells without one stay.
struct PlayerCellUpdate {
    int userId = 0;
    std::optional<std::string> level;
    std::optional<std::string> score;
    std::optional<std::string> silver;
    bool operator==(const PlayerCellUpdate&) const = default;
};
using PlayerCellUpdates = std::vector<PlayerCellUpdate>;

// Whether the user gets a row: not an empty record, not a user without a name, and in a
// room that hides table numbers from a player, only my own record.
bool IsListedUser(const CGameApp& app, const SeatRecord& user);

// Where the user's row goes among the rows (their user ids in list order): a looker-on at
// the end; a seated player before the first looker-on or player in a higher chair, passing
// over rows of users without a chair.
int PlayerRowPosition(const CGameApp& app, std::span<const int> rowUserIds, const SeatRecord& user);

PlayerRow PlayerRowOf(const CGameApp& app, const SeatRecord& user);

// A hand's result: each chair's seat (at most eight; only mine while table numbers are
// hidden from me) takes its new level, level name, score and silver, and its user's row
// shows them.
PlayerCellUpdates ApplyRoundResult(CGameApp& app, const HandResultRecord& result);
// NTF_PLAYER_SCORES, whose values the receiver has already stored: the rows of its users
// (only the record at my chair, when it is mine, while table numbers are hidden from me).
PlayerCellUpdates PlayerScoresUpdates(const CGameApp& app, Body body);
// NTF_SILVER_CHANGED: the chair's seat takes the new total.
PlayerCellUpdates ApplySilverChanged(CGameApp& app, Body body);
PlayerCellUpdates AwardUpdates(const CGameApp& app, Body body);
PlayerCellUpdates OtherGameResultUpdates(const CGameApp& app, Body body);
PlayerCellUpdates SeatValueUpdates(const CGameApp& app, Body body);

// The menu's call item is offered: the user is not me, nor a looker-on, and I am a player.
bool CanCallPlayer(const CGameApp& app, int userId);
// The call goes: rooms that hide table numbers call nobody, and only users at the table.
bool MayCallPlayer(const CGameApp& app, int userId);
// What my own chat shows of my call: my request head, the called user and chair.
CallPlayerRequest MakeCallRecord(const CGameApp& app, int calledUserId);
