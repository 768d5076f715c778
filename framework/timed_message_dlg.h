#pragma once
// The two forms of the countdown box. The modal box runs for one DoModal and answers the
// button pressed. The modeless box carries the notices that end the game (kicked for
// idling, disconnected, table closed): it deletes itself once dismissed and then closes
// the main window, by hand or by the countdown alike.
#include <QPointer>

#include <functional>
#include <string>

#include "framework/countdown_box.h"

class CTimedMessageDlg : public CCountdownBox {
    Q_OBJECT

public:
    explicit CTimedMessageDlg(QWidget* owner);

    void SetTextColor(platform::ColorRef colour) { SetMessageColour(colour); }
    // Shows the box until it is answered: IDOK or IDCANCEL.
    int DoModal();

protected:
    void OnOK() override { done(IDOK); }
    void OnCancel() override { done(IDCANCEL); }
};

class CModelessMessageDlg : public CCountdownBox {
    Q_OBJECT

public:
    // The user's sign on a link, when asked for (withSign non-zero).
    using LinkSigner = std::function<std::string(const std::string& url, int withSign)>;

    // The main window owns the box and is closed when the box goes.
    explicit CModelessMessageDlg(QWidget* mainWindow);
    ~CModelessMessageDlg() override;

    // Counts below 1 keep the countdown as it was.
    void SetSeconds(int seconds) override;
    // OK opens the link (a web address only), signed when asked.
    void SetLink(const std::string& url, int withSign);
    void SetLinkSigner(LinkSigner signer) { signer_ = std::move(signer); }
    // Builds the box and shows it, centred on the main window.
    void Create();

protected:
    void OnOK() override;
    void OnCancel() override { done(IDCANCEL); }

private:
    QPointer<QWidget> mainWindow_;
    std::string link_;
    int linkWithSign_ = 0;
    LinkSigner signer_;
};
