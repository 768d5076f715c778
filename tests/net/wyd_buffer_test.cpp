/*
 * Pins how WydBuffer manages its storage and its bytes: capacity moves in steps of 1024 and stays
 * when the contents are cleared, Append adds at the back, Prepend at the front, and Read and
 * Discard take from the front. Each test builds its own buffer, so no state passes between them.
 */
#include "net/wyd_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

std::string Contents(const WydBuffer& b) {
    return b.GetSize() ? std::string(reinterpret_cast<const char*>(b.GetData()), b.GetSize()) : std::string();
}

TEST(WydBuffer, StartsEmptyAndClearMakesTheFirstBlock) {
    WydBuffer b;
    EXPECT_EQ(b.GetSize(), 0u);
    EXPECT_EQ(b.GetCapacity(), 0u);
    EXPECT_EQ(b.GetData(), nullptr);
    b.Clear();
    EXPECT_EQ(b.GetCapacity(), 1024u);
}

TEST(WydBuffer, GrowsInWholeStepsAndNeverShrinks) {
    WydBuffer b;
    std::vector<char> bytes(1025, 'x');
    EXPECT_EQ(b.Append(bytes.data(), bytes.size()), 1025u);
    EXPECT_EQ(b.GetCapacity(), 2048u);
    b.Clear();
    EXPECT_EQ(b.GetSize(), 0u);
    EXPECT_EQ(b.GetCapacity(), 2048u);
    // Reserve returns the new capacity when it grows and 0 when nothing has to change: 100 fits in
    // 2048, while 3000 is rounded up to 3 * 1024.
    EXPECT_EQ(b.Reserve(100), 0u);
    EXPECT_EQ(b.Reserve(3000), 3072u);
    EXPECT_EQ(b.ReserveForSize(3072), 0u);
    EXPECT_EQ(b.ReserveForSize(3073), 4096u);
}

TEST(WydBuffer, AppendPrependReadDiscardKeepTheOrder) {
    WydBuffer b;
    b.Append("world", 5);
    b.Prepend("hello ", 6);
    EXPECT_EQ(Contents(b), "hello world");
    char head[6] = {};
    EXPECT_EQ(b.Read(head, 6), 6u);
    EXPECT_EQ(std::string(head, 6), "hello ");
    EXPECT_EQ(b.Discard(2), 2u);
    EXPECT_EQ(Contents(b), "rld");
}

TEST(WydBuffer, ReadTakesWhatIsThereButRefusesMoreThanTheCapacity) {
    WydBuffer b;
    b.Append("abcd", 4);
    char out[2000];
    // 2000 exceeds the capacity of 1024, so nothing is taken; 10 exceeds only the four stored
    // bytes and is cut to 4.
    EXPECT_EQ(b.Read(out, 2000), 0u);
    EXPECT_EQ(b.GetSize(), 4u);
    EXPECT_EQ(b.Read(out, 10), 4u);
    EXPECT_EQ(std::string(out, 4), "abcd");
    EXPECT_EQ(b.GetSize(), 0u);
}

TEST(WydBuffer, SizesThatWouldOverflowAreRefused) {
    WydBuffer b;
    b.Append("ab", 2);
    // Adding this to the 2 bytes already held wraps to 0 in size_t, so a check made on the wrapped
    // sum would accept it.
    const size_t huge = std::numeric_limits<size_t>::max() - 1;
    EXPECT_EQ(b.Reserve(std::numeric_limits<size_t>::max()), 0u);
    EXPECT_EQ(b.Append("x", huge), 0u);
    EXPECT_EQ(b.Prepend("x", huge), 0u);
    EXPECT_EQ(Contents(b), "ab");
    EXPECT_EQ(b.GetCapacity(), 1024u);
}

}  // namespace
