#pragma once
// The advert pane's browser control: every navigation goes first to a link handler, which
// takes the platform's own links (link_handler.h); everything else meets the host check
// of the HTML control. New windows a page asks for open in the user's browser, web
// addresses only. The game also presses a link of the loaded page by its text.
#include <string>

#include "controls/html_ctrl.h"
#include "framework/link_handler.h"

class CAdvertHtmlCtrl : public CHtmlCtrl, public LinkOwner {
    Q_OBJECT

public:
    explicit CAdvertHtmlCtrl(QWidget* parent = nullptr);

    // Clicks every link of the loaded page whose inner text is exactly the text; nothing
    // without a page or such a link. The text reaches the page's script as a JSON string.
    virtual void ClickLinkByText(const std::string& text);

    // The memberclose link then goes to the parent window as WM_LINK_OPEN (nothing here
    // sets it).
    void SetForwardMemberClose(bool forward) { forwardMemberClose_ = forward; }

    void NavigateInPlace(const std::string& url) override { Navigate(url); }

protected:
    bool OnBeforeNavigate2(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame) override;
    bool event(QEvent* event) override;

private:
    void OnNewWindow(const QUrl& url);

    bool forwardMemberClose_ = false;
};
