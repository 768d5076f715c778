#pragma once
// What the two countdown boxes share (dialog template 143): an icon by the box's type,
// the message, OK and Cancel, and a countdown that presses a button by itself on its last
// second. Enter or Space anywhere in the box answers OK. A box whose type disables Cancel
// has no close button either, and Escape does nothing.
#include <QDialog>

#include <string>

#include "framework/timed_box_rules.h"
#include "platform/core/colorref.h"
#include "platform/ui/timer_map.h"

class QLabel;
class QPushButton;

class CCountdownBox : public QDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 143;
    static constexpr unsigned kCountdownTimer = 1;
    static constexpr int kCountdownPeriodMs = 1000;
    static constexpr unsigned kOpenSound = 29014;
    enum ControlId : int { kOk = 1, kCancel = 2, kMessage = 1010, kCountdown = 1011, kIcon = 1012 };
    enum Answer : int { IDOK = 1, IDCANCEL = 2 };

    // Empty texts keep the template's "确定" and "取消".
    void SetButtonTexts(const std::string& ok, const std::string& cancel);
    void SetMessage(const std::string& text);
    void SetType(int type) { type_ = type; }
    void SetFocusOk(bool focus) { focusOk_ = focus; }
    void SetOkOnly(bool okOnly) { okOnly_ = okOnly; }
    void SetExtraHeight(int pixels) { extraHeight_ = pixels; }
    void SetExtraWidth(int pixels) { extraWidth_ = pixels; }
    virtual void SetSeconds(int seconds) { seconds_ = seconds; }
    // The seconds left on the countdown.
    int GetSeconds() const { return seconds_; }

    // One tick of a timer by the program's id (the Qt timer calls it; tests step it).
    void OnTimer(unsigned id);

protected:
    explicit CCountdownBox(QWidget* owner);

    // Builds the box and starts its countdown: caption, icon and Cancel by the type, the
    // texts, the sizes the message needs, the focus, the sound.
    void OnInitDialog();
    // The box's answer, once: the countdown stops first.
    virtual void OnOK() = 0;
    virtual void OnCancel() = 0;
    void SetMessageColour(platform::ColorRef colour) { messageColour_ = colour; }

    // Escape and the close button: Cancel, while Cancel is enabled.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void Press(Answer answer);
    void DisableCancel();
    void MeasureText();
    void ApplySizes();
    void ShowIcon(BoxIcon icon);

    std::string okText_;
    std::string cancelText_;
    std::string message_;
    int type_ = 0;
    bool focusOk_ = false;
    bool okOnly_ = false;
    bool cancelEnabled_ = true;
    bool answered_ = false;
    int extraHeight_ = 0;
    int extraWidth_ = 0;
    int seconds_ = 10;
    platform::ColorRef messageColour_ = 0;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* messageLabel_ = nullptr;
    QLabel* countdownLabel_ = nullptr;
    platform::TimerMap timers_{*this};
};
