/*
 * Turns a URL, header text and post data into a browser request, and answers the browser's
 * question whether a navigation may go on. The page object passes that question to
 * OnBeforeNavigate2, which tests the scheme and then, with the host check on, asks IsUrlAllowed.
 * That in turn gets its hosts through LoadHostList, so a subclass can replace the decision, the
 * rule or the source of the list separately.
 */
#include "controls/fix_html_view.h"

#include <QWebEngineHttpRequest>
#include <QWebEngineNewWindowRequest>

#include <cstring>

#include "controls/navigation_scheme.h"

class CFixHtmlView::Page : public QWebEnginePage {
public:
    explicit Page(CFixHtmlView& view) : QWebEnginePage(&view), view_(view) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        return view_.OnBeforeNavigate2(url, type, isMainFrame);
    }

private:
    CFixHtmlView& view_;
};

namespace {

// Cuts at each CR LF and then at the first colon, so a value may hold colons itself. Blank lines,
// lines without a colon and lines with an empty name are skipped.
void AddHeaderLines(QWebEngineHttpRequest& request, std::string_view headers) {
    while (!headers.empty()) {
        const size_t end = std::min(headers.find("\r\n"), headers.size());
        const std::string_view line = headers.substr(0, end);
        // Without a final CR LF, end is the whole size; the cap keeps end + 2 from running past
        // the text.
        headers.remove_prefix(std::min(end + 2, headers.size()));
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) continue;
        const QByteArray name(line.data(), static_cast<qsizetype>(colon));
        const std::string_view value = line.substr(colon + 1);
        request.setHeader(name.trimmed(), QByteArray(value.data(), static_cast<qsizetype>(value.size())).trimmed());
    }
}

}  // namespace

CFixHtmlView::CFixHtmlView(QWidget* parent) : QWebEngineView(parent) {
    auto* page = new Page(*this);
    setPage(page);
    // The view makes no windows of its own; whoever owns it decides what to do with the URL.
    connect(page, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest& request) { emit NewWindowRequested(request.requestedUrl()); });
}

void CFixHtmlView::Navigate(const std::string& url, unsigned /*flags*/, const char* /*targetFrame*/,
                            const char* headers, const void* postData, size_t postLength) {
    QWebEngineHttpRequest request(QUrl(QString::fromStdString(url)));
    if (headers) AddHeaderLines(request, headers);
    if (postData) {
        const auto* bytes = static_cast<const char*>(postData);
        // A length of 0 means text here, so binary data that may hold NUL bytes needs its length
        // given.
        const size_t length = postLength != 0 ? postLength : std::strlen(bytes);
        request.setMethod(QWebEngineHttpRequest::Post);
        request.setPostData(QByteArray(bytes, static_cast<qsizetype>(length)));
    }
    load(request);
}

bool CFixHtmlView::IsUrlAllowed(const std::string& url) {
    return IsUrlAllowedByHostList(url, [this](HostList& list) { return LoadHostList(list); });
}

int CFixHtmlView::LoadHostList(HostList& list) {
    if (!hostListKey_) return 0;
    // The :: is needed: inside the class the plain name finds the member, not the free function.
    return ::LoadHostList(hostListFile_, *hostListKey_, list);
}

bool CFixHtmlView::OnBeforeNavigate2(const QUrl& url, QWebEnginePage::NavigationType /*type*/,
                                     bool /*isMainFrame*/) {
    const std::string encoded = url.toEncoded().toStdString();
    // The scheme is tested even with the host check off. Frames get the same answer as the main
    // page.
    if (!IsNavigableScheme(encoded)) return false;
    return !checkHosts_ || IsUrlAllowed(encoded);
}
