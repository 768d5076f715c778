#pragma once
// The game's application until the card game itself comes: the framework's CGameApp as
// the game makes it ("vemk", port 21286, version 3.1) with its game-server client, its
// notification receiver and its skin manager.
#include "framework/game_app.h"
#include "framework/game_client.h"
#include "framework/skin_manager.h"
#include "game/stand_in_notify_sink.h"

class StandInGameApp : public CGameApp {
public:
    static constexpr const char* kInternalName = "vemk";
    static constexpr uint16_t kDefaultPort = 21286;

    explicit StandInGameApp(AppEnvironment environment = {})
        : CGameApp(kInternalName, kDefaultPort, 3, 1, std::move(environment)),
          client_(*this),
          sink_(*this),
          skins_(*this) {}

    CGameClient* GetGameClient() override { return &client_; }
    CGameNotifySink* GetNotifySink() override { return &sink_; }
    SkinSettings* GetSkinManager() override { return &skins_; }

private:
    CGameClient client_;
    StandInNotifySink sink_;
    CSkinManager skins_;
};
