#pragma once
// A web view whose every navigation (its own loads, links, scripts, redirects, frames) passes
// OnBeforeNavigate2 first: only web, about: and script URLs go, and with the host check on
// only those the allow-list file lets through. Refusing keeps the page as it was.
#include <QWebEnginePage>
#include <QWebEngineView>

#include <optional>
#include <string>
#include <string_view>

#include "controls/host_allow_list.h"

class CFixHtmlView : public QWebEngineView {
    Q_OBJECT

public:
    explicit CFixHtmlView(QWidget* parent = nullptr);

    // Loads the URL. Headers are "Name: value" lines separated by CR LF; post data makes the
    // request a POST (a length of 0 takes the data as a NUL-terminated text). The flags and
    // the target frame have no counterpart in this browser and are not used.
    void Navigate(const std::string& url, unsigned flags = 0, const char* targetFrame = nullptr,
                  const char* headers = nullptr, const void* postData = nullptr, size_t postLength = 0);

    void SetHostListFile(const std::string& path) { hostListFile_ = path; }
    // The key the allow-list file is enciphered with: a setting of the deployment. Without
    // one the list is empty.
    void SetHostListKey(const HostListKey& key) { hostListKey_ = key; }
    void SetCheckHosts(bool check) { checkHosts_ = check; }

    // The allow-list rule; the file is read afresh for every check.
    virtual bool IsUrlAllowed(const std::string& url);
    // Appends the hosts of the allow-list file; the list's count afterwards.
    virtual int LoadHostList(HostList& list);

signals:
    // A page asked for a new window (target=_blank, window.open): none is made.
    void NewWindowRequested(const QUrl& url);

protected:
    // Whether the navigation may go on; the URL is as the browser is about to load it.
    virtual bool OnBeforeNavigate2(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame);

private:
    class Page;

    bool checkHosts_ = false;
    std::string hostListFile_;
    std::optional<HostListKey> hostListKey_;
};
