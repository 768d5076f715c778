/*
 * Tables of entry sizes checked against the splitter's layout arithmetic, without any widget. Each
 * case gives minimum and ideal sizes with a total length, and the sizes that LayoutRowCol writes
 * back are compared.
 */
#include "controls/splitter_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Entry {
    int minimum;
    int ideal;
};

std::vector<int> Layout(const std::vector<Entry>& entries, int length, int gap = kSplitterGap) {
    std::vector<RowColInfo> infos;
    // The current size starts at -1, so an entry that the layout leaves untouched shows up in the
    // comparison.
    for (const Entry& e : entries) infos.push_back({e.minimum, e.ideal, -1});
    LayoutRowCol(infos, length, gap);
    std::vector<int> sizes;
    for (const RowColInfo& info : infos) sizes.push_back(info.current);
    return sizes;
}

TEST(LayoutRowColTest, SharesTheLengthByIdealSizesWithGapsBetween) {
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        int length;
        std::vector<int> sizes;
    };
    // The default gap is 5. In the first case the last entry gets 500 - 200 - 5 = 295. In the
    // fourth, 350 - 300 - 5 = 45 is below the minimum of 100, so that row is hidden and the one
    // above gets 300 + 45 + 2 = 347.
    const std::vector<Case> cases = {
        {"ideal first, the rest to the last", {{10, 200}, {10, 0}}, 500, {200, 295}},
        {"three rows", {{0, 100}, {0, 50}, {0, 999}}, 300, {100, 50, 140}},
        {"ideal below its minimum starts hidden", {{10, 5}, {10, 0}}, 500, {0, 495}},
        {"a row below its minimum gives its room and 2 pixels to the row above",
         {{10, 300}, {100, 0}}, 350, {347, 0}},
        {"no more than the gap free: the entry takes it, less gap - 2", {{10, 300}, {10, 0}}, 303, {300, 0}},
        {"exactly the gap free", {{10, 300}, {10, 0}}, 305, {302, 0}},
        {"a first entry longer than the length", {{10, 600}, {10, 0}}, 500, {497, 0}},
        {"the first entry is shown even below its minimum", {{400, 400}, {10, 0}}, 200, {197, 0}},
        {"a negative length lays out as nothing", {{10, 200}, {10, 0}}, -40, {0, 0}},
        {"one entry takes everything", {{50, 10}}, 80, {80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Layout(c.entries, c.length), c.sizes);
    }
}

TEST(LayoutRowColTest, SmallGapsFollowTheSameRule) {
    // With a gap of 1, an entry left with nothing free still gives back gap - 2 = -1.
    EXPECT_EQ(Layout({{0, 100}, {0, 0}}, 100, 1), (std::vector<int>{101, 0}));
}

}  // namespace
