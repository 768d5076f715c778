/*
 * Shows status texts over a busy bar in a frameless window kept on top, driven by posted messages
 * or direct calls. OnMessage takes over the heap text a message carries and passes it to SetText
 * or ApplySkin; a null status text hides the dialog. The bar runs only between showEvent and
 * hideEvent, and the hide timer ends in OnHideTimer.
 */
#include "framework/comm_dialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>

#include "framework/comm_thread.h"
#include "framework/frame_messages.h"
#include "framework/text_utils.h"
#include "platform/core/files.h"
#include "platform/core/ini_file.h"
#include "platform/ui/color.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/system_colors.h"
#include "platform/ui/ui_wait.h"
#include "res/dialog_templates.h"

namespace {

constexpr int kTemplateId = 142;

// The dialog's messages carry heap texts (status texts, skin paths).
void FreeDialogMessage(const platform::Message& message) {
    // These are the same two ids OnMessage accepts, where the text is freed as well. A new message
    // with a heap block has to be added in both places.
    if (message.id == WM_COMM_STATUSTEXT || message.id == WM_SKIN_CHANGE)
        delete reinterpret_cast<std::string*>(message.wParam);
}

// Keeps the trailing slash: "skins/a/skin.ini" gives "skins/a/". Without a slash rfind returns
// npos, npos + 1 wraps to 0 and the folder is empty.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

}  // namespace

CGameCommDialog::CGameCommDialog(const std::string& skinIniPath)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      platform::MessageWindow(static_cast<QObject&>(*this), FreeDialogMessage) {
    platform::BuildDialog(*this, *res::FindDialogTemplate(kTemplateId),
                          [this](const platform::DialogControl& control, QWidget* parent) -> QWidget* {
                              // bar_ is set only here, so the template must hold this control:
                              // ApplySkin already uses bar_ at the end of the constructor.
                              if (control.id != kBusyBarId) return nullptr;
                              bar_ = new CWaitBar(parent);
                              return bar_;
                          });
    text_ = platform::FindControl<QLabel>(*this, kTextId);
    setAttribute(Qt::WA_ShowWithoutActivating);
    platform::ExemptFromWaits(*this);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
    ApplySkin(skinIniPath);
}

QString CGameCommDialog::Text() const { return text_ ? text_->text() : QString(); }

void CGameCommDialog::SetText(const std::string& text, int seconds) {
    update();
    if (text_) text_->setText(QString::fromStdString(text));
    show();
    raise();
    if (seconds > 0) timers_.Set(IDT_COMMDLG_HIDE, seconds * 1000);
}

void CGameCommDialog::ApplySkin(const std::string& skinIniPath) {
    skinPath_ = skinIniPath;
    const platform::IniFile ini(skinIniPath);
    // Cleared first, so a skin without a loadable background falls back to the plain fill in
    // paintEvent instead of keeping the previous skin's picture.
    background_ = QPixmap();
    if (!skinIniPath.empty()) {
        const std::string file =
            platform::ResolveInFolder(FolderOf(skinIniPath), ini.GetString("BitmapResource", "CommDlgBK"));
        if (!file.empty()) background_.load(QString::fromStdString(file));
    }
    bar_->SetColors(ParseRgbText(ini.GetString("CommColors", "WaitBarfg"), kDefaultBarForeground),
                    ParseRgbText(ini.GetString("CommColors", "WaitBarbg"), kDefaultBarBackground));
    update();
}

std::intptr_t CGameCommDialog::OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message != WM_COMM_STATUSTEXT && message != WM_SKIN_CHANGE) return 0;
    // Owns the text from here, so it is freed on either path. The id check has to come first,
    // because another message's wParam need not be a pointer.
    const std::unique_ptr<std::string> text(reinterpret_cast<std::string*>(wParam));
    if (message == WM_SKIN_CHANGE) {
        if (text) ApplySkin(*text);
    } else if (text) {
        SetText(*text, static_cast<int>(lParam));
    } else {
        hide();
    }
    return 0;
}

void CGameCommDialog::OnHideTimer() {
    hide();
    // A Qt timer repeats until killed; left running, it would hide later texts too.
    timers_.Kill(IDT_COMMDLG_HIDE);
}

void CGameCommDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (background_.isNull())
        painter.fillRect(rect(), platform::SysQColor(platform::COLOR_BTNFACE));
    else
        painter.drawPixmap(rect(), background_);
}

void CGameCommDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    bar_->Start(kBusyBarPeriodMs);
}

void CGameCommDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    bar_->Stop();
}

void CGameCommDialog::timerEvent(QTimerEvent* event) {
    if (timers_.IdOf(event->timerId()) == IDT_COMMDLG_HIDE) OnHideTimer();
    QDialog::timerEvent(event);
}

void CGameCommDialog::closeEvent(QCloseEvent* event) { event->ignore(); }
