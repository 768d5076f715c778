/*
 * Holds one current skin that the calls here replace or read. Loading, switching and unloading all
 * go through UseSkin, which swaps the skin and repaints every widget; images come from the loaded
 * skin's map, colours from its ini file, and per-widget settings go to SkinStyle.
 */
#include "platform/ui/skin_library.h"

#include <QApplication>

#include "platform/core/ini_file.h"
#include "platform/ui/key_region.h"
#include "platform/ui/resources.h"
#include "platform/ui/skin_menu_button.h"
#include "platform/ui/skin_state.h"
#include "platform/ui/skin_style.h"

namespace platform {
namespace {

void RepaintAll() {
    for (QWidget* widget : QApplication::allWidgets()) widget->update();
}

int UseSkin(LoadedSkin skin) {
    // An empty iniPath marks "no skin"; it is tested before the move, which may empty the path. A
    // failed read still replaces the previous skin.
    const bool found = !skin.iniPath.empty();
    CurrentSkin() = std::move(skin);
    if (found) SkinStyle::Install();
    RepaintAll();
    return found ? 1 : 0;
}

}  // namespace

int skinppLoadSkin(const std::string& skinIniPath, int /*flag*/) { return UseSkin(ReadSkin(skinIniPath)); }

int skinppSwitchSkin(const std::string& skinIniPath, int /*flag*/) { return UseSkin(ReadSkin(skinIniPath)); }

int skinppUnloadSkin() {
    // UseSkin reports 0 for an empty skin, which is no failure here, so its result is dropped.
    UseSkin(LoadedSkin{});
    return 1;
}

int skinppAttachFrame(QWidget& frame, int iconId) {
    frame.setWindowIcon(LoadIconResource(iconId));
    // Attaching the same frame again only changes the icon. The frame, as parent, owns the button.
    if (!frame.findChild<SkinMenuButton*>(QString(), Qt::FindDirectChildrenOnly)) new SkinMenuButton(frame);
    return 1;
}

int skinppControlHidden(QWidget& control) {
    SkinStyle::SetHover(control, false);
    return 1;
}

int skinppSetSkinned(QWidget& window, int flag) {
    SkinStyle::SetSkinned(window, flag != 0);
    return 1;
}

ColorRef skinppGetSkinColor(int index) {
    const LoadedSkin& skin = CurrentSkin();
    if (skin.iniPath.empty()) return 0;
    return static_cast<ColorRef>(
        IniFile(skin.iniPath).GetInt("SkinColors", "Color" + std::to_string(index), 0));
}

QPixmap skinppGetBitmapRes(const std::string& name) {
    const auto& images = CurrentSkin().images;
    // The name is folded before the lookup, so the map's keys have to be in folded form too.
    const auto it = images.find(FoldSkinKey(name));
    return it == images.end() ? QPixmap() : it->second;
}

bool skinppGetBitmapSize(const QPixmap& bitmap, int& width, int& height) {
    if (bitmap.isNull()) return false;
    width = bitmap.width();
    height = bitmap.height();
    return true;
}

// The flag is turned round: 1 switches text drawing off.
void skinppSetNoDrawText(QWidget& window, int flag) { SkinStyle::SetDrawsText(window, flag == 0); }

void skinppSetBackgroundDC(QWidget& /*window*/, const QPixmap& /*background*/) {}

QRegion skinppCreateRgnFromFile(const QPixmap& bitmap, ColorRef key) {
    return RegionOutsideKey(bitmap.toImage(), key);
}

void skinppSetDialogEraseBkgnd(QWidget& /*dialog*/, int /*flag*/) {}

}  // namespace platform
