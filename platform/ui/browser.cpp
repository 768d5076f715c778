/*
 * Parses the text before the desktop sees it; one without a scheme, such as "example.com", is
 * refused.
 */
#include "platform/ui/browser.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

bool OpenInBrowser(const QString& url) {
    const QUrl address(url);
    if (!address.isValid()) return false;
    if (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https")) return false;
    return QDesktopServices::openUrl(address);
}

}  // namespace platform
