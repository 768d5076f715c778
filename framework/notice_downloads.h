#pragma once
// The main frame's system-notice downloads, on the UI thread's network manager (the
// system's proxy settings, the body taken as bytes). Each body is checked as it comes
// (system_notice.h); an accepted one is written whole into a file of its own in the
// temp folder, so two downloads never share one. Then WM_NOTICE_DOWNLOADED brings the
// download's record to the frame, which reads the file and deletes it; a frame that is
// gone gets nothing, and the file goes with the record.
#include <QObject>

#include <string>

#include "platform/core/message_queue.h"
#include "platform/core/window_ids.h"

class QNetworkAccessManager;

struct NoticeDownload {
    platform::WindowId frame = platform::kNoWindow;
    std::string address;
    std::string localFile;  // the notice, once done
    bool done = false;
};

class NoticeDownloads : public QObject {
public:
    explicit NoticeDownloads(QObject* parent = nullptr);

    // Asks for the address; the file will be "<stem>_<unique>.txt" in the folder (ending in '/').
    void Start(platform::WindowId frame, const std::string& address, const std::string& folder,
               const std::string& stem);

private:
    QNetworkAccessManager* network_ = nullptr;  // made on first use
};

// The notice of a finished download (GBK), its file deleted; empty when it is not done.
std::string TakeNoticeText(NoticeDownload& download);
// Frees the record (and its file) of a WM_NOTICE_DOWNLOADED nobody handled.
void DiscardNoticeDownloaded(const platform::Message& message);
