/*
 * Hooks the desktop services into the application; the destructor unhooks them, as both the opener
 * pointer and the factory refer to this object.
 */
#include "framework/framework_ui.h"

#include "platform/ui/ui_services.h"

FrameworkUi::FrameworkUi(CGameApp& app) : app_(app) {
    platform::InstallUiServices();
    app_.SetUrlOpener(&urlOpener_);
    app_.SetCommDialogFactory([this] {
        dialog_ = std::make_unique<CGameCommDialog>(app_.GetSkinPath());
        return dialog_->Port();
    });
}

FrameworkUi::~FrameworkUi() {
    app_.SetCommDialogFactory({});
    app_.SetUrlOpener(nullptr);
}
