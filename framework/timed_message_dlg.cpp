/*
 * Runs the countdown box in two forms: one that blocks and returns its answer, and one that is
 * shown, deletes itself on closing and then has the main window close. Both initialise just before
 * showing, so texts, seconds and type must be set by then.
 */
#include "framework/timed_message_dlg.h"

#include "platform/ui/browser.h"

CTimedMessageDlg::CTimedMessageDlg(QWidget* owner) : CCountdownBox(owner) {}

int CTimedMessageDlg::DoModal() {
    OnInitDialog();
    return exec();
}

CModelessMessageDlg::CModelessMessageDlg(QWidget* mainWindow) : CCountdownBox(mainWindow), mainWindow_(mainWindow) {
    setAttribute(Qt::WA_DeleteOnClose);
    // A main window being destroyed takes the box with it; it is told nothing then.
    if (mainWindow) connect(mainWindow, &QObject::destroyed, this, [this] { mainWindow_ = nullptr; });
}

CModelessMessageDlg::~CModelessMessageDlg() {
    // Posted, so the close sequence runs once the box is gone.
    if (mainWindow_) QMetaObject::invokeMethod(mainWindow_, &QWidget::close, Qt::QueuedConnection);
}

void CModelessMessageDlg::SetSeconds(int seconds) {
    // A count below 1 is ignored, and the box keeps the one it had.
    if (seconds >= 1) CCountdownBox::SetSeconds(seconds);
}

void CModelessMessageDlg::SetLink(const std::string& url, int withSign) {
    link_ = url;
    linkWithSign_ = withSign;
}

void CModelessMessageDlg::Create() {
    OnInitDialog();
    if (mainWindow_) {
        QRect place = geometry();
        // Moves the box without resizing it; without a main window it stays where it is.
        place.moveCenter(mainWindow_->geometry().center());
        setGeometry(place);
    }
    show();
}

void CModelessMessageDlg::OnOK() {
    if (!link_.empty()) {
        // The link goes out unsigned when linkWithSign_ is 0 or no signer was set.
        const std::string url = linkWithSign_ && signer_ ? signer_(link_, linkWithSign_) : link_;
        platform::OpenInBrowser(QString::fromStdString(url));
    }
    // Closing destroys the box, and its destructor queues the main window's close, so the link is
    // opened first.
    done(IDOK);
}
