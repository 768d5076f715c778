#pragma once
// The windowed side of the application object: once the QApplication exists, it
// installs the platform's UI services (the wait helper, the busy cursor, message boxes)
// and gives the application its comm dialog and the desktop's URL opener, which live as
// long as this object.
#include <memory>

#include "framework/comm_dialog.h"
#include "framework/desktop_url_opener.h"
#include "framework/game_app.h"

class FrameworkUi {
public:
    explicit FrameworkUi(CGameApp& app);
    ~FrameworkUi();
    FrameworkUi(const FrameworkUi&) = delete;
    FrameworkUi& operator=(const FrameworkUi&) = delete;

    // Null until the application's comm thread started.
    CGameCommDialog* CommDialog() const { return dialog_.get(); }

private:
    CGameApp& app_;
    DesktopUrlOpener urlOpener_;
    std::unique_ptr<CGameCommDialog> dialog_;
};
