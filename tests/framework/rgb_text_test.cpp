#include "framework/rgb_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseRgbText, ReadsRedGreenBlueIntoAColorRef) {
    constexpr platform::ColorRef kDefault = 0x123456;
    const struct {
        const char* text;
        platform::ColorRef expected;
    } cases[] = {
        {"0 128 255", 0xFF8000},
        {"255 255", 0xFFFFFF},   // the last part serves the channels after it
        {"128", 0x808080},       // no blank: one value for all three
        {"300 0 0", 0x00002C},   // each channel keeps its low byte
        {"  ", 0},               // blanks only: numbers of nothing
        {"", kDefault},
        {nullptr, kDefault},
        {"10   20\t 30", 0x1E140A},  // parts are trimmed
        {"-1 0 0", 0x0000FF},
        {"red", 0},
        {"99999999999999999999 1 2", platform::Rgb(0xFF, 1, 2)},  // wraps, never overflows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(ParseRgbText(c.text, kDefault), c.expected);
    }
}

}  // namespace
