#include "platform/core/ini_file.h"

#include <gtest/gtest.h>

#include "platform/core/codepage.h"
#include "support/temp_dir.h"

namespace {

using platform::IniFile;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

class IniFileTest : public ::testing::Test {
protected:
    void Write(const std::string& utf8Text) { WriteFile(path, platform::Utf8ToGbk(utf8Text)); }

    TempDir dir;
    std::string path = dir.File("vemk.ini");
    IniFile ini{path};
};

TEST_F(IniFileTest, ReadsValuesTheWayTheProfileCallsDo) {
    Write("; the game's own settings\r\n"
          "[GAMESET]\r\n"
          "  BankerColor = 255  \r\n"
          "Silence=1\r\n"
          "Quoted=\"  padded  \"\r\n"
          "Single='x'\r\n"
          "Empty=\r\n"
          "Name=牌友 一号\r\n"
          "[Skin]\n"
          "Path=skins/skin1/\n");
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"GAMESET", "BankerColor", "255"},      // blanks around key and value go
        {"gameset", "bankercolor", "255"},      // names match without regard to case
        {"GAMESET", "Quoted", "  padded  "},    // one pair of quotes goes, what is inside stays
        {"GAMESET", "Single", "x"},
        {"GAMESET", "Empty", ""},
        {"GAMESET", "Name", "牌友 一号"},       // GBK on disk, UTF-8 here
        {"SKIN", "Path", "skins/skin1/"},      // LF-only lines read the same
        {"GAMESET", "Path", "dflt"},           // keys belong to their own section
        {"NoSuch", "Silence", "dflt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.GetString(c.section, c.key, "dflt"), c.expected) << c.section << "/" << c.key;
}

// The keys of a section's entries, in their order.
std::vector<std::string> KeysOf(const std::vector<IniFile::Entry>& entries) {
    std::vector<std::string> keys;
    for (const IniFile::Entry& entry : entries) keys.push_back(entry.key);
    return keys;
}

TEST_F(IniFileTest, EntriesComeInFileOrderOncePerNameWithTheFirstValue) {
    Write("[BitmapResource]\r\n"
          "TableCloth=cloth.bmp\r\n"
          "; a comment\r\n"
          "  背景 = \"bk.bmp\"\r\n"  // quotes go, as GetString drops them
          "tablecloth=again.bmp\r\n"
          "not an entry\r\n"
          "[Buttons]\r\n"
          "140.1046=start.bmp\r\n");
    const std::vector<IniFile::Entry> bitmaps = ini.GetEntries("bitmapresource");
    EXPECT_EQ(KeysOf(bitmaps), (std::vector<std::string>{"TableCloth", "背景"}));
    ASSERT_EQ(bitmaps.size(), 2u);
    EXPECT_EQ(bitmaps[0].value, ini.GetString("BitmapResource", "TableCloth"));
    EXPECT_EQ(bitmaps[0].value, "cloth.bmp");
    EXPECT_EQ(bitmaps[1].value, "bk.bmp");
    EXPECT_EQ(KeysOf(ini.GetEntries("Buttons")), std::vector<std::string>{"140.1046"});
    EXPECT_TRUE(ini.GetEntries("None").empty());
    EXPECT_TRUE(IniFile(dir.File("absent.ini")).GetEntries("Buttons").empty());
}

TEST_F(IniFileTest, DefaultsForMissingFileLoseTrailingBlanks) {
    IniFile missing(dir.File("absent.ini"));
    EXPECT_EQ(missing.GetString("A", "B", "  left  "), "  left");
    EXPECT_EQ(missing.GetString("A", "B"), "");
    EXPECT_EQ(missing.GetInt("A", "B", -7), -7);
}

TEST_F(IniFileTest, IntegersTakeTheLeadingDecimalNumber) {
    Write("[gameset]\nmaxauction=120\nneg=-5\nlead=12abc\nword=abc\nhex=0x10\nempty=\nbig=4294967297\n");
    EXPECT_EQ(ini.GetInt("gameset", "maxauction", 0), 120);
    EXPECT_EQ(ini.GetInt("gameset", "neg", 0), -5);
    EXPECT_EQ(ini.GetInt("gameset", "lead", 0), 12);
    EXPECT_EQ(ini.GetInt("gameset", "word", 9), 0);
    EXPECT_EQ(ini.GetInt("gameset", "hex", 9), 0);
    EXPECT_EQ(ini.GetInt("gameset", "empty", 9), 9);
    EXPECT_EQ(ini.GetInt("gameset", "missing", 9), 9);
    EXPECT_EQ(ini.GetInt("gameset", "big", 0), 1);  // wraps at 32 bits
}

TEST_F(IniFileTest, WritingCreatesFileAndSectionThenUpdatesInPlace) {
    ASSERT_TRUE(ini.WriteString("SYSTEM", "UniqueID", "abc"));
    EXPECT_EQ(ReadFile(path), "[SYSTEM]\r\nUniqueID=abc\r\n");
    ASSERT_TRUE(ini.WriteString("system", "uniqueid", "def"));
    ASSERT_TRUE(ini.WriteString("SYSTEM", "ExePath", "/opt/hall/"));
    ASSERT_TRUE(ini.WriteString("Other", "K", "中文"));
    EXPECT_EQ(ReadFile(path),
              "[SYSTEM]\r\nuniqueid=def\r\nExePath=/opt/hall/\r\n[Other]\r\nK=\xD6\xD0\xCE\xC4\r\n");
    EXPECT_EQ(ini.GetString("Other", "k"), "中文");
}

TEST_F(IniFileTest, WritingKeepsEveryOtherLineByteForByte) {
    // A comment in GBK, a section without a line end at the end of the file, and a
    // blank line that must stay after the section's entries.
    const std::string before = platform::Utf8ToGbk("; 注释\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2");
    WriteFile(path, before);
    ASSERT_TRUE(ini.WriteString("A", "z", "3"));
    ASSERT_TRUE(ini.WriteString("B", "w", "4"));
    EXPECT_EQ(ReadFile(path), platform::Utf8ToGbk("; 注释\r\n[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\nw=4\r\n"));
    ASSERT_TRUE(ini.WriteString("A", "x", std::nullopt));
    EXPECT_EQ(ini.GetString("A", "x", "gone"), "gone");
    EXPECT_EQ(ini.GetString("A", "z"), "3");
}

TEST_F(IniFileTest, RefusesNamesAndValuesThatWouldBreakLines) {
    EXPECT_FALSE(ini.WriteString("A", "k", "1\r\n[Evil]"));
    EXPECT_FALSE(ini.WriteString("A]", "k", "1"));
    EXPECT_FALSE(ini.WriteString("A", "k=v", "1"));
    EXPECT_FALSE(ini.WriteString("", "k", "1"));
    EXPECT_EQ(ReadFile(path), "");
}

TEST_F(IniFileTest, KeyNamesFoldOnlyAsciiLetters) {
    // "癆" is 0xB0 0x41 and "癮" 0xB0 0x61 in GBK: folding raw bytes would take the
    // second for the first.
    Write("[S]\n癆=a\n");
    EXPECT_EQ(ini.GetString("S", "癆"), "a");
    EXPECT_EQ(ini.GetString("S", "癮", "none"), "none");
}

}  // namespace
