/*
 * Deciphers a record from the hall, checks its length for its kind and passes it to the
 * application, the panes or the frame. A player-left record only reaches the frame here;
 * TakeHallPlayerLeft is the separate step that decides whether it ends my table.
 */
#include "framework/hall_record_dispatch.h"

#include <vector>

#include "framework/game_app.h"
#include "framework/game_client.h"
#include "framework/pane_hooks.h"

void DispatchHallRecord(CGameApp& app, HallRecordFrame& frame, uint32_t kind, Body enciphered) {
    const std::vector<uint8_t> plain = DecryptHallData(enciphered, app.GetHallKey());
    // This check must come before the switch, because the records below are dereferenced without a
    // test of their own. A hook record has no minimum length, so OnHallHook can receive an empty
    // body.
    if (!IsWholeHallRecord(kind, plain)) return;
    switch (kind) {
    case HALLDATA_SESSION:
        if (app.LoadEnterTableData(plain)) frame.OnSessionAccepted();
        break;
    case HALLDATA_LOOKER_ENTER:
        if (const SeatRecord* looker = app.AddLookerOn(*ReadRecord<SeatRecord>(plain, 0))) {
            if (PlayerPaneHooks* players = app.GetPlayerView()) players->OnLookerOnEnter(*looker);
            if (ChatPaneHooks* chat = app.GetChatView()) chat->OnLookerOnEnter(*looker);
        }
        break;
    case HALLDATA_PLAYER_LEFT: frame.OnHallPlayerLeft(*ReadRecord<HallPlayerLeft>(plain, 0)); break;
    case HALLDATA_PLAYER_INFO: frame.OnHallPlayerInfo(*ReadRecord<SeatRecord>(plain, 0)); break;
    case HALLDATA_HOOK: frame.OnHallHook(plain); break;
    default: break;
    }
}

bool TakeHallPlayerLeft(CGameApp& app, const HallPlayerLeft& record, bool frameEnabled) {
    if (!frameEnabled || record.table != app.GetMyTable() ||
        static_cast<uint32_t>(record.hallWindow) != app.GetHallWindow())
        return false;
    if (!app.IsLookerOn())
        if (CGameClient* client = app.GetGameClient()) client->LeaveSeat(record.userId, record.chair);
    if (TablePaneHooks* table = app.GetTableView()) table->ResetTable();
    return true;
}
