#pragma once
// The skin manager the application owns: the skin settings with the platform's skin
// library behind them, the skin menu and the skin's icon.
#include <QIcon>
#include <QWidget>

#include "framework/skin_settings.h"

// The platform skin library's load and unload entries.
SkinLoader& PlatformSkinLoader();

class CSkinManager : public SkinSettings {
public:
    explicit CSkinManager(const ProgramPaths& paths, SkinLoader& loader = PlatformSkinLoader())
        : SkinSettings(paths, loader) {}

    // The skin menu, right-aligned at x with its top at y; the command picked, 0 for none.
    virtual unsigned TrackSkinMenu(int x, int y, QWidget* owner);
    // The skin's "skin.ico"; a null icon when it has none.
    virtual QIcon LoadSkinIcon(const std::string& skinIniPath) const;
};
