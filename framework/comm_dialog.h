#pragma once
// The comm dialog: the small status window (dialog template 142) that shows a text over
// the animated busy bar while the UI thread is busy or before the main window exists.
// The comm thread hands it the status texts as messages; it keeps working while the UI
// thread waits. Enter, Escape and closing leave it open: only an empty text or its hide
// timer hides it.
#include <QDialog>
#include <QPixmap>

#include <optional>
#include <string>

#include "framework/wait_bar.h"
#include "platform/core/colorref.h"
#include "platform/ui/message_window.h"
#include "platform/ui/timer_map.h"

class QLabel;

class CGameCommDialog : public QDialog, public platform::MessageWindow {
public:
    static constexpr unsigned IDT_COMMDLG_HIDE = 100;
    static constexpr int kBusyBarPeriodMs = 200;
    static constexpr platform::ColorRef kDefaultBarForeground = 0x1A462E;
    static constexpr platform::ColorRef kDefaultBarBackground = 0x429473;
    static constexpr int kTextId = 1009;
    static constexpr int kBusyBarId = 1008;

    // skinIniPath: the current skin's skin.ini (empty for none).
    explicit CGameCommDialog(const std::string& skinIniPath);

    // Shows the text in front; above 0 seconds the dialog hides itself after them.
    void SetText(const std::string& text, int seconds);
    // The skin's background ([BitmapResource] CommDlgBK) and bar colours ([CommColors]).
    void ApplySkin(const std::string& skinIniPath);

    std::intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    QString Text() const;
    bool HasBackground() const { return !background_.isNull(); }
    // The hide timer's period while it runs.
    std::optional<int> HideTimerPeriod() const { return timers_.PeriodOf(IDT_COMMDLG_HIDE); }
    CWaitBar& BusyBar() const { return *bar_; }
    // The hide timer's end, as its timer event brings it.
    void OnHideTimer();

    // Enter and Escape do not close it.
    void accept() override {}
    void reject() override {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPixmap background_;
    CWaitBar* bar_ = nullptr;
    QLabel* text_ = nullptr;
    std::string skinPath_;
    platform::TimerMap timers_{*this};
};
