/*
 * Turns a TimedBox into a countdown dialog and shows it, either waiting for the answer or
 * returning at once. The modal dialog is deleted here after its answer; a modeless one deletes
 * itself when it closes, so no pointer to it is kept.
 */
#include "framework/timed_box_dialogs.h"

namespace {

// Has to run before DoModal or Create, because both initialise the dialog as their first step.
void Configure(CCountdownBox& dialog, const TimedBox& box) {
    dialog.SetMessage(box.text);
    dialog.SetButtonTexts(box.okCaption, box.cancelCaption);
    dialog.SetSeconds(box.seconds);
    dialog.SetType(box.style);
    dialog.SetExtraHeight(box.extraHeight);
    dialog.SetExtraWidth(box.extraWidth);
    dialog.SetOkOnly(box.okOnly);
    dialog.SetFocusOk(box.focusOnOk);
}

}  // namespace

TimedBoxDialogs::TimedBoxDialogs(QWidget& mainWindow, CModelessMessageDlg::LinkSigner signer)
    : mainWindow_(&mainWindow), signer_(std::move(signer)) {}

int TimedBoxDialogs::TimedMessageBox(TimedBox& box) {
    // On the heap: a main window destroyed meanwhile takes its child box with it.
    QPointer<CTimedMessageDlg> dialog = new CTimedMessageDlg(mainWindow_);
    Configure(*dialog, box);
    const int answer = dialog->DoModal();
    // The pointer turns null if the dialog was destroyed while it ran; that counts as Cancel, and
    // box.seconds keeps its old value.
    if (!dialog) return CCountdownBox::IDCANCEL;
    // Read before the delete below, which ends the dialog's life.
    box.seconds = dialog->GetSeconds();
    delete dialog;
    return answer;
}

void TimedBoxDialogs::ShowTimedMessage(const TimedBox& box) { ShowModeless(box, false); }

void TimedBoxDialogs::ShowTimedMessage2(const TimedBox& box) { ShowModeless(box, true); }

void TimedBoxDialogs::ShowModeless(const TimedBox& box, bool withLink) {
    auto* dialog = new CModelessMessageDlg(mainWindow_);
    Configure(*dialog, box);
    if (withLink) {
        dialog->SetLink(box.link, box.linkWithSign);
        dialog->SetLinkSigner(signer_);
    }
    dialog->Create();
}
