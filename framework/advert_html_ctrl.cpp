/*
 * Puts a CLinkHandler in front of the base class's navigation check. A link that the handler takes
 * cancels the navigation; if it opens later, the handler itself is posted to this control and
 * comes back through event(). Requests for new windows take a separate path, through OnNewWindow
 * to the app.
 */
#include "framework/advert_html_ctrl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEngineScript>

#include <memory>

#include "framework/frame_messages.h"
#include "framework/game_app.h"
#include "framework/link_schemes.h"
#include "platform/ui/posted_message.h"

CAdvertHtmlCtrl::CAdvertHtmlCtrl(QWidget* parent) : CHtmlCtrl(parent) {
    InstallLinkSchemeHandlers(*page()->profile());
    connect(this, &CFixHtmlView::NewWindowRequested, this, &CAdvertHtmlCtrl::OnNewWindow);
}

bool CAdvertHtmlCtrl::OnBeforeNavigate2(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame) {
    // Owned here until a post takes it over; if neither post does, it is destroyed on return and
    // the navigation is still cancelled.
    auto handler = std::make_unique<CLinkHandler>(url.toEncoded().toStdString(), *this);
    if (!handler->Handle()) return CHtmlCtrl::OnBeforeNavigate2(url, type, isMainFrame);
    if (handler->OpensLater())
        platform::PostOwnedMessage(*this, WM_LINK_OPEN, std::move(handler));
    else if (forwardMemberClose_ && handler->IsMemberClose() && parentWidget())
        platform::PostOwnedMessage(*parentWidget(), WM_LINK_OPEN, std::move(handler));
    return false;  // the page stays
}

bool CAdvertHtmlCtrl::event(QEvent* event) {
    platform::WindowMessageEvent* message = platform::AsWindowMessage(event);
    if (!message || message->Message() != WM_LINK_OPEN) return CHtmlCtrl::event(event);
    // Ownership comes back with the message, and the handler is destroyed at the end of this
    // statement, after Open().
    platform::TakeOwnedBlock<CLinkHandler>(*message)->Open();
    return true;
}

void CAdvertHtmlCtrl::OnNewWindow(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return;
    if (CGameApp* app = GetGameApp()) app->OpenUrl(url.toEncoded().toStdString(), 0);
}

void CAdvertHtmlCtrl::ClickLinkByText(const std::string& text) {
    // A JSON document's root is an array or object, hence the one-element array and texts[0]. Its
    // escaping keeps quotes in the text from ending the script's string.
    const QByteArray texts = QJsonDocument(QJsonArray{QString::fromStdString(text)}).toJson(QJsonDocument::Compact);
    const QString script = QStringLiteral(
                               "(function (texts) {"
                               "  var links = document.links;"
                               "  for (var i = 0; i < links.length; ++i)"
                               "    if (links[i].innerText === texts[0]) links[i].click();"
                               "})(%1);")
                               .arg(QString::fromUtf8(texts));
    // Returns before the script has run. This world shares the page's DOM but not its script
    // variables.
    page()->runJavaScript(script, QWebEngineScript::ApplicationWorld);
}
