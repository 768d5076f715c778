/*
 * Keeps the current skin's path, both in memory and under [SKIN] Path of the program's ini, and
 * answers look-ups from the skin.ini it names. LoadSkin settles the path, lists the installed
 * skins and only then calls the loader; UnloadSkin forgets the path again. An empty path stands
 * for "no skin", and loading, unloading and the folder and resource look-ups test for it. The menu
 * items come from joining the installed list with the current path, so they are only as fresh as
 * the last EnumerateSkins.
 */
#include "framework/skin_settings.h"

#include <algorithm>
#include <filesystem>

#include "framework/text_utils.h"
#include "net/wyd_path.h"
#include "platform/core/files.h"
#include "platform/core/ini_file.h"

namespace {

constexpr char kDefaultSkin[] = "skins/skin1/skin.ini";

// An exact path: no wildcards, unlike the profile-style look-ups.
bool IsFile(const std::string& path) {
    // The error_code form answers false for a missing or unreadable path, where the plain form
    // could throw.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool SamePathIgnoringCase(const std::string& a, const std::string& b) {
    // Only A to Z fold; every other byte must match exactly. The comparison is of text, so
    // "skins/a" and "skins\a" count as different paths.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

std::vector<std::string> SortedFolderNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened sets the error and gives an empty range, so the result is an
    // empty list.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (std::error_code kindError; entry.is_directory(kindError)) names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order; sorting makes the indexes repeatable. It goes by
    // bytes, so "skin10" comes before "skin2".
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

int SkinSettings::LoadSkin() {
    const std::string saved = platform::IniFile(paths_.GetIniPath()).GetString("SKIN", "Path");
    // A saved path is only taken over, as the ini already holds it; the default goes through
    // SetSkinPath and so gets written. When neither file exists the path stays as it was, empty in
    // a new object.
    if (!saved.empty() && IsFile(saved))
        currentPath_ = saved;
    else if (const std::string fallback = paths_.GetExeDir() + kDefaultSkin; IsFile(fallback))
        SetSkinPath(fallback);
    EnumerateSkins();
    return currentPath_.empty() ? 0 : loader_.LoadSkin(currentPath_, 1);
}

void SkinSettings::UnloadSkin() {
    // Clearing the path below makes a second call stop here. The ini keeps its entry, so the next
    // start finds the same skin.
    if (currentPath_.empty()) return;
    loader_.UnloadSkin();
    currentPath_.clear();
}

void SkinSettings::EnumerateSkins() {
    installed_.clear();
    const std::string skins = paths_.GetExeDir() + "skins/";
    int next = 0;
    // The index advances only for folders that hold a skin.ini, which keeps the numbers free of
    // gaps: of a, b and c with none in b, a gets 0 and c gets 1.
    for (const std::string& name : SortedFolderNames(skins))
        if (const std::string ini = skins + name + "/skin.ini"; IsFile(ini)) installed_[next++] = ini;
}

void SkinSettings::SetSkinPath(const std::string& path) {
    // Only records the path. The loader is not called and the file is not tested here; LoadSkin
    // tests it beforehand.
    currentPath_ = path;
    platform::IniFile(paths_.GetIniPath()).WriteString("SKIN", "Path", path);
}

bool SkinSettings::HasSkin() const { return !currentPath_.empty(); }

bool SkinSettings::IsCurrentSkin(const std::string& path) const { return SamePathIgnoringCase(path, currentPath_); }

int SkinSettings::GetCurrentIndex() const {
    for (const auto& [index, path] : installed_)
        if (IsCurrentSkin(path)) return index;
    // Reached without a skin, and also when the current skin.ini lies outside the listed folders.
    return -1;
}

std::string SkinSettings::GetSkinPath() const { return currentPath_; }

std::string SkinSettings::GetSkinFolder() const {
    return currentPath_.empty() ? std::string() : GetPathParts(currentPath_, WYD_PATH_DRIVE | WYD_PATH_DIR);
}

std::string SkinSettings::ResourcePath(const std::string& section, const std::string& key) const {
    const std::string folder = GetSkinFolder();
    if (folder.empty()) return {};
    return platform::ResolveInFolder(folder, platform::IniFile(currentPath_).GetString(section, key));
}

std::string SkinSettings::GetJpgResourcePath(const std::string& key) const { return ResourcePath("JPGResource", key); }

std::string SkinSettings::GetBitmapResourcePath(const std::string& key) const {
    return ResourcePath("BitmapResource", key);
}

std::string SkinSettings::GetSkinName(const std::string& skinIniPath) const {
    return platform::IniFile(skinIniPath).GetString("SKIN", "Name", "方案");
}

platform::ColorRef SkinSettings::ReadColor(const std::string& section, const std::string& key,
                                           platform::ColorRef defaultColor) const {
    const std::string text = platform::IniFile(currentPath_).GetString(section, key);
    // A missing key arrives as empty text, which ParseRgbText turns into the default.
    return ParseRgbText(text, defaultColor);
}

int SkinSettings::ReadSkinInt(const std::string& section, const std::string& key, int defaultValue) const {
    return platform::IniFile(currentPath_).GetInt(section, key, defaultValue);
}

int SkinSettings::GetDlgBarLeftWidth() const { return ReadSkinInt("BitmapResource", "DlgBarBKLeftWidth", 0); }
int SkinSettings::GetAdvertLeft() const { return ReadSkinInt("DLGBAR", "AdvertLeft", 3); }
int SkinSettings::GetAdvertTop() const { return ReadSkinInt("DLGBAR", "AdvertTop", 3); }
int SkinSettings::GetButtonWidth() const { return ReadSkinInt("DLGBAR", "BTNWidth", 0); }
int SkinSettings::GetButtonHeight() const { return ReadSkinInt("DLGBAR", "BTNHeight", 0); }
int SkinSettings::GetSplitterWidth() const { return ReadSkinInt("SPLITTER", "VerWidth", 8); }
int SkinSettings::GetSplitterHeight() const { return ReadSkinInt("SPLITTER", "HorHeight", 6); }

void SkinSettings::GetFrameColors(FrameColors* out) const {
    out->LeftOut = ReadColor("FRAMECOLOR", "LeftOut", 0x808080);
    out->LeftIn = ReadColor("FRAMECOLOR", "LeftIn", 0);
    out->RightIn = ReadColor("FRAMECOLOR", "RightIn", 0xC8D0D4);
    out->RightOut = ReadColor("FRAMECOLOR", "RightOut", 0xFFFFFF);
}

std::vector<SkinMenuItem> SkinSettings::GetSkinMenuItems() const {
    std::vector<InstalledSkinChoice> skins;
    // The map runs from index 0 without gaps, so a skin's place in this list equals its index in
    // installed_, and a menu id less ID_SKIN_FIRST leads back to it.
    for (const auto& [index, path] : installed_) skins.push_back({GetSkinName(path), IsCurrentSkin(path)});
    return BuildSkinMenuItems(skins);
}

std::string SkinSettings::GetSkinIconPath(const std::string& skinIniPath) const {
    return GetPathParts(skinIniPath, WYD_PATH_DRIVE | WYD_PATH_DIR) + "skin.ico";
}
