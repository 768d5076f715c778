#include "platform/core/codepage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, RoundTripsChineseText) {
    const std::string utf8 = "与服务器连接断开。";
    const std::string gbk = platform::Utf8ToGbk(utf8);
    // GBK spends two bytes on each of these characters.
    EXPECT_EQ(gbk.size(), 18u);
    EXPECT_EQ(gbk.substr(0, 2), "\xD3\xEB");  // 与
    EXPECT_EQ(platform::GbkToUtf8(gbk), utf8);
}

TEST(CodePage, KeepsAsciiAndEmbeddedNuls) {
    const std::string mixed("a\0b 120", 7);
    EXPECT_EQ(platform::GbkToUtf8(mixed), mixed);
    EXPECT_EQ(platform::Utf8ToGbk(mixed), mixed);
}

TEST(CodePage, EuroSignIsCodePage936NotPlainGbk) {
    EXPECT_EQ(platform::GbkToUtf8("\x80"), "\xE2\x82\xAC");
}

TEST(CodePage, BadBytesBecomeQuestionMarksWithoutLosingTheRest) {
    // A lead byte cut off at the end, and UTF-8 that GBK cannot hold.
    EXPECT_EQ(platform::GbkToUtf8("ab\xD3"), "ab?");
    EXPECT_EQ(platform::Utf8ToGbk("x\xF0\x9F\x82\xA1y"), "x?y");
    EXPECT_EQ(platform::Utf8ToGbk("\xFF" "ok"), "?ok");
}

TEST(CodePage, FitLengthNeverSplitsACharacter) {
    const std::string gbk = platform::Utf8ToGbk("a中b文");  // 1 + 2 + 1 + 2 bytes
    const size_t fits[] = {0, 1, 1, 3, 4, 4, 6, 6};
    for (size_t max = 0; max < 8; ++max) {
        SCOPED_TRACE(max);
        EXPECT_EQ(platform::GbkFitLength(gbk, max), fits[max]);
    }
    // A lead byte at the very end counts as one byte of its own.
    EXPECT_EQ(platform::GbkFitLength("ab\xB0", 3), 3u);
}

}  // namespace
