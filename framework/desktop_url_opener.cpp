#include "framework/desktop_url_opener.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUrl>

#include "net/wyd_log.h"
#include "platform/ui/browser.h"

void DesktopUrlOpener::OpenLater(std::unique_ptr<UrlOpenRequest> request) {
    // A timer, so that it waits like the frame's own timers while the UI thread blocks.
    QTimer::singleShot(0, QCoreApplication::instance(), [request = std::shared_ptr<UrlOpenRequest>(std::move(request))] {
        const QString url = QString::fromStdString(request->url);
        // The address may carry the sign: only its scheme goes into the log.
        if (!platform::OpenInBrowser(url))
            LogWrite("a web page was not opened (scheme \"%s\")", QUrl(url).scheme().toUtf8().constData());
        ReportUrlOpened(std::make_unique<UrlOpenRequest>(std::move(*request)));
    });
}
