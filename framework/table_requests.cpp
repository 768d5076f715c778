/*
 * Carries out the table pane's requests through the game client, giving up at once when there is
 * none. Relief results go back to the application whether or not the call succeeded, table changes
 * report at most a 1 or 0, and a silver claim speaks up only on failure. The relief and silver
 * requests show a status text for as long as the client's call lasts.
 */
#include "framework/table_requests.h"

#include <cstdint>
#include <string>

#include "framework/game_app.h"
#include "framework/game_client.h"
#include "framework/table_services.h"
#include "platform/core/message_box.h"

namespace {

constexpr uint32_t kRewardPauseMs = 100;

// The status text shown for the duration of one request.
class StatusWhileWaiting {
public:
    StatusWhileWaiting(TableServices& services, const char* text) : services_(services) {
        services_.ShowStatusText(text, 1);
    }
    // Hides the text on every way out of the scope, an exception included.
    ~StatusWhileWaiting() { services_.ShowStatusText(std::string(), 0); }
    // A copy would hide the text a second time when it is destroyed, so copying is ruled out.
    StatusWhileWaiting(const StatusWhileWaiting&) = delete;
    StatusWhileWaiting& operator=(const StatusWhileWaiting&) = delete;

private:
    TableServices& services_;
};

using ClaimCall = int (CGameClient::*)(std::string& text, int value, int kind, int& amount);

// The two relief claims differ only in the client method, which they pass in as a member pointer.
void RunClaim(CGameApp& app, int value, int kind, ClaimCall claim) {
    CGameClient* client = app.GetGameClient();
    if (!client) return;
    std::string text;
    int amount = 0;
    int ok = 0;
    {
        // Lives only in this block, so the text is hidden before the result is shown.
        StatusWhileWaiting status(app, "正在领取低保，请稍等......");
        ok = (client->*claim)(text, value, kind, amount);
    }
    app.ShowReliefResult(ok, text, value, kind, amount);
}

}  // namespace

int RunChangeTable(CGameApp& app) {
    CGameClient* client = app.GetGameClient();
    // A 0 from here means nothing was asked of the client; a 0 from the last line means the
    // client's call failed. The caller cannot tell them apart.
    if (!client || !app.IsRandomSeatRoom() || !app.CanChangeTable() || app.HasRoomFlag1()) return 0;
    std::string text;
    return client->ChangeTable(text) ? 1 : 0;
}

void RunChangeTable2(CGameApp& app) {
    CGameClient* client = app.GetGameClient();
    // Room flag 1 divides the two table changes: with it only this one goes ahead, without it only
    // RunChangeTable can.
    if (!client || !app.HasRoomFlag1()) return;
    std::string text;
    client->ChangeTable2(text);
}

void RunRequestReliefConfig(CGameApp& app, int value) {
    CGameClient* client = app.GetGameClient();
    if (!client) return;
    std::string text;
    // Zeroed so that the application gets defined bytes even when the call fills in nothing.
    uint8_t config[kReliefConfigBlockSize] = {};
    int ok = 0;
    {
        StatusWhileWaiting status(app, "正在获取低保配置，请稍等......");
        ok = client->GetReliefConfig(text, value, config);
    }
    app.ShowReliefConfigError(ok, text, value, config);
}

void RunClaimRelief(CGameApp& app, int value, int kind) {
    RunClaim(app, value, kind, &CGameClient::ClaimRelief);
}

void RunClaimReliefWithId(CGameApp& app, int value, int kind) {
    RunClaim(app, value, kind, &CGameClient::ClaimReliefWithId);
}

void RunClaimSilverReward(CGameApp& app, int value) {
    CGameClient* client = app.GetGameClient();
    if (!client) return;
    std::string text;
    int ok = 0;
    {
        StatusWhileWaiting status(app, "正在领取银子奖励，请稍等......");
        ok = client->ClaimSilverReward(text, value);
    }
    // The pause comes after the status text is hidden and before a refusal is shown; a successful
    // claim waits as well.
    app.PauseMs(kRewardPauseMs);
    if (!ok) app.ShowMessageBox(text, app.GetWindowTitle(), platform::MB_ICONINFORMATION);
}
