// Skin.ini bytes through every look-up of the skin settings, and the folder check of the
// image paths: no resolved path may leave the skin folder.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/text_utils.h"
#include "framework/skin_settings.h"
#include "platform/core/files.h"
#include "platform/core/ini_file.h"
#include "tests/support/program_folder.h"

namespace {

// A program folder with one skin, whose skin.ini each input replaces; made once and
// removed at exit.
class ProgramFolder {
public:
    ProgramFolder() {
        // mkdtemp writes the unique name over the six X's in place, so the pattern has to be a
        // mutable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "wydfuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        root_ = pattern + "/";
        // The skin folder must exist before the first input, because the stream that writes
        // skin.ini creates no folders.
        std::filesystem::create_directories(root_ + "skins/skin1");
        platform::IniFile(root_ + "vemk.ini").WriteString("SKIN", "Path", root_ + "skins/skin1/skin.ini");
    }
    ~ProgramFolder() {
        // The error_code overload reports a failed removal without throwing, which would end the
        // process from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    const std::string& Root() const { return root_; }

private:
    std::string root_;
};

// The path, taken apart, stays under the folder.
void CheckInside(const std::string& folder, const std::string& path) {
    if (path.empty()) return;
    // Normalising first folds the ".." steps: under /t/skins/skin1/, the path
    // /t/skins/skin1/../a.bmp becomes /t/skins/a.bmp, whose relative form ../a.bmp starts with
    // ".." and aborts. The comparison is textual and follows no symbolic links. A relative path
    // against the absolute folder gives an empty result, which aborts too.
    const auto relative = std::filesystem::path(path).lexically_normal().lexically_relative(
        std::filesystem::path(folder).lexically_normal());
    if (relative.empty() || *relative.begin() == "..") abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    static const ProgramFolder program;
    const std::string folder = program.Root() + "skins/skin1/";
    CheckInside(folder, platform::ResolveInFolder(folder, bytes));
    ParseRgbText(bytes, 0x123456);

    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the settings load. Truncating keeps the tail of a longer earlier input out.
    std::ofstream(folder + "skin.ini", std::ios::binary | std::ios::trunc) << bytes;
    testing_support::FolderProgramPaths paths(program.Root());
    testing_support::RecordingSkinLoader library;
    SkinSettings skin(paths, library);
    skin.LoadSkin();
    skin.GetSkinMenuItems();
    skin.GetSkinName(skin.GetSkinPath());
    skin.GetDlgBarLeftWidth();
    skin.GetAdvertLeft();
    skin.GetAdvertTop();
    skin.GetButtonWidth();
    skin.GetButtonHeight();
    skin.GetSplitterWidth();
    skin.GetSplitterHeight();
    FrameColors colors;
    skin.GetFrameColors(&colors);
    const platform::IniFile ini(skin.GetSkinPath());
    // The keys come from the file itself, so the look-ups ask for names the input really holds.
    for (const char* section : {"CommColors", "FRAMECOLOR", "SkinColors"})
        for (const platform::IniFile::Entry& entry : ini.GetEntries(section)) skin.ReadColor(section, entry.key, 0);
    for (const platform::IniFile::Entry& entry : ini.GetEntries("BitmapResource"))
        CheckInside(folder, skin.GetBitmapResourcePath(entry.key));
    for (const platform::IniFile::Entry& entry : ini.GetEntries("JPGResource"))
        CheckInside(folder, skin.GetJpgResourcePath(entry.key));
    return 0;
}
