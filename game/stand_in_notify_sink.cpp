/*
 * Picks out the request to view cards and leaves other notifications to the base receiver.
 */
#include "game/stand_in_notify_sink.h"

#include "framework/game_app.h"
#include "framework/game_player_view.h"

void StandInNotifySink::DispatchNotification(uint32_t id, Body body) {
    if (id != NTF_VIEW_CARDS_REQUEST) {
        CGameNotifySink::DispatchNotification(id, body);
        return;
    }
    // Without a readable id or a CGamePlayerView the request is dropped silently.
    const std::optional<int32_t> looker = ReadInt(body, 0);
    auto* players = dynamic_cast<CGamePlayerView*>(Players());
    if (looker && players && !App().IsUnwelcome(*looker)) players->ShowCardViewRequest(*looker);
}
