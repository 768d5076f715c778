/*
 * Runs the steps that must pass before the main window may close, with Run as the guard around
 * Steps. A step that returns false leaves closed_ unset, so a later request starts again from the
 * first question.
 */
#include "framework/close_sequence.h"

#include "framework/game_app.h"
#include "framework/game_client.h"

namespace {

constexpr int kRefusalSeconds = 5;

}  // namespace

bool CloseSequence::Run(CGameApp& app, platform::WindowId frame, const Confirm& confirmClose) {
    if (running_ || closed_) return false;
    running_ = true;
    closed_ = Steps(app, frame, confirmClose);
    running_ = false;
    return closed_;
}

bool CloseSequence::Steps(CGameApp& app, platform::WindowId frame, const Confirm& confirmClose) {
    if (CGameClient* client = app.GetGameClient()) {
        if (!app.IsLookerOn() && client->QueryGameRunning() && !confirmClose()) return false;
        if (app.IsRandomSeatRoom()) {
            std::string refusal;
            // True here means the leaving was refused: the returned text is shown, and the hall
            // and the comm thread are still untouched.
            if (client->LeaveGame(refusal, app.GetUserId(), app.GetMyChair())) {
                TimedBox box;
                box.text = refusal;
                box.seconds = kRefusalSeconds;
                app.TimedMessageBox(box);
                return false;
            }
        } else {
            client->LeaveSeat(app.GetUserId(), app.GetMyChair());
        }
    }
    app.ReportLeaveToHall(frame);
    app.StopCommThread();
    return true;
}
