#pragma once
// The stand-in game's notification receiver: the framework's, and of the game's own
// notifications the one that needs no table state: a looker-on asks to see my cards, and
// the player list shows the request (unless the asker is unwelcome).
#include "framework/notify_sink.h"

class StandInNotifySink : public CGameNotifySink {
public:
    // Body: the looker-on's user id, room, table, the watched chair.
    static constexpr uint32_t NTF_VIEW_CARDS_REQUEST = 221050;

    using CGameNotifySink::CGameNotifySink;

    void DispatchNotification(uint32_t id, Body body) override;
};
