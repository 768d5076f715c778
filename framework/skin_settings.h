#pragma once
// The program's skin settings: which skin is current, which are installed, and typed
// look-ups in the current skin's skin.ini, read afresh at every call. CSkinManager
// (skin_manager.h) adds what needs windows: the skin menu and the skin's icon.
//
// Files: [SKIN] Path of the program's ini names the current skin.ini; the installed skins
// are the folders under the program folder's "skins/" that hold a skin.ini; the default
// skin is "skins/skin1/skin.ini".
#include <map>
#include <string>
#include <vector>

#include "framework/program_paths.h"
#include "framework/skin_menu_items.h"
#include "platform/core/colorref.h"

// Filled by GetFrameColors, in this order.
struct FrameColors {
    platform::ColorRef LeftIn;
    platform::ColorRef LeftOut;
    platform::ColorRef RightIn;
    platform::ColorRef RightOut;
};

// The skin library's load and unload entries, as the settings call them.
class SkinLoader {
public:
    virtual ~SkinLoader() = default;
    virtual int LoadSkin(const std::string& skinIniPath, int flag) = 0;
    virtual void UnloadSkin() = 0;
};

class SkinSettings {
public:
    SkinSettings(const ProgramPaths& paths, SkinLoader& loader) : paths_(paths), loader_(loader) {}
    virtual ~SkinSettings() = default;
    SkinSettings(const SkinSettings&) = delete;
    SkinSettings& operator=(const SkinSettings&) = delete;

    // At start-up: the saved skin when its file exists, else the default skin when it
    // exists (saved as current); the installed skins listed; the current one loaded into
    // the skin library. The library's result, 0 without a skin.
    virtual int LoadSkin();
    // At exit: the library unloads a loaded skin; no skin is current afterwards.
    virtual void UnloadSkin();
    // The installed skins, by the sorted names of their folders, from index 0.
    virtual void EnumerateSkins();
    // Makes the path current and saves it in the program's ini.
    virtual void SetSkinPath(const std::string& path);
    virtual bool HasSkin() const;
    // Paths compare without regard to case.
    virtual bool IsCurrentSkin(const std::string& path) const;
    virtual int GetCurrentIndex() const;
    virtual std::string GetSkinPath() const;
    // The current skin's folder, ending in '/'; empty without a skin.
    virtual std::string GetSkinFolder() const;
    // The file a [JPGResource] or [BitmapResource] key names in the skin folder; empty when
    // the key is missing or its value is absolute or climbs out of the folder.
    virtual std::string GetJpgResourcePath(const std::string& key) const;
    virtual std::string GetBitmapResourcePath(const std::string& key) const;
    // [SKIN] Name of that skin.ini, "方案" when it has none.
    virtual std::string GetSkinName(const std::string& skinIniPath) const;
    // An "R G B" key of the current skin.ini; the default when it is missing or empty.
    virtual platform::ColorRef ReadColor(const std::string& section, const std::string& key,
                                         platform::ColorRef defaultColor) const;
    virtual int GetDlgBarLeftWidth() const;
    virtual int GetAdvertLeft() const;
    virtual int GetAdvertTop() const;
    virtual int GetButtonWidth() const;
    virtual int GetButtonHeight() const;
    virtual int GetSplitterWidth() const;
    virtual int GetSplitterHeight() const;
    virtual void GetFrameColors(FrameColors* out) const;

    // The skin picked in the menu and not applied yet; the frame writes and reads it.
    const std::string& GetPendingPath() const { return pendingPath_; }
    void SetPendingPath(std::string path) { pendingPath_ = std::move(path); }

    // Index to skin.ini path, as EnumerateSkins found them.
    const std::map<int, std::string>& GetInstalledSkins() const { return installed_; }

    // The skin menu for the installed skins and the current one.
    std::vector<SkinMenuItem> GetSkinMenuItems() const;

    // The skin's icon file: "skin.ico" in that skin.ini's folder.
    std::string GetSkinIconPath(const std::string& skinIniPath) const;

protected:
    // An integer key of the current skin.ini.
    int ReadSkinInt(const std::string& section, const std::string& key, int defaultValue) const;

private:
    std::string ResourcePath(const std::string& section, const std::string& key) const;

    const ProgramPaths& paths_;
    SkinLoader& loader_;
    std::string currentPath_;
    std::string pendingPath_;
    std::map<int, std::string> installed_;
};
