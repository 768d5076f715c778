/*
 * Builds a message box from a template and lets a one-second timer answer it if the user does not.
 * OnInitDialog reads the texts, type and sizes the setters stored, so they must be set before it,
 * and it finds the controls the other methods use. Clicks, keys, Escape and the countdown's end
 * all go through Press, which lets one answer reach the derived class's OnOK or OnCancel.
 * MeasureText and ApplySizes fit the box to its message through a BoxLayout.
 */
#include "framework/countdown_box.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimerEvent>

#include "controls/qt_geometry.h"
#include "framework/game_app.h"
#include "framework/sounds.h"
#include "platform/ui/color.h"
#include "platform/ui/dialog_builder.h"
#include "res/dialog_templates.h"

namespace {

constexpr int kIconPixels = 32;

// Turns each CR LF pair into the single LF that Qt breaks lines on; a CR on its own stays.
QString ProgramText(const std::string& text) {
    QString converted = QString::fromStdString(text);
    converted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return converted;
}

// Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are needed.
bool AnswersOk(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space;
}

}  // namespace

CCountdownBox::CCountdownBox(QWidget* owner) : QDialog(owner) {}

void CCountdownBox::SetButtonTexts(const std::string& ok, const std::string& cancel) {
    okText_ = ok;
    cancelText_ = cancel;
}

void CCountdownBox::SetMessage(const std::string& text) { message_ = text; }

void CCountdownBox::OnInitDialog() {
    platform::BuildDialog(*this, *res::FindDialogTemplate(kTemplateId));
    ok_ = platform::FindControl<QPushButton>(*this, kOk);
    cancel_ = platform::FindControl<QPushButton>(*this, kCancel);
    messageLabel_ = platform::FindControl<QLabel>(*this, kMessage);
    countdownLabel_ = platform::FindControl<QLabel>(*this, kCountdown);
    connect(ok_, &QPushButton::clicked, this, [this] { Press(IDOK); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Press(IDCANCEL); });

    if (const CGameApp* app = GetGameApp()) setWindowTitle(QString::fromStdString(app->GetWindowTitle()));
    const BoxTypeLook look = LookOfBoxType(type_);
    if (!look.cancelEnabled) DisableCancel();
    ShowIcon(look.icon);

    messageLabel_->setText(ProgramText(message_));
    QPalette colours = messageLabel_->palette();
    colours.setColor(QPalette::WindowText, platform::ToQColor(messageColour_));
    messageLabel_->setPalette(colours);
    if (!okText_.empty()) ok_->setText(ProgramText(okText_));
    if (!cancelText_.empty()) cancel_->setText(ProgramText(cancelText_));

    timers_.Set(kCountdownTimer, kCountdownPeriodMs);
    countdownLabel_->setText(QString::number(seconds_));

    // Has to follow the setText on the message label, since the height it needs depends on the
    // text it holds.
    MeasureText();
    ApplySizes();
    if (focusOk_) ok_->setFocus();

    // A focused button takes Space and Enter itself, so its keys are looked at first.
    installEventFilter(this);
    // The search covers nested children but only those that exist now; a control added later would
    // handle its own Enter and Space.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    PlaySoundResource(kOpenSound);
}

void CCountdownBox::DisableCancel() {
    cancelEnabled_ = false;
    cancel_->setEnabled(false);
    // setWindowFlags hides a window that is already visible, so this belongs before the box is
    // shown.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint);
}

void CCountdownBox::ShowIcon(BoxIcon icon) {
    if (icon == BoxIcon::None) return;
    const QStyle::StandardPixmap standard = icon == BoxIcon::Error      ? QStyle::SP_MessageBoxCritical
                                            : icon == BoxIcon::Question ? QStyle::SP_MessageBoxQuestion
                                            : icon == BoxIcon::Warning  ? QStyle::SP_MessageBoxWarning
                                                                        : QStyle::SP_MessageBoxInformation;
    auto* picture = platform::FindControl<QLabel>(*this, kIcon);
    picture->setPixmap(style()->standardIcon(standard, nullptr, this).pixmap(kIconPixels, kIconPixels));
}

void CCountdownBox::MeasureText() {
    // A size set by the caller in either direction turns the measuring off: with an extra width of
    // 40 and no extra height, the message keeps the template's height.
    if (extraHeight_ != 0 || extraWidth_ != 0) return;
    // The height the label needs at its width, wrapped lines counted, so a long text
    // from the server shows whole.
    extraHeight_ = ExtraHeightFor(messageLabel_->heightForWidth(messageLabel_->width()), messageLabel_->height());
}

void CCountdownBox::ApplySizes() {
    BoxLayout layout{{width(), height()},
                     controls::FromQRect(messageLabel_->geometry()),
                     controls::FromQRect(countdownLabel_->geometry()),
                     controls::FromQRect(ok_->geometry()),
                     controls::FromQRect(cancel_->geometry())};
    if (extraHeight_ != 0) GrowBoxHeight(layout, extraHeight_);
    if (extraWidth_ != 0) GrowBoxWidth(layout, extraWidth_);
    // Centred after the growth, so the button is placed by the box's final width.
    if (okOnly_) {
        cancel_->hide();
        CentreOkButton(layout);
    }
    resize(layout.client.cx, layout.client.cy);
    messageLabel_->setGeometry(controls::ToQRect(layout.message));
    countdownLabel_->setGeometry(controls::ToQRect(layout.countdown));
    ok_->setGeometry(controls::ToQRect(layout.ok));
    cancel_->setGeometry(controls::ToQRect(layout.cancel));
}

void CCountdownBox::OnTimer(unsigned id) {
    if (id != kCountdownTimer) return;
    // The rule gets the seconds left and whether Cancel can be pressed, and returns either a
    // number to show or a button to press. In the pressing cases seconds_ keeps its last value.
    const CountdownTick tick = TickCountdown(seconds_, cancelEnabled_);
    switch (tick.action) {
    case CountdownTick::Show:
        seconds_ = tick.seconds;
        countdownLabel_->setText(QString::number(seconds_));
        return;
    case CountdownTick::PressOk: Press(IDOK); return;
    case CountdownTick::PressCancel: Press(IDCANCEL); return;
    }
}

void CCountdownBox::Press(Answer answer) {
    // The flag is set before OnOK or OnCancel runs, so a second click, key or tick is dropped even
    // if it arrives while they are working. It is not reset, so a box object answers once.
    if (answered_) return;
    answered_ = true;
    timers_.Kill(kCountdownTimer);
    if (answer == IDOK) {
        OnOK();
    } else {
        OnCancel();
    }
}

// The base class's reject is not called, so ending the dialog is left to OnCancel.
void CCountdownBox::reject() {
    if (cancelEnabled_) Press(IDCANCEL);
}

bool CCountdownBox::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the key from the focused widget: with the focus on Cancel, Enter or
    // Space still answers OK.
    if (event->type() == QEvent::KeyPress && AnswersOk(static_cast<const QKeyEvent&>(*event))) {
        Press(IDOK);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CCountdownBox::timerEvent(QTimerEvent* event) {
    if (const auto id = timers_.IdOf(event->timerId())) {
        OnTimer(*id);
        return;
    }
    QDialog::timerEvent(event);
}
