/*
 * Connects the skin settings to the platform's skin library and adds the parts that need Qt, the
 * menu and the icon.
 */
#include "framework/skin_manager.h"

#include <QFile>

#include "framework/skin_menu.h"
#include "platform/ui/skin_library.h"

namespace {

class LibraryLoader : public SkinLoader {
public:
    int LoadSkin(const std::string& skinIniPath, int flag) override { return platform::skinppLoadSkin(skinIniPath, flag); }
    void UnloadSkin() override { platform::skinppUnloadSkin(); }
};

}  // namespace

SkinLoader& PlatformSkinLoader() {
    // Built on the first call and shared by every manager that takes the default loader.
    static LibraryLoader loader;
    return loader;
}

unsigned CSkinManager::TrackSkinMenu(int x, int y, QWidget* owner) {
    return ShowSkinMenu(GetSkinMenuItems(), x, y, owner);
}

QIcon CSkinManager::LoadSkinIcon(const std::string& skinIniPath) const {
    const QString path = QString::fromStdString(GetSkinIconPath(skinIniPath));
    return QFile::exists(path) ? QIcon(path) : QIcon();
}
