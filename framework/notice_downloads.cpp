/*
 * Fetches a system notice over the network and hands the outcome to the frame as a posted record.
 * Start gathers the body while it arrives, writes an accepted one to a file and posts the record
 * whether or not that worked, so the frame learns of failures too. TakeNoticeText and
 * DiscardNoticeDownloaded are the two ways a record's file is removed after that.
 */
#include "framework/notice_downloads.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QTemporaryFile>

#include <memory>

#include "framework/frame_messages.h"
#include "framework/system_notice.h"
#include "platform/core/files.h"

namespace {

// done means that the record still owns a file on disk; a record whose notice was taken or never
// written has none to remove.
void DeleteRecord(NoticeDownload* download) {
    if (download->done) QFile::remove(QString::fromStdString(download->localFile));
    delete download;
}

// The body, whole, into a new file of the folder; its name, empty when it could not be written.
std::string WriteNoticeFile(const std::string& bytes, const std::string& folder, const std::string& stem) {
    QTemporaryFile file(QString::fromStdString(folder + stem + "_XXXXXX.txt"));
    // Without this the file would vanish when the local object is destroyed on return.
    file.setAutoRemove(false);
    if (!file.open()) return {};
    // A short write counts as a failure, and the partial file is removed below.
    const bool written = file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
    file.close();
    if (!written) {
        file.remove();
        return {};
    }
    return file.fileName().toStdString();
}

}  // namespace

NoticeDownloads::NoticeDownloads(QObject* parent) : QObject(parent) {}

void NoticeDownloads::Start(platform::WindowId frame, const std::string& address, const std::string& folder,
                            const std::string& stem) {
    if (!network_) {
        // This proxy setting holds for the whole application, not just for this manager.
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        network_ = new QNetworkAccessManager(this);
    }
    QNetworkRequest request{QUrl(QString::fromStdString(address))};
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = network_->get(request);
    // Shared by both lambdas, so the body lives until the last of them is gone.
    auto body = std::make_shared<NoticeBody>();
    connect(reply, &QIODevice::readyRead, reply, [reply, body] {
        // An abort ends in the finished signal with an error, so a refused body still produces a
        // record, with done false.
        if (body->Append(reply->readAll().toStdString()) == NoticeBody::State::Refused) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [reply, body, frame, address, folder, stem] {
        reply->deleteLater();
        // Picks up bytes that no readyRead has delivered yet.
        if (reply->error() == QNetworkReply::NoError) body->Append(reply->readAll().toStdString());
        auto download = new NoticeDownload{frame, address, {}, false};
        if (reply->error() == QNetworkReply::NoError && body->Finish() == NoticeBody::State::Accepted) {
            download->localFile = WriteNoticeFile(body->Bytes(), folder, stem);
            download->done = !download->localFile.empty();
        }
        // A successful post passes the record's ownership to the message; otherwise it is freed
        // here.
        if (!platform::PostToWindow(frame, WM_NOTICE_DOWNLOADED, reinterpret_cast<uintptr_t>(download), 0))
            DeleteRecord(download);
    });
}

std::string TakeNoticeText(NoticeDownload& download) {
    if (!download.done) return {};
    std::string text;
    platform::ReadWholeFile(download.localFile, text);
    QFile::remove(QString::fromStdString(download.localFile));
    // Cleared so that freeing the record does not remove the file again, and a second call gives
    // empty text.
    download.done = false;
    return text;
}

void DiscardNoticeDownloaded(const platform::Message& message) {
    // The id is checked before wParam is taken for a pointer, since other messages carry other
    // values there.
    if (message.id == WM_NOTICE_DOWNLOADED) DeleteRecord(reinterpret_cast<NoticeDownload*>(message.wParam));
}
