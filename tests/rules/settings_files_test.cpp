// The files the rules engine reads: the debug deck and the server settings; and the
// GBK text fields of its records.
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "platform/core/codepage.h"
#include "platform/core/ini_file.h"
#include "rules/gbk_text.h"
#include "rules/server_settings.h"
#include "rules/trump_rules.h"
#include "support/temp_dir.h"
#include "test_tables.h"

namespace {

using rules_test::CDeckTable;
using testing_support::TempDir;
using testing_support::WriteFile;

std::vector<int> Identity() {
    std::vector<int> order(108);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

TEST(PresetDeck, AMadeFileFixesTheOrder) {
    TempDir dir;
    WriteFile(dir.File("test.ini"), "[card]\r\nmade=1\r\nTotal=107|106|500|-2||3\r\nBanker=2\r\n");
    CDeckTable table;
    table.SetSettingsFolder(dir.Folder());
    std::vector<int> order = Identity();
    EXPECT_EQ(table.LoadPresetDeck(order.data(), 108), 1);
    // Numbers outside the deck keep their shuffled card; an empty field ends the list.
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 6), (std::vector<int>{107, 106, 2, 3, 4, 5}));
    int banker = 9;
    EXPECT_EQ(table.PresetValue("Banker", &banker), 1);
    EXPECT_EQ(banker, 2);
    EXPECT_EQ(table.PresetValue("Missing", &banker), 1);
    EXPECT_EQ(banker, 0);
}

TEST(PresetDeck, WithoutMadeTheCurrentOrderIsWrittenOut) {
    TempDir dir;
    CDeckTable table;
    table.SetSettingsFolder(dir.Folder());
    std::vector<int> order = Identity();
    std::swap(order[0], order[107]);
    EXPECT_EQ(table.LoadPresetDeck(order.data(), 108), 0);
    int banker = 3;
    EXPECT_EQ(table.PresetValue("Banker", &banker), 0);

    platform::IniFile ini(dir.File("test.ini"));
    const std::string total = ini.GetString("Card", "Total");
    EXPECT_EQ(total.substr(0, 9), "107|1|2|3");
    EXPECT_EQ(total.substr(total.size() - 3), "|0|");
    EXPECT_EQ(ini.GetInt("Card", "Banker", -1), 3);

    // Written once, the file reads back as the same order.
    ASSERT_TRUE(ini.WriteString("Card", "Made", "1"));
    std::vector<int> readBack = Identity();
    EXPECT_EQ(table.LoadPresetDeck(readBack.data(), 108), 1);
    EXPECT_EQ(readBack, order);
}

TEST(ServerSettings, MaxAuctionWithItsDefault) {
    TempDir dir;
    EXPECT_EQ(ReadMaxAuction(dir.Folder()), 100);
    WriteFile(dir.File("VeMksvr.ini"), "[GameSet]\r\nMaxAuction=3\r\n");
    EXPECT_EQ(ReadMaxAuction(dir.Folder()), 3);
}

TEST(ServerSettings, ReadByAFullResetAndNeverByConstruction) {
    TempDir dir;
    WriteFile(dir.File("VeMksvr.ini"), "[GameSet]\r\nMaxAuction=3\r\n");
    CTrumpRules rules(kGameTableParams);
    rules.SetSettingsFolder(dir.Folder());
    EXPECT_EQ(rules.MaxAuction(), 100);
    // Construction leaves the object exactly as a full reset does, the ini aside.
    TableSnapshot built{};
    rules.FillSnapshot(&built, sizeof built, 0, 0);
    rules.ResetAll();
    EXPECT_EQ(rules.MaxAuction(), 3);
    TableSnapshot reset{};
    rules.FillSnapshot(&reset, sizeof reset, 0, 0);
    EXPECT_EQ(std::memcmp(&built, &reset, sizeof built), 0);
}

TEST(GbkText, CutBeforeAWholeCharacterAndTerminated) {
    char field[8];
    CopyGbkText(field, "游戏玩家【甲】");
    EXPECT_EQ(platform::GbkToUtf8(field), "游戏玩");  // 6 of the 7 bytes before the NUL
    char wide[16];
    CopyGbkText(wide, "游戏玩家【甲】");
    EXPECT_EQ(platform::GbkToUtf8(wide), "游戏玩家【甲】");
    EXPECT_EQ(wide[14], '\0');
    EXPECT_EQ(wide[15], '\0');
    CopyGbkText(field, "abcdefghij");
    EXPECT_STREQ(field, "abcdefg");
}

}  // namespace
