#pragma once
// The countdown boxes the application shows, as the dialogs of template 143 owned by the
// main window.
#include <QPointer>
#include <QWidget>

#include "framework/timed_box.h"
#include "framework/timed_message_dlg.h"

class TimedBoxDialogs : public TimedBoxService {
public:
    // The signer puts the user's sign on the links of ShowTimedMessage2.
    explicit TimedBoxDialogs(QWidget& mainWindow, CModelessMessageDlg::LinkSigner signer = {});

    int TimedMessageBox(TimedBox& box) override;
    void ShowTimedMessage(const TimedBox& box) override;
    void ShowTimedMessage2(const TimedBox& box) override;

private:
    void ShowModeless(const TimedBox& box, bool withLink);

    QPointer<QWidget> mainWindow_;
    CModelessMessageDlg::LinkSigner signer_;
};
