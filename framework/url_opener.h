#pragma once
// Opening a web page for the application: the request that carries the address to the
// UI thread and back to the main window, and the one interface that opens it. The
// windowed program installs the desktop's opener (desktop_url_opener.h); tests record.
#include <memory>
#include <string>

#include "platform/core/message_queue.h"
#include "platform/core/window_ids.h"

struct UrlOpenRequest {
    platform::WindowId window = platform::kNoWindow;  // told with WM_URL_OPENED once it is done
    std::string url;                                  // with the sign when one was asked for
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Opens the address later on the UI thread, only an http or https one (others are
    // dropped and logged), then gives the request to ReportUrlOpened.
    virtual void OpenLater(std::unique_ptr<UrlOpenRequest> request) = 0;
};

// Posts WM_URL_OPENED with the request to its window; without a window, or when the
// window is gone, the request is freed at once.
void ReportUrlOpened(std::unique_ptr<UrlOpenRequest> request);
// Frees the request of a WM_URL_OPENED nobody handled (a window's deleter).
void DiscardUrlOpened(const platform::Message& message);
