/*
 * Drives the main window through messages and timers. An accepted session is posted to the frame,
 * which loads the portraits, posts the enter step and then enters the game through the client; a
 * failure there posts WM_CLOSE after a pause. Deliveries from the network are sorted into stale
 * ones, a lost connection and notifications. A skin change runs in two stages joined by a
 * one-millisecond timer, with painting off in between. An accepted close and the loss of the hall
 * both end the event loop, but only the first goes through the close sequence.
 */
#include "framework/game_frame_wnd.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <exception>

#include "framework/comm_dialog.h"
#include "framework/delivery_route.h"
#include "framework/frame_boxes.h"
#include "framework/game_app.h"
#include "framework/game_client.h"
#include "framework/game_table_view.h"
#include "framework/notice_downloads.h"
#include "framework/notify_sink.h"
#include "framework/player_pane_height.h"
#include "framework/skin_manager.h"
#include "framework/system_notice.h"
#include "framework/timed_box_dialogs.h"
#include "framework/url_opener.h"
#include "platform/core/blocking_wait.h"
#include "platform/core/codepage.h"
#include "platform/core/files.h"
#include "platform/core/hall_link.h"
#include "platform/ui/skin_library.h"

namespace {

// Just long enough for OnSkinChange to return to the event loop before the skin is applied.
constexpr int kApplySkinMs = 1;

// Ends the program's event loop (the application's exit steps run after it); nothing
// while none runs, as when a test drives the events.
void EndEventLoop() {
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

// Frees the blocks of the frame's messages that are not handled.
void FreeFrameMessage(const platform::Message& message) {
    // These ids carry blocks in their parameters. A new message that owns a block needs a case
    // here, because the default frees nothing.
    switch (message.id) {
    case WM_WYD_DELIVER: DiscardDelivery(message); break;
    case platform::WM_COPYDATA: platform::DiscardCopyData(message); break;
    case WM_URL_OPENED: DiscardUrlOpened(message); break;
    case WM_NOTICE_DOWNLOADED: DiscardNoticeDownloaded(message); break;
    default: break;
    }
}

}  // namespace

CGameFrameWnd::CGameFrameWnd(CGameApp& app, CGameCommDialog* commDialog)
    : platform::MessageWindow(static_cast<QObject&>(*this), FreeFrameMessage),
      app_(app),
      commDialog_(commDialog),
      boxes_(std::make_unique<TimedBoxDialogs>(
          *this, [&app](const std::string& url, int withSign) { return app.AppendSignToUrl(url, withSign); })),
      notices_(new NoticeDownloads(this)) {
    setWindowTitle(QString::fromStdString(app_.GetWindowTitle()));
    platform::skinppAttachFrame(*this, kProgramIconId);
    // The application keeps a plain pointer to boxes_, so the destructor has to take it back
    // before the member dies.
    app_.SetTimedBoxService(boxes_.get());
    timers_.Set(IDT_HALL_WATCHDOG, kHallWatchdogMs);
}

CGameFrameWnd::~CGameFrameWnd() {
    // Timers stop first, so no tick arrives during the teardown. The application is then told to
    // forget the box service and, if this frame is still the registered one, the main window; a
    // frame that has taken its place stays registered.
    timers_.KillAll();
    app_.SetTimedBoxService(nullptr);
    if (app_.GetMainFrame() == this) app_.ForgetMainWindow();
}

std::intptr_t CGameFrameWnd::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
    case platform::WM_COPYDATA: {
        // The message hands over the record, and the unique_ptr frees it even if the dispatch
        // throws.
        const std::unique_ptr<platform::HallCopyData> record(reinterpret_cast<platform::HallCopyData*>(lParam));
        DispatchHallRecord(app_, *this, record->kind, record->bytes);
        return 1;
    }
    case WM_SESSION_ACCEPTED:
        // A period of zero or less sets no timer, so no periodic notice download starts here.
        if (const int periodMs = NoticePeriodMs(app_.GetRoomInfo().noticePeriodSeconds); periodMs > 0)
            timers_.Set(IDT_NOTICE_DOWNLOAD, periodMs);
        app_.LoadSeatPortraits();
        // Entering the game is a separate posted step, so this handler returns to the event loop
        // first.
        GetPort().Post(WM_SESSION_ENTER, 0, 0);
        return 0;
    case WM_SESSION_ENTER: OnSessionEnter(); return 0;
    case WM_WYD_DELIVER: OnNetMessage(wParam, lParam); return 0;
    // The rectangle is only borrowed from the sender, unlike the blocks of the cases around it,
    // which are freed here.
    case platform::WM_SKIN_MENUBUTTON: OnSkinMenuButton(*reinterpret_cast<const QRect*>(lParam)); return 0;
    case WM_SKIN_CHANGE: OnSkinChange(static_cast<unsigned>(wParam)); return 0;
    case WM_NOTICE_DOWNLOADED:
        OnNoticeDownloaded(std::unique_ptr<NoticeDownload>(reinterpret_cast<NoticeDownload*>(wParam)));
        return 0;
    case WM_URL_OPENED:
        // The request arrives in wParam and ends here; the empty text then clears the status
        // display.
        delete reinterpret_cast<UrlOpenRequest*>(wParam);
        app_.ShowStatusText("", 0);
        return 0;
    case WM_CLOSE: close(); return 0;
    default: return 0;
    }
}

void CGameFrameWnd::OnSessionAccepted() { GetPort().Post(WM_SESSION_ACCEPTED, 0, 0); }

void CGameFrameWnd::OnHallPlayerInfo(const SeatRecord& record) {
    // The message carries the address of the caller's record, so it has to be sent, not posted: a
    // posted one could be read after the record is gone.
    platform::SendWindowMessage(*this, WM_HALL_PLAYERINFO, 0, reinterpret_cast<std::intptr_t>(&record));
}

void CGameFrameWnd::OnHallPlayerLeft(const HallPlayerLeft& record) {
    if (TakeHallPlayerLeft(app_, record, IsEnabled())) OnPlayerLeft(record);
}

void CGameFrameWnd::OnPlayerLeft(const HallPlayerLeft& record) {
    // One constant sets both the seconds passed with the text and the timer, so they agree. When
    // the timer fires, OnTimer posts WM_CLOSE.
    app_.ShowStatusTextFor(PlayerLeftText(app_, record.chair), kCloseDelayMs / 1000);
    timers_.Set(IDT_CLOSE_DELAY, kCloseDelayMs);
}

// On success the panes' WM_GAME_ENTERED goes out before the statistics timer starts. On failure,
// or without a client, the text is shown and kept up for the pause before the close is posted;
// without a client the text is empty.
void CGameFrameWnd::OnSessionEnter() {
    std::string text;
    CGameClient* client = app_.GetGameClient();
    if (client && client->EnterGame(text)) {
        platform::SendWindowMessage(*this, WM_GAME_ENTERED, 0, 0);
        StartNetStatsTimerDefault();
        return;
    }
    app_.ShowStatusText(text);
    app_.PauseMs(kCloseDelayMs);
    GetPort().Post(WM_CLOSE, 0, 0);
}

void CGameFrameWnd::OnNetMessage(uintptr_t head, intptr_t message) {
    // Adopting the blocks comes first, so that every route below, the stale one included, frees
    // them on return.
    const WydDelivery delivery = AdoptDelivery({WM_WYD_DELIVER, head, message});
    const CGameClient* client = app_.GetGameClient();
    switch (RouteDelivery(delivery, client ? client->GetSerial() : 0)) {
    case DeliveryRoute::Stale: return;
    case DeliveryRoute::ConnectionLost: OnConnectionLost(); return;
    case DeliveryRoute::Notification:
        if (CGameNotifySink* sink = app_.GetNotifySink())
            sink->DispatchNotification(delivery.message->Id(), delivery.message->data);
        return;
    }
}

void CGameFrameWnd::OnConnectionLost() {
    // Sampled before the connection is closed and the table reset, so the flag and the box text
    // both describe the hand as it stood at the loss.
    const bool handRunning = app_.IsGameRunning() != 0;
    app_.SetLeftDuringHand(handRunning ? 1 : 0);
    app_.CloseConnection();
    const TimedBox box = ConnectionLostBox(app_, handRunning);
    if (TablePaneHooks* table = GetTableView()) table->ResetTable();
    // The box comes last, after the table is reset, and only while the application still has a
    // main frame.
    if (app_.GetMainFrame()) app_.ShowTimedMessage(box);
}

int CGameFrameWnd::ConfirmClose() { return ConfirmCloseDuringGame(app_); }

int CGameFrameWnd::GetPlayerPaneHeight() const {
    return PlayerPaneHeight(app_.HideTableNumbers(), app_.IsLookerOn(), app_.IsSmallScreen(), app_.GetSeatCount());
}

void CGameFrameWnd::StartNetStatsTimer(int seconds) {
    // Killing first makes a restart begin a fresh period. The argument is in seconds: the default
    // 60 becomes 60000 ms.
    timers_.Kill(IDT_NET_STATS);
    timers_.Set(IDT_NET_STATS, seconds * 1000);
}

void CGameFrameWnd::StartNetStatsTimerDefault() { StartNetStatsTimer(kNetStatsDefaultSeconds); }

void CGameFrameWnd::CheckHallAlive() {
    if (app_.HallWindowExists()) return;
    // Ending the loop directly bypasses closeEvent, so ConfirmClose is not asked. The watchdog is
    // killed so that it does not fire again while the program winds down.
    timers_.Kill(IDT_HALL_WATCHDOG);
    EndEventLoop();
}

void CGameFrameWnd::closeEvent(QCloseEvent* event) {
    // ConfirmClose is passed as a callback, so the close sequence decides whether and when to ask.
    // A refusal leaves the window open with its timers running.
    if (close_.Run(app_, Id(), [this] { return ConfirmClose(); })) {
        event->accept();
        timers_.KillAll();
        EndEventLoop();
    } else {
        event->ignore();
    }
}

// ---- timers

void CGameFrameWnd::timerEvent(QTimerEvent* event) {
    // Qt's own timer numbers are translated back to the frame's IDT_ ids; a timer not in the map
    // belongs to QMainWindow.
    if (const std::optional<unsigned> id = timers_.IdOf(event->timerId())) {
        OnTimer(*id);
        return;
    }
    QMainWindow::timerEvent(event);
}

void CGameFrameWnd::OnTimer(unsigned id) {
    // The close delay, the skin and the idle kick are one-shot: each kills its timer before
    // acting. The watchdog, the notice and the statistics timers keep repeating.
    switch (id) {
    case IDT_HALL_WATCHDOG: CheckHallAlive(); break;
    case IDT_NOTICE_DOWNLOAD: StartNoticeDownload(); break;
    case IDT_CLOSE_DELAY:
        timers_.Kill(IDT_CLOSE_DELAY);
        // A frame disabled in the meantime, as when the server aborts the game, is not closed by
        // this delay.
        if (IsEnabled() && app_.GetMainFrame()) GetPort().Post(WM_CLOSE, 0, 0);
        break;
    case IDT_APPLY_SKIN:
        timers_.Kill(IDT_APPLY_SKIN);
        ApplyPendingSkin();
        break;
    case IDT_NET_STATS:
        if (CGameClient* client = app_.GetGameClient()) client->ReportNetStats();
        break;
    case IDT_IDLE_KICK: OnIdleKickExpired(); break;
    default: break;
    }
}

void CGameFrameWnd::OnIdleKickExpired() {
    timers_.Kill(IDT_IDLE_KICK);
    // The cast gives null both for a missing table pane and for one of another class; the box is
    // shown either way.
    if (auto* table = dynamic_cast<CGameTableView*>(GetTableView())) table->OnIdleKickExpired();
    app_.ShowTimedMessage(IdleKickBox());
}

// ---- skins

void CGameFrameWnd::OnSkinMenuButton(const QRect& button) {
    auto* skins = dynamic_cast<CSkinManager*>(app_.GetSkinManager());
    if (!skins) return;
    const int frameRight = mapToGlobal(QPoint(width(), 0)).x();
    const int screenWidth = screen() ? screen()->geometry().width() : frameRight;
    // The button's rectangle is in frame coordinates. With y 4 and height 20 the menu opens at
    // frame row 24, mapped to the screen.
    const int top = mapToGlobal(QPoint(0, button.y() + button.height())).y();
    QWidget* owner = GetDialogBar() ? GetDialogBar() : this;  // the dialog bar may have no window
    if (const unsigned id = skins->TrackSkinMenu(std::min(screenWidth, frameRight), top, owner); id > 0)
        GetPort().Post(WM_SKIN_CHANGE, id, 0);
}

void CGameFrameWnd::OnSkinChange(unsigned id) {
    platform::ScopedWaitCursor busy;
    if (id == ID_SKIN_MORE) {
        app_.OpenUrl(app_.GetSkinPageUrl(), 0);
        return;
    }
    SkinSettings* skins = app_.GetSkinManager();
    if (!skins || id < ID_SKIN_FIRST || id > ID_SKIN_LAST) return;
    const auto& installed = skins->GetInstalledSkins();
    // The menu id is an offset into the installed skins: ID_SKIN_FIRST + 2 looks up key 2. An
    // unknown key, a path that is not a file, or the current skin changes nothing.
    const auto picked = installed.find(static_cast<int>(id - ID_SKIN_FIRST));
    if (picked == installed.end() || platform::FindFirstEntry(picked->second) != platform::EntryKind::File ||
        skins->IsCurrentSkin(picked->second))
        return;
    // In place of minimising while the skin changes: the window keeps its state and place.
    setUpdatesEnabled(false);
    // Painting is already off, and only ApplyPendingSkin turns it back on. The timer below must
    // therefore be set on every path that gets this far.
    skins->SetPendingPath(picked->second);
    timers_.Set(IDT_APPLY_SKIN, kApplySkinMs);
}

void CGameFrameWnd::ApplyPendingSkin() {
    if (SkinSettings* skins = app_.GetSkinManager()) {
        // An exception skips the remaining steps but not the ones already done, so the new path
        // may be set while the pictures are still old.
        try {
            const std::string path = skins->GetPendingPath();
            skins->SetSkinPath(path);
            if (commDialog_) commDialog_->ApplySkin(path);
            platform::skinppSwitchSkin(path, 1);
            OnSkinChanged();
        } catch (const std::exception&) {
            // The frame comes back all the same.
        }
    }
    setUpdatesEnabled(true);
    // Old and new size are equal: the event is made by hand so that the resize handling runs again
    // under the new skin although the window has not changed size.
    QResizeEvent sized(size(), size());
    QCoreApplication::sendEvent(this, &sized);
    // At once: an update scheduled as updates come back on was at times never painted,
    // leaving the old skin and the closed menu's picture on the screen.
    repaint();
}

// ---- the window's place

void CGameFrameWnd::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    KeepMaximisedOverWorkArea();
}

void CGameFrameWnd::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    KeepMaximisedOverWorkArea();
}

void CGameFrameWnd::KeepMaximisedOverWorkArea() {
    if (!isMaximized() || placedOverWorkArea_ || !screen()) return;
    const QRect workArea = screen()->availableGeometry();
    if (frameGeometry().contains(workArea)) return;  // a window manager placed it
    // Set before the geometry changes, because setGeometry brings another resizeEvent back into
    // this function. It is not cleared again, so the placing happens once per frame.
    placedOverWorkArea_ = true;
    // Later, not inside a resize: a window not shown yet would not hear of its new size.
    QTimer::singleShot(0, this, [this, workArea] {
        setGeometry(workArea);
        setWindowState(windowState() | Qt::WindowMaximized);  // the geometry took the state away
    });
}

// ---- system notices

void CGameFrameWnd::StartNoticeDownload() {
    // The finished download comes back to this window as WM_NOTICE_DOWNLOADED. Both the periodic
    // timer and direct callers start it here.
    notices_->Start(Id(), NoticeAddress(app_.GetNoticeHost(), app_.GetGameId()), app_.GetTempDir(),
                    NoticeFileStem(app_.GetAreaId(), app_.GetGameId()));
}

void CGameFrameWnd::OnNoticeDownloaded(std::unique_ptr<NoticeDownload> download) {
    // An empty notice is dropped. Other text is converted from GBK to the UTF-8 the chat pane is
    // given, and the download record is freed on return in both cases.
    const std::string notice = TakeNoticeText(*download);
    if (notice.empty()) return;
    if (ChatPaneHooks* chat = GetChatView()) chat->AppendNotice(platform::GbkToUtf8(notice));
}
