/*
 * Carries one game session from the hall's table data to the close, as a chain of messages on the
 * frame's own port. Accepted table data posts WM_SESSION_ACCEPTED, which posts WM_SESSION_ENTER,
 * so each step starts from the event loop after the one before has returned. Deliveries from the
 * connection and the timers then change the seats, the counters and the phase word, and the
 * handlers write the result out through WriteState. A test can follow the session by waiting for a
 * phase or a count in that text.
 */
#include "headless_frame.h"

#include <QCoreApplication>
#include <QTimerEvent>

#include <cstring>
#include <memory>

#include "framework/delivery_route.h"
#include "framework/frame_messages.h"
#include "framework/game_chat_view.h"
#include "framework/game_player_view.h"
#include "framework/gbk_field.h"
#include "framework/notify_sink.h"
#include "framework/text_utils.h"
#include "headless_app.h"
#include "platform/core/files.h"
#include "platform/core/hall_link.h"

namespace e2e {
namespace {

constexpr int kStateEvery = 1000;  // sequence notifications between two state writes
constexpr unsigned IDT_PANE_COMMANDS = 900;
constexpr int kPaneCommandsMs = 20;

// These two messages carry owned heap data in their parameters, and OnMessage adopts the same two.
// A new message that owns its data needs a line here as well as an adopting case there.
void FreeFrameMessage(const platform::Message& message) {
    if (message.id == WM_WYD_DELIVER) DiscardDelivery(message);
    if (message.id == platform::WM_COPYDATA) platform::DiscardCopyData(message);
}

}  // namespace

HeadlessFrame::HeadlessFrame(HeadlessApp& app, std::string statePath, std::unique_ptr<PaneWindow> panes)
    : platform::MessageWindow(static_cast<QObject&>(*this), FreeFrameMessage),
      app_(app),
      statePath_(std::move(statePath)),
      players_([this] { WriteState(); }),
      panes_(std::move(panes)) {
    timers_.Set(IDT_HALL_WATCHDOG, kHallWatchdogMs);
    // This timer runs only when there are panes, which is why timerEvent uses panes_ without a
    // check.
    if (panes_) timers_.Set(IDT_PANE_COMMANDS, kPaneCommandsMs);
    WriteState();
}

ChatPaneHooks* HeadlessFrame::GetChatView() { return panes_ ? &panes_->Chat() : nullptr; }

// The cast gives both branches one pointer type. The result is never null, unlike GetChatView's,
// so OnCopyData calls through it unchecked.
PlayerPaneHooks* HeadlessFrame::GetPlayerView() {
    return panes_ ? static_cast<PlayerPaneHooks*>(&panes_->Players()) : &players_;
}

// User id 0 marks an empty place, which gets no line. User 1001 named 甲 in chair 0 gives "seat 0
// 1001 甲".
std::string HeadlessFrame::State() const {
    std::string state = "phase " + phase_ + "\n";
    for (int chair = 0; chair < kSeatCount; ++chair)
        if (const SeatRecord& seat = app_.Seat(chair); seat.userId != 0)
            state += FormatText("seat %d %d %s\n", chair, seat.userId, FieldUtf8(seat.name).c_str());
    for (int i = 0; i < kLookerOnCount; ++i)
        if (const SeatRecord& looker = app_.LookerOn(i); looker.userId != 0)
            state += FormatText("looker %d %d %d\n", i, looker.userId, looker.chair);
    state += FormatText("notifications %lld inorder %d\n", static_cast<long long>(sequenced_), inOrder_ ? 1 : 0);
    for (const std::string& box : app_.Boxes()) state += "box " + box + "\n";
    if (panes_) state += panes_->State();
    return state;
}

void HeadlessFrame::WriteState() {
    std::string state = State();
    // Text equal to the last written is skipped, so the pane timer can call this every 20 ms
    // without touching the file while nothing changes.
    if (statePath_.empty() || state == written_) return;
    platform::ReplaceFile(statePath_, state);
    written_ = std::move(state);
}

std::intptr_t HeadlessFrame::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
    case platform::WM_COPYDATA: {
        // The pointer in lParam is owned from here on, so the record is freed even when it is
        // turned down below.
        const std::unique_ptr<platform::HallCopyData> record(reinterpret_cast<platform::HallCopyData*>(lParam));
        const std::vector<uint8_t> plain = DecryptHallData(record->bytes, app_.GetHallKey());
        // OnCopyData reads the records out of the bytes without a check of its own, so it must not
        // be given a record that fails this one.
        if (IsWholeHallRecord(record->kind, plain)) OnCopyData(record->kind, plain);
        break;
    }
    case WM_SESSION_ACCEPTED:
        app_.LoadSeatPortraits();
        GetPort().Post(WM_SESSION_ENTER, 0, 0);
        break;
    case WM_SESSION_ENTER: OnSessionEnter(); break;
    case WM_WYD_DELIVER: OnDeliver(wParam, lParam); break;
    case WM_CLOSE: OnClose(); break;
    default: break;
    }
    return 0;
}

void HeadlessFrame::OnCopyData(uint32_t kind, const std::vector<uint8_t>& plain) {
    switch (kind) {
    case HALLDATA_SESSION:
        if (app_.LoadEnterTableData(plain)) {
            phase_ = "session";
            GetPort().Post(WM_SESSION_ACCEPTED, 0, 0);
        } else {
            phase_ = "session-refused";
        }
        WriteState();
        break;
    case HALLDATA_LOOKER_ENTER:
        // When no looker-on record comes back, neither pane is told and nothing is written.
        if (SeatRecord* looker = app_.AddLookerOn(*ReadRecord<SeatRecord>(plain, 0))) {
            if (ChatPaneHooks* chat = GetChatView()) chat->OnLookerOnEnter(*looker);
            GetPlayerView()->OnLookerOnEnter(*looker);
            WriteState();
        }
        break;
    case HALLDATA_PLAYER_LEFT: OnHallPlayerLeft(*ReadRecord<HallPlayerLeft>(plain, 0)); break;
    default: break;
    }
}

void HeadlessFrame::OnHallPlayerLeft(const HallPlayerLeft& record) {
    // A record for another table or another hall window is ignored, as is one that comes while the
    // frame is disabled.
    if (!IsEnabled() || record.table != app_.GetMyTable() ||
        static_cast<uint32_t>(record.hallWindow) != app_.GetHallWindow())
        return;
    if (!app_.IsLookerOn()) app_.GetGameClient()->LeaveSeat(record.userId, record.chair);
    app_.ShowStatusTextFor(FormatText("%s已经退出,游戏结束。", app_.GetSeatDisplayName(record.chair).c_str()), 3);
    phase_ = "player-left";
    WriteState();
    // The close comes later, from timerEvent, so the event loop goes on running while the status
    // text is up.
    timers_.Set(IDT_CLOSE_DELAY, kCloseDelayMs);
}

void HeadlessFrame::OnSessionEnter() {
    std::string text;
    // On a refusal, text is what goes to the status line. The pause then keeps it there before the
    // close is posted.
    if (app_.GetGameClient()->EnterGame(text)) {
        phase_ = "entered";
        if (panes_) panes_->OnGameEntered(app_.GetWindowAdvertUrl());
        WriteState();
        return;
    }
    phase_ = "enter-refused";
    WriteState();
    app_.ShowStatusText(text);
    platform::PauseMs(kCloseDelayMs);
    GetPort().Post(WM_CLOSE, 0, 0);
}

void HeadlessFrame::OnDeliver(uintptr_t head, intptr_t message) {
    // The delivery is owned by this local, so it is released on each return below, the stale one
    // included.
    const WydDelivery delivery = AdoptDelivery({WM_WYD_DELIVER, head, message});
    switch (RouteDelivery(delivery, app_.GetGameClient()->GetSerial())) {
    case DeliveryRoute::Stale: return;
    case DeliveryRoute::ConnectionLost: OnConnectionLost(); return;
    case DeliveryRoute::Notification: break;
    }
    const uint32_t id = delivery.message->Id();
    // Sequence notifications are counted here and do not go to the receiver. With sequenced_ at 4
    // the next body must start with 5; a 6 sets inOrder_ to false, where it stays, and the count
    // still goes to 5.
    if (id != kSequenceNotification) {
        app_.GetNotifySink()->DispatchNotification(id, delivery.message->data);
        WriteState();
        return;
    }
    // The body's first int counts from 1.
    inOrder_ = inOrder_ && ReadInt(delivery.message->data, 0) == sequenced_ + 1;
    if (++sequenced_ % kStateEvery == 0) WriteState();
}

void HeadlessFrame::OnConnectionLost() {
    // Whether a hand was running is recorded before the connection is closed.
    app_.SetLeftDuringHand(app_.IsGameRunning());
    app_.CloseConnection();
    phase_ = "connection-lost";
    WriteState();
}

void HeadlessFrame::OnClose() {
    CGameClient& client = *app_.GetGameClient();
    // A player in a running game is refused and the frame stays open; a looker-on may leave at any
    // time.
    if (!app_.IsLookerOn() && client.QueryGameRunning()) {
        phase_ = "close-refused";  // the game confirms in its own frame
        WriteState();
        return;
    }
    if (app_.IsRandomSeatRoom()) {
        std::string text;
        // A true result means the client stays: its text goes into a box and the close stops here,
        // with the phase unchanged.
        if (client.LeaveGame(text, app_.GetUserId(), app_.GetMyChair())) {
            TimedBox box;
            box.text = text;
            box.seconds = 5;
            app_.TimedMessageBox(box);
            WriteState();
            return;
        }
    } else {
        client.LeaveSeat(app_.GetUserId(), app_.GetMyChair());
    }
    app_.ReportLeaveToHall(Id());
    app_.StopCommThread();
    // "closed" is written after the hall has been told and the comm thread stopped, so a test that
    // reads it knows both calls are over. The exit then ends the event loop in main.
    phase_ = "closed";
    WriteState();
    QCoreApplication::exit(0);
}

void HeadlessFrame::timerEvent(QTimerEvent* event) {
    // A timer that is not in the map gives an empty optional, which equals none of the ids below.
    const std::optional<unsigned> id = timers_.IdOf(event->timerId());
    if (id == IDT_PANE_COMMANDS) {
        panes_->RunNewCommands();
        WriteState();
    }
    if (id == IDT_HALL_WATCHDOG && !app_.HallWindowExists()) {
        phase_ = "hall-gone";
        WriteState();
        QCoreApplication::exit(0);  // without the close sequence
    }
    if (id == IDT_CLOSE_DELAY) {
        // Qt timers repeat until they are killed, and this one must post a single close.
        timers_.Kill(IDT_CLOSE_DELAY);
        if (IsEnabled()) GetPort().Post(WM_CLOSE, 0, 0);
    }
}

}  // namespace e2e
