/*
 * Fills in the texts, durations and styles of the frame's boxes. Most functions only return a
 * value for the caller to show; ConfirmCloseDuringGame shows its box itself and turns the answer
 * into 0 or 1.
 */
#include "framework/frame_boxes.h"

#include "framework/game_app.h"
#include "framework/text_utils.h"

namespace {

constexpr int kConnectionLostSeconds = 30;
constexpr int kHandLostExtraHeight = 16;
constexpr int kIdleKickSeconds = 10;
constexpr int kCloseQuestionSeconds = 5;

}  // namespace

TimedBox ConnectionLostBox(const CGameApp& app, bool handRunning) {
    TimedBox box;
    box.seconds = kConnectionLostSeconds;
    box.style = kEndBoxStyle;
    // A looker-on has no seat to come back to, so even during a hand the short text is used.
    if (!handRunning || app.IsLookerOn()) {
        box.text = "与服务器连接断开。";
        return box;
    }
    box.text = FormatText("断线了！请尽快重入房间续玩。\r\n\r\n您的位置【%s_%s】。", app.GetZoneName().c_str(),
                          app.GetRoomName().c_str());
    box.extraHeight = kHandLostExtraHeight;
    return box;
}

std::string PlayerLeftText(const CGameApp& app, int chair) {
    // The name is read from the seat record now, so the record must still hold the player who
    // left.
    return FormatText("%s已经退出,游戏结束。", app.GetSeatDisplayName(chair).c_str());
}

TimedBox IdleKickBox() {
    TimedBox box;
    box.text = "由于您长时间没有开始，系统请您离开游戏！";
    box.seconds = kIdleKickSeconds;
    box.style = kEndBoxStyle;
    return box;
}

int ConfirmCloseDuringGame(CGameApp& app) {
    TimedBox box;
    box.seconds = kCloseQuestionSeconds;
    if (app.IsLeaveForbidden()) {
        box.text = "生命不息，战斗不止，请继续游戏。\r\n(如果有玩家长时间不活动，请您等待2分钟后再退出)";
        app.TimedMessageBox(box);
        return 0;
    }
    box.text = "游戏还没有结束，现在退出要扣你分，还要扣你银子。确定退出吗？";
    box.style = kQuestionBoxStyle;
    // Without a box service TimedMessageBox gives IDCANCEL, so the game stays open.
    return app.TimedMessageBox(box) == platform::IDCANCEL ? 0 : 1;
}
