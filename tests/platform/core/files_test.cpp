/*
 * Runs the file helpers against real entries in temporary folders, and the path rules against a
 * table of values. The lookup, read, replace and append tests create what they need first, then
 * also ask for something missing. Two tests depend on their surroundings: one on the name of the
 * test program, the other on an environment variable that it puts back afterwards.
 */
#include "platform/core/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace {

using platform::EntryKind;
using testing_support::TempDir;

TEST(Files, FindsFilesFoldersAndFirstWildcardMatch) {
    TempDir dir;
    testing_support::WriteFile(dir.File("a.log"), "x");
    std::filesystem::create_directory(dir.File("skins"));
    EXPECT_EQ(platform::FindFirstEntry(dir.File("a.log")), EntryKind::File);
    EXPECT_EQ(platform::FindFirstEntry(dir.File("skins")), EntryKind::Directory);
    EXPECT_EQ(platform::FindFirstEntry(dir.File("*.log")), EntryKind::File);
    EXPECT_EQ(platform::FindFirstEntry(dir.File("*.ini")), EntryKind::None);
    EXPECT_EQ(platform::FindFirstEntry(dir.File("none")), EntryKind::None);
}

TEST(Files, ReplaceAndAppend) {
    TempDir dir;
    const std::string path = dir.File("f");
    // The first append creates the file, the second adds behind it.
    ASSERT_TRUE(platform::AppendToFile(path, "ab"));
    ASSERT_TRUE(platform::AppendToFile(path, "cd"));
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, "abcd");
    // Three bytes replace four, so equality also shows that no old tail stays. The NUL in the
    // middle shows that the length, not a terminator, bounds the write.
    ASSERT_TRUE(platform::ReplaceFile(path, std::string("x\0y", 3)));
    EXPECT_EQ(testing_support::ReadFile(path), std::string("x\0y", 3));
    EXPECT_FALSE(platform::ReplaceFile(dir.File("no/such/folder"), "x"));
    EXPECT_FALSE(platform::ReadWholeFile(dir.File("missing"), bytes));
}

TEST(Files, ResolveInFolderKeepsEveryValueInsideTheFolder) {
    const struct {
        std::string value;
        const char* expected;
    } cases[] = {
        {"TableCloth.bmp", "/skins/skin1/TableCloth.bmp"},
        {"images\\back.bmp", "/skins/skin1/images/back.bmp"},  // written on Windows
        {"./a.bmp", "/skins/skin1/./a.bmp"},
        {"a..b.bmp", "/skins/skin1/a..b.bmp"},                 // dots inside a name are fine
        {"...", "/skins/skin1/..."},
        {"", ""},
        {"/etc/passwd", ""},
        {"\\etc\\passwd", ""},
        {"..", ""},
        {"../skin2/back.bmp", ""},
        {"images/../../x.bmp", ""},
        {"images\\..\\..\\x.bmp", ""},
        {"images/..", ""},
        {std::string("a.bmp\0/../x", 12), ""},
    };
    // An empty result means the value was refused. Accepted values are joined as text with
    // backslashes turned into slashes, and "./" is kept. A ".." component is refused even in
    // "images/..", which would not leave the folder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(platform::ResolveInFolder("/skins/skin1/", c.value), c.expected);
    }
}

TEST(Files, ProgramFolderIsThisTestsFolder) {
    const std::string folder = platform::ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // Ties the test to the program's file name: building it under another name makes this line
    // fail.
    EXPECT_EQ(platform::FindFirstEntry(folder + "platform_core_tests"), EntryKind::File);
}

TEST(Files, SystemFolderComesFromTheEnvironmentElseTheUsersConfiguration) {
    const char* saved = std::getenv("WYD_SYSTEM_FOLDER");
    // Copied into a string before setenv, which may invalidate the pointer getenv returned.
    const std::string restore = saved ? saved : "";
    setenv("WYD_SYSTEM_FOLDER", "/srv/shared", 1);
    // The slash at the end is added when the variable lacks it.
    EXPECT_EQ(platform::SystemFolder(), "/srv/shared/");
    unsetenv("WYD_SYSTEM_FOLDER");
    const std::string fallback = platform::SystemFolder();
    EXPECT_EQ(fallback.substr(fallback.size() - 6), "/zomt/");
    if (saved) setenv("WYD_SYSTEM_FOLDER", restore.c_str(), 1);
}

TEST(Files, EnsureFolderMakesParents) {
    TempDir dir;
    EXPECT_TRUE(platform::EnsureFolder(dir.File("a/b/c/")));
    EXPECT_EQ(platform::FindFirstEntry(dir.File("a/b/c")), EntryKind::Directory);
    EXPECT_TRUE(platform::EnsureFolder(dir.File("a/b/c/")));  // already there
    testing_support::WriteFile(dir.File("file"), "x");
    // A regular file stands where a parent folder is needed, so the folder cannot be made.
    EXPECT_FALSE(platform::EnsureFolder(dir.File("file/sub")));
}

}  // namespace
