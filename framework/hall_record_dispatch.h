#pragma once
// The hall's records at the main frame (WM_COPYDATA): each is deciphered with the hall
// key and handled by its kind. The application takes what it keeps (the table data, a
// looker-on), the panes are told, and the rest is the frame's: the session accepted,
// a player's details, the game's own hook record and a player who left. A record
// shorter than its kind's layout is dropped.
#include <cstdint>

#include "framework/body_reader.h"
#include "framework/hall_records.h"
#include "framework/seat_records.h"

class CGameApp;

class HallRecordFrame {
public:
    virtual ~HallRecordFrame() = default;
    // The table data was accepted (WM_SESSION_ACCEPTED to come).
    virtual void OnSessionAccepted() = 0;
    // A user's details for the details window (WM_HALL_PLAYERINFO, valid during the call).
    virtual void OnHallPlayerInfo(const SeatRecord& record) = 0;
    virtual void OnHallHook(Body record) = 0;
    virtual void OnHallPlayerLeft(const HallPlayerLeft& record) = 0;
};

void DispatchHallRecord(CGameApp& app, HallRecordFrame& frame, uint32_t kind, Body enciphered);

// Whether a player-left record concerns me: my table, named by the hall that launched
// me, while the frame is enabled. It then leaves that seat (unless I watch) and resets
// the table pane; true when the table has ended.
bool TakeHallPlayerLeft(CGameApp& app, const HallPlayerLeft& record, bool frameEnabled);
