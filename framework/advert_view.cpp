/*
 * Creates the browser control on the first update and feeds it the URLs that arrive in window
 * messages. Until creation succeeds browser_ stays null, which the message and resize handlers
 * test for.
 */
#include "framework/advert_view.h"

#include <QPainter>

#include "framework/advert_html_ctrl.h"
#include "framework/frame_messages.h"
#include "framework/game_app.h"
#include "framework/signed_hosts.h"
#include "platform/ui/posted_message.h"

CAdvertView::CAdvertView(QWidget* parent) : CGameFormView(kTemplateId, parent) {}

void CAdvertView::OnInitialUpdate() {
    // A repeated call keeps the existing browser; after a failed creation the next call tries
    // again.
    if (browser_) return;
    auto* browser = new CAdvertHtmlCtrl(this);
    if (!browser->CreateFromStatic(kPlaceholderId, *this)) {
        delete browser;
        return;
    }
    browser_ = browser;
    // Turned on before the list and key are looked up, so checking stays on when either is not
    // there.
    browser_->SetCheckHosts(true);
    if (const CGameApp* app = GetApp()) {
        browser_->SetHostListFile(app->GetDomainDataPath());
        if (const std::optional<HostListKey> key = ReadHostListKey(app->GetIniPath())) browser_->SetHostListKey(*key);
    }
    browser_->setGeometry(rect());
}

bool CAdvertView::OnWindowMessage(platform::WindowMessageEvent& message) {
    if (message.Message() != WM_GAME_ENTERED && message.Message() != WM_ADVERT_NAVIGATE) return false;
    // Taken even without a browser, so the posted string is freed either way.
    const std::unique_ptr<std::string> url = platform::TakeOwnedBlock<std::string>(message);
    if (browser_ && url) browser_->Navigate(*url);
    return true;
}

void CAdvertView::OnClientResized(int cx, int cy) {
    if (browser_) browser_->setGeometry(0, 0, cx, cy);
}

void CAdvertView::OnDraw(QPainter& painter, const QRect& dirty) { painter.fillRect(dirty, Qt::white); }
