#include "framework/link_schemes.h"

#include <QWebEngineUrlScheme>

void RegisterLinkSchemes() {
    for (const char* name : {"kvnold", "kvnnew", "kvnapp"}) {
        // The address stays as the page wrote it: no host is read out of it.
        QWebEngineUrlScheme scheme(name);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
}
