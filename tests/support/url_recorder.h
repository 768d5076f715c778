#pragma once
// Stands for the desktop's opener of the schemes it is made for: each address it is asked
// to open is recorded instead. The schemes go back to the desktop with it.
#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace testing_support {

class UrlRecorder : public QObject {
    Q_OBJECT

public:
    explicit UrlRecorder(const QStringList& schemes) : schemes_(schemes) {
        for (const QString& scheme : schemes_) QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~UrlRecorder() override {
        for (const QString& scheme : schemes_) QDesktopServices::unsetUrlHandler(scheme);
    }

    QStringList opened;

public slots:
    void Open(const QUrl& url) { opened << url.toString(); }

private:
    QStringList schemes_;
};

}  // namespace testing_support
