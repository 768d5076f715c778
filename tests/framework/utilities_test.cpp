// The machine identity, the hall's paths and the text helpers.
#include <gtest/gtest.h>

#include "framework/game_app.h"
#include "framework/machine_identity.h"
#include "framework/text_utils.h"
#include "framework_fixtures.h"
#include "platform/core/ini_file.h"
#include "support/temp_dir.h"

namespace {

using platform::HardwareAddress;
using testing_support::TempDir;

// Builds a source that reports `count` adapters. The count is captured by value, so the source
// outlives this call. With 0 it returns an empty list, which is not the same as the empty optional
// of a failed query.
EthernetSource Adapters(int count) {
    return [count] {
        std::vector<HardwareAddress> list;
        // The first byte is the adapter's index, so the digits 00, 01 and 02 in an identity show
        // which adapter each part came from.
        for (int i = 0; i < count; ++i)
            list.push_back({static_cast<uint8_t>(i), 0x1A, 0x2B, 0x3C, 0x4D, 0x5E});
        return std::optional<std::vector<HardwareAddress>>(list);
    };
}

// The identity has 31 hex digits, 12 for each address. One address is followed by 19 zeros and two
// by 7; of a third only the first 7 digits, 021a2b3, still fit.
TEST(MachineIdentityTest, AddressesGiveHexDigitsPaddedWithZeros) {
    TempDir dir;
    struct Case {
        int adapters;
        const char* id;
    } cases[] = {
        {1, "001a2b3c4d5e0000000000000000000"},
        {2, "001a2b3c4d5e011a2b3c4d5e0000000"},
        {3, "001a2b3c4d5e011a2b3c4d5e021a2b3"},
        {25, "001a2b3c4d5e011a2b3c4d5e021a2b3"},  // later adapters add nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adapters);
        char id[kMachineIdSize];
        GetMachineId(id, {dir.Folder(), Adapters(c.adapters)});
        EXPECT_STREQ(id, c.id);
    }
}

TEST(MachineIdentityTest, TheBufferHoldsOnlyWholeAddresses) {
    // Four guard bytes follow the real buffer. The 0xEE filling tells bytes that were zeroed from
    // bytes that were never touched.
    uint8_t buffer[kEthernetBufferSize + 4];
    std::memset(buffer, 0xEE, sizeof buffer);
    // The function takes an array of exactly this size by reference, so the front of the larger
    // buffer is viewed as one; a write past its end would land in the guard bytes.
    auto& inner = *reinterpret_cast<uint8_t(*)[kEthernetBufferSize]>(buffer);
    // An address takes 6 bytes and 128 / 6 is 21, so the other 4 adapters are dropped. The 2 bytes
    // left over after 126 are zeroed.
    EXPECT_EQ(GetEthernetAddresses(inner, Adapters(25)), 21);
    EXPECT_EQ(buffer[125], 0x5E);  // the 21st address ends at 126
    EXPECT_EQ(buffer[126], 0);
    EXPECT_EQ(buffer[127], 0);
    EXPECT_EQ(buffer[128], 0xEE);  // nothing past the 128 bytes
    // A source that fails gives -1 instead of a count.
    EXPECT_EQ(GetEthernetAddresses(inner, [] { return std::optional<std::vector<HardwareAddress>>(); }), -1);
}

TEST(MachineIdentityTest, WithoutAdaptersTheKeptIdentityIsUsedOrMadeOnce) {
    TempDir dir;
    const MachineFacts facts{dir.Folder() + "system/", Adapters(0)};
    char first[kMachineIdSize];
    GetMachineId(first, facts);
    // A made identity has 30 digits, one fewer than one built from addresses.
    EXPECT_EQ(std::strlen(first), 30u);
    EXPECT_EQ(std::string(first).find_first_not_of("0123456789abcdef"), std::string::npos);
    platform::IniFile ini(GetPlatformIniPath(facts.systemFolder));
    // It is stored in the ini file, which is why the second call with the same facts returns the
    // same text.
    EXPECT_EQ(ini.GetString("SYSTEM", "UniqueID"), first);
    char second[kMachineIdSize];
    GetMachineId(second, facts);
    EXPECT_STREQ(second, first);

    // A kept identity is trimmed but not checked for hex digits.
    ini.WriteString("SYSTEM", "UniqueID", "   kept-id   ");
    GetMachineId(second, facts);
    EXPECT_STREQ(second, "kept-id");
    // Longer text is cut to 31 characters, which leaves room for the terminating zero.
    ini.WriteString("SYSTEM", "UniqueID", std::string(40, 'a'));
    GetMachineId(second, facts);
    EXPECT_EQ(std::string(second), std::string(31, 'a'));
}

TEST(PathsTest, HallPathsFollowZomtIniAndProgramPathsTheProgramFolder) {
    TempDir dir;
    // The path must be written first: the hall folder below is this value up to and including its
    // last slash.
    platform::IniFile(GetPlatformIniPath(dir.Folder())).WriteString("SYSTEM", "ExePath", "/opt/hall/GameHall");
    EXPECT_EQ(GetHallExePath(dir.Folder()), "/opt/hall/GameHall");
    EXPECT_EQ(GetHallDir(dir.Folder()), "/opt/hall/");
    EXPECT_EQ(GetDomainDataPath(dir.Folder()), "/opt/hall/Share/advert/domain.dat");

    CGameApp app("vemk", 21286, 3, 1, framework_test::TestEnvironment(dir.Folder()));
    app.SetLaunchData(framework_test::TestLaunch());
    EXPECT_EQ(app.GetIniPath(), dir.Folder() + "vemk.ini");
    EXPECT_EQ(app.GetTempDir(), dir.Folder() + "temp/");
    // The folder exists once its path has been asked for.
    EXPECT_EQ(platform::FindFirstEntry(app.GetTempDir()), platform::EntryKind::Directory);
    EXPECT_EQ(app.GetHallIniPath(), "/opt/hall/GameHall.ini");
    EXPECT_EQ(app.GetUserDataPath(), "/opt/hall/users/1001.dat");
    EXPECT_EQ(app.GetPortraitDir(), "/opt/hall/Share/Image/portrait/");
    // Without an entry the skin path is empty. After the write the same object returns the new
    // text, so an earlier empty answer is not kept.
    EXPECT_EQ(app.GetSkinPath(), "");
    platform::IniFile(app.GetIniPath()).WriteString("SKIN", "Path", "skins/skin2/");
    EXPECT_EQ(app.GetSkinPath(), "skins/skin2/");
    // The launch data names no port, so the one given to the constructor is used.
    EXPECT_EQ(app.GetServerPort(), 21286);  // a launch port of 0
}

TEST(TextUtilsTest, TrimAndHttpPrefix) {
    std::string text = "  a b  ";
    EXPECT_EQ(TrimSpaces(text), "a b");
    text = "\t x ";
    EXPECT_EQ(TrimSpaces(text), "\t x");  // only the space character
    text = "   ";
    EXPECT_EQ(TrimSpaces(text), "");

    // The prefix check ignores case and leaves the address as written. It wants both slashes, so
    // "http:/" counts as having no prefix and gets a whole one in front.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"www.example.org", "http://www.example.org"},
        {"HTTP://Example.org", "HTTP://Example.org"},
        {"https://secure.example.org", "https://secure.example.org"},
        {"HTTPS://secure.example.org", "HTTPS://secure.example.org"},
        {"http:/", "http://http:/"},
        {"", "http://"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        std::string url = c.in;
        EnsureHttpPrefix(url);
        EXPECT_EQ(url, c.out);
    }
    EXPECT_EQ(IntToString(-42), "-42");
}

TEST(TextUtilsTest, RgbTexts) {
    // The default stands only for an empty text; blanks or a word give 0.
    constexpr platform::ColorRef kDefault = 0x123456;
    // Red sits in the low byte: "0 128 255" is 0xFF8000. A lone number fills all three parts, and
    // a fourth is ignored. Only the low byte of a value counts, so 300 becomes 300 - 256 = 44 and
    // -1 becomes 255.
    struct Case {
        const char* text;
        platform::ColorRef color;
    } cases[] = {
        {"", kDefault},
        {"  ", 0},
        {"255 255", platform::Rgb(255, 255, 255)},
        {"128", platform::Rgb(128, 128, 128)},
        {"300 0 0", platform::Rgb(44, 0, 0)},
        {"1   2    3  ", platform::Rgb(1, 2, 3)},
        {"10 20 30 40", platform::Rgb(10, 20, 30)},
        {"-1 0 0", platform::Rgb(255, 0, 0)},
        {"99999999999999999999 1 2", platform::Rgb(255, 1, 2)},  // no overflow
        {"x 5 y", platform::Rgb(0, 5, 0)},
        {"red", 0},
        {"0 128 255", 0xFF8000},
        {"10   20\t 30", platform::Rgb(10, 20, 30)},  // parts are trimmed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseRgbText(c.text, kDefault), c.color);
    }
}

TEST(TextUtilsTest, WealthTitlesByBound) {
    // Each bound belongs to the higher title: 99 still has the lower one and 100 the next. The
    // largest int keeps the top title.
    struct Case {
        int silver;
        const char* title;
    } cases[] = {
        {-1, "负债"},          {0, "待业"},           {99, "待业"},          {100, "临时工"},
        {199, "临时工"},       {200, "合同工"},       {819199, "副董事长"},  {819200, "董事长"},
        {26214399, "超级大富豪"}, {26214400, "世界首富"}, {2147483647, "世界首富"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.silver);
        EXPECT_EQ(GetWealthTitle(c.silver), c.title);
    }
}

}  // namespace
