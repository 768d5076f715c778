/*
 * Exercises the skin settings against real folders and ini files in a temporary program folder.
 * Start-up takes the saved path or falls back to skin1, lists the folders that hold a skin.ini,
 * and hands the chosen file to a recording loader. Colours, sizes and resource paths are then
 * looked up in the current skin's ini, with defaults for what is absent. LoadSkin or SetSkinPath
 * has to choose a skin before such look-ups find anything but defaults.
 */
#include "framework/skin_settings.h"

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "platform/core/codepage.h"
#include "platform/core/ini_file.h"
#include "support/program_folder.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

using FolderPaths = testing_support::FolderProgramPaths;
using RecordingLoader = testing_support::RecordingSkinLoader;

class SkinSettingsTest : public ::testing::Test {
protected:
    // A skin folder; no text makes a folder without skin.ini.
    void MakeSkin(const std::string& folder, std::optional<std::string> iniText) {
        // An existing folder is no error, so a second call with the same name replaces the
        // skin.ini of a skin already loaded.
        std::filesystem::create_directories(dir.File("skins/" + folder));
        if (iniText) testing_support::WriteFile(SkinIni(folder), platform::Utf8ToGbk(*iniText));
    }
    std::string SkinIni(const std::string& folder) const { return dir.File("skins/" + folder + "/skin.ini"); }
    // Opens the program's ini anew, so it shows what was really written to disk and not what the
    // settings object remembers.
    std::string SavedPath() const { return platform::IniFile(paths.GetIniPath()).GetString("SKIN", "Path"); }

    // The menu as text: "*" before a checked skin, "-" for the separator.
    std::vector<std::string> MenuTexts() const {
        std::vector<std::string> texts;
        for (const SkinMenuItem& item : skin.GetSkinMenuItems())
            texts.push_back(item.id == 0 ? "-" : (item.checked ? "*" : "") + item.text);
        return texts;
    }

    // Members are built in this order: the folder, the paths into it, then the settings that use
    // paths and loader.
    TempDir dir;
    FolderPaths paths{dir.Folder()};
    RecordingLoader loader;
    SkinSettings skin{paths, loader};
};

// The start-up cases, one table of skin folders each.
TEST_F(SkinSettingsTest, StartUpFindsTheCurrentSkinAndTheInstalledOnes) {
    struct Skin {
        std::string folder;
        std::optional<std::string> ini;
    };
    // Paths are relative because each case gets its own temporary folder, whose name is known only
    // at run time; the loop puts that folder in front.
    const struct Case {
        const char* what;
        std::vector<Skin> skins;
        std::string saved;    // [SKIN] Path before start-up, under the program folder
        std::string current;  // expected, under the program folder; empty: no skin
        std::vector<std::string> menu;
    } cases[] = {
        {"no saved skin and no default: no skin", {}, "", "", {"更多皮肤..."}},
        {"a saved skin that is gone gives the default, saved back",
         {{"skin1", "[SKIN]\r\nName=经典绿\r\n"}},
         "skins/gone/skin.ini",
         "skins/skin1/skin.ini",
         {"*经典绿", "-", "更多皮肤..."}},
        {"a folder without skin.ini is not listed",
         {{"skin1", "[SKIN]\r\nName=经典绿\r\n"}, {"empty", std::nullopt}, {"skin2", "[SKIN]\r\nName=典雅红\r\n"}},
         "",
         "skins/skin1/skin.ini",
         {"*经典绿", "典雅红", "-", "更多皮肤..."}},
        {"the saved skin stays current",
         {{"skin1", "[SKIN]\r\nName=经典绿\r\n"}, {"skin2", "[SKIN]\r\nName=典雅红\r\n"}},
         "skins/skin2/skin.ini",
         "skins/skin2/skin.ini",
         {"经典绿", "*典雅红", "-", "更多皮肤..."}},
        {"a skin without a name is \"方案\"", {{"skin1", "[DLGBAR]\r\nBTNWidth=70\r\n"}}, "", "skins/skin1/skin.ini",
         {"*方案", "-", "更多皮肤..."}},
        {"folders sort by name, whatever the directory's order",
         {{"zeta", "[SKIN]\r\nName=Z\r\n"}, {"alpha", "[SKIN]\r\nName=A\r\n"}, {"mid", "[SKIN]\r\nName=R&B\r\n"}},
         "",
         "",
         {"A", "R&B", "Z", "-", "更多皮肤..."}},
        {"only a saved skin, no default",
         {{"other", "[SKIN]\r\nName=另一个\r\n"}},
         "skins/other/skin.ini",
         "skins/other/skin.ini",
         {"*另一个", "-", "更多皮肤..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder, loader and settings object per case keep one case's skins and saved path
        // out of the next.
        TempDir program;
        FolderPaths casePaths(program.Folder());
        RecordingLoader caseLoader;
        // Built while the program folder is still empty: the skins written below are found by
        // LoadSkin, not by the constructor.
        SkinSettings settings(casePaths, caseLoader);
        for (const Skin& s : c.skins) {
            std::filesystem::create_directories(program.File("skins/" + s.folder));
            if (s.ini) testing_support::WriteFile(program.File("skins/" + s.folder + "/skin.ini"), platform::Utf8ToGbk(*s.ini));
        }
        platform::IniFile ini(casePaths.GetIniPath());
        // Left unwritten when the case has no saved skin, so that start-up meets a missing key.
        if (!c.saved.empty()) ini.WriteString("SKIN", "Path", program.Folder() + c.saved);

        const int loaded = settings.LoadSkin();
        const std::string current = c.current.empty() ? "" : program.Folder() + c.current;
        EXPECT_EQ(settings.GetSkinPath(), current);
        EXPECT_EQ(settings.HasSkin(), !current.empty());
        // LoadSkin answers 1 only when a skin was found. The case with alpha, mid and zeta gives 0
        // although its menu lists three skins, because none is saved and there is no skin1 to fall
        // back on.
        EXPECT_EQ(loaded, current.empty() ? 0 : 1);
        // The loader is called once with the skin finally chosen; a saved path that is gone never
        // reaches it.
        EXPECT_EQ(caseLoader.loads, current.empty() ? std::vector<std::string>{} : std::vector<std::string>{current});
        if (!current.empty()) {
            EXPECT_EQ(caseLoader.flags, std::vector<int>{1});
            EXPECT_EQ(ini.GetString("SKIN", "Path"), current);
        }
        std::vector<std::string> menu;
        for (const SkinMenuItem& item : settings.GetSkinMenuItems())
            menu.push_back(item.id == 0 ? "-" : (item.checked ? "*" : "") + item.text);
        EXPECT_EQ(menu, c.menu);

        settings.UnloadSkin();
        EXPECT_EQ(caseLoader.unloads, current.empty() ? 0 : 1);
        EXPECT_FALSE(settings.HasSkin());
        // A second unload must not reach the loader again, so the count stays at 1, or at 0 when
        // no skin was loaded.
        settings.UnloadSkin();
        EXPECT_EQ(caseLoader.unloads, current.empty() ? 0 : 1);
    }
}

TEST_F(SkinSettingsTest, IndexesAndTheCurrentSkinIgnoreCase) {
    // An empty skin.ini still counts as a skin, unlike a folder without the file.
    MakeSkin("skin1", "");
    MakeSkin("skin2", "");
    skin.LoadSkin();
    // Indexes start at 0 here, while the menu ids start one higher, at 20001.
    EXPECT_EQ(skin.GetInstalledSkins(), (std::map<int, std::string>{{0, SkinIni("skin1")}, {1, SkinIni("skin2")}}));
    EXPECT_EQ(skin.GetCurrentIndex(), 0);
    // Only the part below the program folder changes its case, and the path still names the
    // current skin.
    EXPECT_TRUE(skin.IsCurrentSkin(dir.Folder() + "SKINS/Skin1/skin.INI"));
    EXPECT_FALSE(skin.IsCurrentSkin(SkinIni("skin2")));

    skin.SetSkinPath(SkinIni("skin2"));
    // SetSkinPath saves at once, without a separate store step.
    EXPECT_EQ(SavedPath(), SkinIni("skin2"));
    EXPECT_EQ(skin.GetCurrentIndex(), 1);
    skin.SetSkinPath(dir.File("elsewhere/skin.ini"));
    // A path outside the installed list is accepted as current but has no index, hence -1.
    EXPECT_EQ(skin.GetCurrentIndex(), -1);

    skin.SetPendingPath(SkinIni("skin1"));
    EXPECT_EQ(skin.GetPendingPath(), SkinIni("skin1"));
    // The icon is skin.ico beside the given skin.ini, whichever skin is current.
    EXPECT_EQ(skin.GetSkinIconPath(SkinIni("skin2")), dir.File("skins/skin2/skin.ico"));
}

TEST_F(SkinSettingsTest, LookUpsReadTheCurrentSkinIniAtEveryCall) {
    // Without a skin every look-up gives its default.
    EXPECT_EQ(skin.GetSkinFolder(), "");
    EXPECT_EQ(skin.GetBitmapResourcePath("TableCloth"), "");
    EXPECT_EQ(skin.ReadColor("CommColors", "TableColor", 0x4000), 0x4000u);
    EXPECT_EQ(skin.GetAdvertLeft(), 3);
    EXPECT_EQ(skin.GetSplitterWidth(), 8);
    EXPECT_EQ(skin.GetSplitterHeight(), 6);

    MakeSkin("skin1", "[CommColors]\r\nTableColor=0 128 255\r\nEmpty=\r\n"
                      "[DLGBAR]\r\nAdvertLeft=12\r\nAdvertTop=13\r\nBTNWidth=70\r\nBTNHeight=36\r\n"
                      "[SPLITTER]\r\nVerWidth=5\r\nHorHeight=4\r\n"
                      "[BitmapResource]\r\nDlgBarBKLeftWidth=10\r\n");
    skin.LoadSkin();
    EXPECT_EQ(skin.GetSkinFolder(), dir.File("skins/skin1/"));
    // Red is the low byte: 0, 128, 255 become 0x00, 0x80 and 0xFF from low to high, which reads
    // 0xFF8000.
    EXPECT_EQ(skin.ReadColor("CommColors", "TableColor", 0x4000), 0xFF8000u);
    EXPECT_EQ(skin.ReadColor("CommColors", "Missing", 0x4000), 0x4000u);
    // A key with an empty value counts as missing and gives the caller's default.
    EXPECT_EQ(skin.ReadColor("CommColors", "Empty", 0x4000), 0x4000u);
    EXPECT_EQ(skin.GetAdvertLeft(), 12);
    EXPECT_EQ(skin.GetAdvertTop(), 13);
    EXPECT_EQ(skin.GetButtonWidth(), 70);
    EXPECT_EQ(skin.GetButtonHeight(), 36);
    EXPECT_EQ(skin.GetSplitterWidth(), 5);
    EXPECT_EQ(skin.GetSplitterHeight(), 4);
    EXPECT_EQ(skin.GetDlgBarLeftWidth(), 10);

    // Nothing is cached: the next call sees the file as it is now.
    MakeSkin("skin1", "[DLGBAR]\r\nAdvertLeft=20\r\n");
    // No LoadSkin in between. Keys gone from the rewritten file fall back as well, such as the
    // button width from 70 to 0.
    EXPECT_EQ(skin.GetAdvertLeft(), 20);
    EXPECT_EQ(skin.GetButtonWidth(), 0);
    EXPECT_EQ(skin.ReadColor("CommColors", "TableColor", 0x4000), 0x4000u);
}

TEST_F(SkinSettingsTest, FrameColorsLandInTheirOwnFields) {
    MakeSkin("skin1", "");
    skin.LoadSkin();
    FrameColors colors{};
    skin.GetFrameColors(&colors);
    // The ini is empty, so these are the built-in defaults. 0xC8D0D4 is red 212, green 208, blue
    // 200.
    EXPECT_EQ(colors.LeftOut, 0x808080u);
    EXPECT_EQ(colors.LeftIn, 0u);
    EXPECT_EQ(colors.RightIn, 0xC8D0D4u);
    EXPECT_EQ(colors.RightOut, 0xFFFFFFu);

    // Four different values, so that two swapped fields would show. The same struct is filled
    // again, which also shows that the earlier defaults are overwritten.
    MakeSkin("skin1", "[FRAMECOLOR]\r\nLeftOut=1 1 1\r\nLeftIn=2 2 2\r\nRightIn=3 3 3\r\nRightOut=4 4 4\r\n");
    skin.GetFrameColors(&colors);
    EXPECT_EQ(colors.LeftIn, 0x020202u);
    EXPECT_EQ(colors.LeftOut, 0x010101u);
    EXPECT_EQ(colors.RightIn, 0x030303u);
    EXPECT_EQ(colors.RightOut, 0x040404u);
}

TEST_F(SkinSettingsTest, ResourcePathsStayInsideTheSkinFolder) {
    // Values are trimmed, keys ignore case and backslashes become slashes. The listed paths that
    // are absolute or lead out through ".." give an empty string: Climb goes down one folder and
    // up four, ending three above the skin folder.
    MakeSkin("skin1", "[BitmapResource]\r\n"
                      "TableCloth =  TableCloth.bmp  \r\n"
                      "Deep=images\\back.bmp\r\n"
                      "Up=../skin2/TableCloth.bmp\r\n"
                      "Climb=images/../../../../etc/passwd\r\n"
                      "Absolute=/etc/passwd\r\n"
                      "Empty=\r\n"
                      "[JPGResource]\r\nBanner=banner.jpg\r\nUp=..\\banner.jpg\r\n");
    skin.LoadSkin();
    const std::string folder = dir.File("skins/skin1/");
    const struct {
        const char* section;
        const char* key;
        std::string expected;
    } cases[] = {
        {"BitmapResource", "TableCloth", folder + "TableCloth.bmp"},
        {"BitmapResource", "tablecloth", folder + "TableCloth.bmp"},
        {"BitmapResource", "Deep", folder + "images/back.bmp"},
        {"BitmapResource", "Up", ""},
        {"BitmapResource", "Climb", ""},
        {"BitmapResource", "Absolute", ""},
        {"BitmapResource", "Empty", ""},
        {"BitmapResource", "Missing", ""},
        {"JPGResource", "Banner", folder + "banner.jpg"},
        {"JPGResource", "Up", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << "/" << c.key);
        // The section only selects which getter to call; each getter reads its own section, so the
        // key Up exists in both.
        EXPECT_EQ(std::string(c.section) == "JPGResource" ? skin.GetJpgResourcePath(c.key)
                                                           : skin.GetBitmapResourcePath(c.key),
                  c.expected);
    }
}

TEST_F(SkinSettingsTest, TheMenuListsTheFirst64Skins) {
    for (int i = 0; i < 70; ++i) {
        char folder[8];
        // Two digits keep name order equal to number order, s09 before s10, and the name with its
        // end fits in 4 of the 8 bytes.
        std::snprintf(folder, sizeof folder, "s%02d", i);
        MakeSkin(folder, "[SKIN]\r\nName=" + std::string(folder) + "\r\n");
    }
    // Only the list is filled and no skin becomes current, so no menu text carries a "*".
    skin.EnumerateSkins();
    EXPECT_EQ(skin.GetInstalledSkins().size(), 70u);
    const std::vector<std::string> menu = MenuTexts();
    // 64 skins, the separator and the last entry. s64 to s69 stay in the installed list but get no
    // row.
    ASSERT_EQ(menu.size(), 66u);
    EXPECT_EQ(menu.front(), "s00");
    EXPECT_EQ(menu[63], "s63");
    EXPECT_EQ(menu[64], "-");
    EXPECT_EQ(menu[65], "更多皮肤...");
}

}  // namespace
