/*
 * Declares the three link schemes to the browser engine and gives a profile a handler for each
 * that denies every request. Registration has to come first, before the application object exists;
 * the handlers follow once there is a profile.
 */
#include "framework/link_schemes.h"

#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace {

constexpr const char* kLinkSchemes[] = {"kvnold", "kvnnew", "kvnapp"};

class RefusingHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override { job->fail(QWebEngineUrlRequestJob::RequestDenied); }
};

}  // namespace

void RegisterLinkSchemes() {
    for (const char* name : kLinkSchemes) {
        // The address stays as the page wrote it: no host is read out of it.
        QWebEngineUrlScheme scheme(name);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}

void InstallLinkSchemeHandlers(QWebEngineProfile& profile) {
    for (const char* name : kLinkSchemes) {
        // A second handler for the same scheme is not installed, which makes repeated calls
        // harmless.
        if (profile.urlSchemeHandler(name)) continue;
        // The profile is the handler's parent and deletes it.
        profile.installUrlSchemeHandler(name, new RefusingHandler(&profile));
    }
}
