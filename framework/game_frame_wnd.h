#pragma once
// The framework's main window. The game's frame derives from it and supplies the panes;
// the base does what the main window does whatever the game: it takes the hall's
// records and starts the game when the table data comes, watches that the hall is still
// there, hands the current connection's deliveries to the notification receiver, reacts
// to a lost connection and to a player who left, runs the close sequence, fetches the
// room's system notices, applies a skin picked from the skin menu and keeps a maximised
// window over the work area. It has no menu bar; its title is the launch record's.
#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>

#include "framework/close_sequence.h"
#include "framework/frame_messages.h"
#include "framework/game_frame.h"
#include "framework/hall_record_dispatch.h"
#include "framework/main_window_timers.h"
#include "platform/ui/message_window.h"
#include "platform/ui/timer_map.h"

class CGameApp;
class CGameCommDialog;
class NoticeDownloads;
struct NoticeDownload;
class TimedBoxDialogs;

class CGameFrameWnd : public QMainWindow,
                      public platform::MessageWindow,
                      public GameFrame,
                      public MainWindowTimers,
                      private HallRecordFrame {
    Q_OBJECT

public:
    static constexpr int kProgramIconId = 128;
    static constexpr int kNetStatsDefaultSeconds = 60;

    // commDialog: the application's status dialog, which takes a new skin with the frame.
    explicit CGameFrameWnd(CGameApp& app, CGameCommDialog* commDialog = nullptr);
    ~CGameFrameWnd() override;

    // ---- the frame's operations, in their order (the panes' getters are GameFrame's)
    virtual QWidget* GetDialogBar() { return nullptr; }
    virtual QWidget* GetSafeBoxPane() { return nullptr; }
    // A hall record of the game's own kind; nothing here.
    void OnHallHook(Body /*record*/) override {}
    // The skin changed: the game reloads its pictures; nothing here.
    virtual void OnSkinChanged() {}
    virtual void OnConnectionLost();
    virtual void OnPlayerLeft(const HallPlayerLeft& record);
    // Whether a player may leave while a game runs (1 closes).
    virtual int ConfirmClose();
    virtual int GetPlayerPaneHeight() const;
    virtual void StartNetStatsTimer(int seconds);
    virtual void StartNetStatsTimerDefault();

    void StartNoticeDownload() override;
    // Makes the skin picked in the menu current (IDT_APPLY_SKIN); the frame comes back
    // as it was in any case.
    void ApplyPendingSkin();
    // The program ends (without the close sequence) once the hall is gone.
    void CheckHallAlive();

    // ---- what other objects reach the frame by
    platform::WindowId GetWindowId() const override { return Id(); }
    platform::MessagePort& GetPort() override { return *Port(); }
    std::intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void SetMainWindowTimer(unsigned id, int periodMs) override { timers_.Set(id, periodMs); }
    void KillMainWindowTimer(unsigned id) override { timers_.Kill(id); }

    // One tick of the frame's timer of that id (timer events bring them; tests drive them).
    void OnTimer(unsigned id);
    std::optional<int> TimerPeriod(unsigned id) const { return timers_.PeriodOf(id); }

protected:
    CGameApp& App() const { return app_; }

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void OnSessionAccepted() override;
    void OnHallPlayerInfo(const SeatRecord& record) override;
    void OnHallPlayerLeft(const HallPlayerLeft& record) override;
    void OnSessionEnter();
    void OnNetMessage(uintptr_t head, intptr_t message);
    void OnSkinMenuButton(const QRect& button);
    void OnSkinChange(unsigned id);
    void OnNoticeDownloaded(std::unique_ptr<NoticeDownload> download);
    void OnIdleKickExpired();
    // Without a window manager nobody places a maximised window: the frame takes the work
    // area once.
    void KeepMaximisedOverWorkArea();

    CGameApp& app_;
    QPointer<CGameCommDialog> commDialog_;
    std::unique_ptr<TimedBoxDialogs> boxes_;
    NoticeDownloads* notices_;
    CloseSequence close_;
    bool placedOverWorkArea_ = false;
    platform::TimerMap timers_{*this};
};
