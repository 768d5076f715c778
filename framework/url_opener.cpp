/*
 * Hands a finished request to its window by posting the raw pointer as wParam; the unique_ptr lets
 * go only once the post has succeeded.
 */
#include "framework/url_opener.h"

#include "framework/frame_messages.h"

void ReportUrlOpened(std::unique_ptr<UrlOpenRequest> request) {
    if (!request) return;
    const platform::WindowId window = request->window;
    if (window != platform::kNoWindow &&
        platform::PostToWindow(window, WM_URL_OPENED, reinterpret_cast<uintptr_t>(request.get()), 0))
        request.release();  // the window's now
}

void DiscardUrlOpened(const platform::Message& message) {
    if (message.id == WM_URL_OPENED) delete reinterpret_cast<UrlOpenRequest*>(message.wParam);
}
