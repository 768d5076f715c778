#pragma once
// The framework's base of the pane that shows the table. It owns what every table game
// needs whatever its rules: the background (a picture stretched to the pane, or a plain
// colour), the cursor by a state number, the table clock (a one-second timer whose running
// is the framework's test of a hand in progress), the idle kick of random-seat rooms, the
// hooks through which the notification receiver tells the table of seat and room events,
// and a few requests offered to every game.
#include <QPixmap>

#include <string_view>

#include "framework/body_reader.h"
#include "framework/game_form_view.h"
#include "framework/idle_kick.h"
#include "framework/pane_hooks.h"
#include "framework/seat_records.h"
#include "platform/core/colorref.h"
#include "platform/ui/timer_map.h"

inline constexpr unsigned IDT_TABLE_CLOCK = 1000;

class CGameTableView : public CGameFormView, public TablePaneHooks {
    Q_OBJECT

public:
    static constexpr int kClockPeriodMs = 1000;

    enum CursorState : int { kArrowCursor = 0, kHandCursor = 1, kSizeAllCursor = 2 };

    explicit CGameTableView(int templateId, QWidget* parent = nullptr);

    // 0 arrow, 1 pointing hand, 2 size-all; any other state leaves the cursor as it is.
    void SetCursorState(int state);
    int GetCursorState() const { return cursorState_; }

    // The plain colour shows where there is no background picture.
    void SetBackgroundColor(platform::ColorRef colour) { backgroundColour_ = colour; }
    // Stretched to the pane on the next real resize, or by StretchBackground.
    void SetBackgroundBitmap(const QPixmap& bitmap) { background_ = bitmap; }
    // Makes the client-sized copy of the background picture; 0 without a picture.
    int StretchBackground();
    // The background of that part of the pane: the stretched picture, or the colour.
    void DrawBackground(QPainter& painter, const QRect& rect) const;

    // ---- the clock
    virtual void StartClock();
    virtual void StopClock();
    bool IsClockRunning() const override { return timers_.IsSet(IDT_TABLE_CLOCK); }

    // ---- what the notification receiver tells the table (empty here)
    // The first layer of the game's painting.
    virtual void DrawBackgroundLayer(QPainter& /*painter*/, const QRect& /*rect*/) {}

    // ---- requests offered to every game, and the idle kick
    virtual void ChangeTable();
    virtual void ChangeTable2();
    virtual void OnChangeTableDone();
    void SetupIdleKick() override;
    virtual void StartIdleKickTimer();
    void StopIdleKickTimer() override;
    virtual void RequestReliefConfig(int value);
    virtual void ClaimRelief(int value, int kind);
    virtual void ClaimReliefWithId(int value, int kind);
    virtual void ClaimSilverReward(int value);
    // The frame's idle-kick timer ran out (the frame killed it and shows the notice).
    void OnIdleKickExpired() { idleKick_.Expired(); }
    bool IsIdleKickRunning() const { return idleKick_.IsRunning(); }

protected:
    // One tick of the pane's timer by the program's id (the clock's is the game's to
    // handle).
    virtual void OnTimer(unsigned /*id*/) {}

    void OnClientResized(int cx, int cy) override;
    void OnDraw(QPainter& painter, const QRect& dirty) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // The main window runs the idle kick: the window this pane is shown in.
    MainWindowTimers* MainWindow() const;

    int cursorState_ = kArrowCursor;
    platform::ColorRef backgroundColour_ = 0;
    QPixmap background_;
    QPixmap stretched_;  // the client-sized copy; null while there is none
    IdleKick idleKick_;
    platform::TimerMap timers_{*this};
};
