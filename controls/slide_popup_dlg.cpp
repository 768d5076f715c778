/*
 * Runs a notice window from its timers: SlidePopupMotion computes the rectangle and this dialog
 * follows it. CreateAndShow starts the slide timer, whose ticks raise the window until it is fully
 * shown; then the stay timer takes over, and its tick calls StartHide, which brings the slide
 * timer back for sinking. The last tick closes the dialog, which deletes it, so a popup must be
 * created with new. The count of open popups is shared by the process and sets how far left the
 * next one stands.
 */
#include "controls/slide_popup_dlg.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>

#include "controls/gradient_fill.h"
#include "controls/qt_geometry.h"

namespace {

// The source is asked once in each popup's constructor, so a new source affects only popups made
// later. Without a primary screen the area is an empty rectangle.
CSlidePopupDlg::WorkAreaSource& WorkArea() {
    static CSlidePopupDlg::WorkAreaSource source = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect();
    };
    return source;
}

}  // namespace

void CSlidePopupDlg::SetWorkAreaSource(WorkAreaSource source) { WorkArea() = std::move(source); }

int CSlidePopupDlg::OpenPopups() { return SlidePopupShared::Process().openPopups; }

CSlidePopupDlg::CSlidePopupDlg()
    : QDialog(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      motion_(controls::FromQRect(WorkArea()()), SlidePopupShared::Process().openPopups) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    // Labels draw no background of their own, so their text stands on the gradient.
    setAutoFillBackground(false);
}

CSlidePopupDlg::~CSlidePopupDlg() {
    // The timers stop with their map; a popup destroyed early leaves nothing running.
    if (counted_) --SlidePopupShared::Process().openPopups;
}

bool CSlidePopupDlg::CreateFromTemplate(unsigned) { return true; }

bool CSlidePopupDlg::CreateAndShow(unsigned templateId, const QPointer<QWidget>& foreground) {
    // Start fixes the left edge, width and baseline, and the colours are read just below, so the
    // setters for these must be called before CreateAndShow.
    motion_.Start();
    gradient_.SetDirection(CGradientPainter::TopToBottom);
    gradient_.SetColors({topColour_, topColour_, bottomColour_});
    if (!CreateFromTemplate(templateId)) {
        deleteLater();  // the owner never looks at a popup again
        return false;
    }
    OnInitDialog();
    if (foreground) foreground->activateWindow();  // the popup never keeps the focus
    // Nothing is visible yet; the first slide tick places the window and shows it.
    timers_.Set(IDT_POPUP_SLIDE, POPUP_SLIDE_INTERVAL_MS);
    ++SlidePopupShared::Process().openPopups;
    // Marks that this popup was counted, so that the destructor of one that failed to build does
    // not lower the count.
    counted_ = true;
    return true;
}

void CSlidePopupDlg::StartHide() {
    timers_.Kill(IDT_POPUP_STAY);
    timers_.Set(IDT_POPUP_SLIDE, POPUP_SLIDE_INTERVAL_MS);
    motion_.StartHide();
}

void CSlidePopupDlg::OnTimer(unsigned id) {
    if (id == IDT_POPUP_STAY) {
        StartHide();
        return;
    }
    if (id != IDT_POPUP_SLIDE) return;
    const SlidePopupMotion::Step step = motion_.Slide(SlidePopupShared::Process());
    switch (step.kind) {
        case SlidePopupMotion::Step::FullyShown:
            timers_.Kill(IDT_POPUP_SLIDE);
            timers_.Set(IDT_POPUP_STAY, motion_.StayMs());
            OnFullyShown();
            return;
        case SlidePopupMotion::Step::Destroy:
            timers_.Kill(IDT_POPUP_SLIDE);
            close();  // deletes the popup
            return;
        case SlidePopupMotion::Step::Move:
            // The hooks run before MoveAndShow, so the window still has the rectangle of the
            // previous tick while they execute.
            if (step.halfShown) OnHalfShown();
            if (step.thirdHidden) OnThirdHidden();
            if (step.halfHidden) OnHalfHidden();
            MoveAndShow();
            return;
    }
}

void CSlidePopupDlg::MoveAndShow() {
    setGeometry(controls::ToQRect(motion_.WindowRect()));
    if (!isVisible()) show();
    update();
}

void CSlidePopupDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintGradient(painter, gradient_, rect());
}

void CSlidePopupDlg::timerEvent(QTimerEvent* event) {
    // Qt's timer id is turned back into the program's id; timers not in the map go to QDialog.
    if (const auto id = timers_.IdOf(event->timerId())) {
        OnTimer(*id);
        return;
    }
    QDialog::timerEvent(event);
}
