#pragma once
// The windowed program's URL opener: the page opens in the user's browser a moment
// later on the UI thread (after any wait the UI thread is in), and the main window is
// told then.
#include "framework/url_opener.h"

class DesktopUrlOpener : public UrlOpener {
public:
    void OpenLater(std::unique_ptr<UrlOpenRequest> request) override;
};
