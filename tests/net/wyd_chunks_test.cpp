/*
 * Checks the chunk list format, in which each chunk is a four-byte little-endian length followed
 * by that many bytes. SplitChunks empties its input into such a list and JoinChunks strips the
 * lengths again; both return the number of chunks, and 0 when there is none or the input is
 * refused. The fixture sends the log to a temporary folder under a fixed clock, so a test can
 * compare the complete log text.
 */
#include "net/wyd_chunks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "codec_test_support.h"
#include "net/wyd_le.h"
#include "net/wyd_log.h"
#include "support/temp_dir.h"

namespace {

using codec_test::Assign;
using codec_test::Bytes;
using codec_test::Pseudorandom;

platform::LocalTime FixedClock() {
    platform::LocalTime t;
    t.year = 2026, t.month = 12, t.day = 17, t.hour = 14, t.minute = 3, t.second = 9;
    return t;
}

// The chunk list with the lengths given, each chunk filled with its index.
std::vector<uint8_t> ChunkList(std::initializer_list<int32_t> lengths) {
    std::vector<uint8_t> list;
    uint8_t fill = 1;
    for (int32_t n : lengths) {
        uint8_t length[4];
        StoreLe32(length, static_cast<uint32_t>(n));
        list.insert(list.end(), length, length + 4);
        // A zero or negative length gets no bytes, which lets a test write a length such as -1
        // that no data could match.
        if (n > 0) list.insert(list.end(), static_cast<size_t>(n), fill);
        // The value moves on even after a chunk without bytes, so the list {0, 2} carries two
        // bytes of value 2.
        ++fill;
    }
    return list;
}

// The extra bytes behind the list get a bad last length read at all: with only its own four bytes
// left, JoinChunks would take it for a short tail.
std::vector<uint8_t> WithTail(std::vector<uint8_t> list, size_t n) {
    list.insert(list.end(), n, 0x33);
    return list;
}

// Chunk errors go to the log: it is pointed at a temporary folder here.
class ChunksTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogSetClock(FixedClock);
        LogSetFolder(dir.Folder());
        LogInit("Game", 0xA001D);
    }
    // The log settings are global, so they are put back for the tests that run afterwards.
    void TearDown() override {
        LogInit(kWydLogDefaultName, kWydLogDefaultFlags);
        LogSetClock(nullptr);
        LogSetFolder("");
    }
    // A file that does not exist reads as an empty string, which is how a test expects that
    // nothing was logged. The file name joins the LogInit name and the date of FixedClock.
    std::string Log() const {
        const std::string path = dir.File("Game20261217.log");
        return std::filesystem::exists(path) ? testing_support::ReadFile(path) : std::string();
    }
    testing_support::TempDir dir;
};

TEST_F(ChunksTest, SplitCutsFullChunksAndOneOfTheRest) {
    struct Case {
        // 9999 is 4000 + 4000 + 1999. An exact multiple such as 8000 gets no empty chunk at its
        // end.
        size_t size;
        std::vector<uint32_t> chunks;
    } cases[] = {{1, {1}}, {4000, {4000}}, {4001, {4000, 1}}, {8000, {4000, 4000}}, {9999, {4000, 4000, 1999}}};
    for (const Case& c : cases) {
        const auto data = Pseudorandom(c.size);
        WydBuffer input, output;
        Assign(input, data);
        ASSERT_EQ(SplitChunks(input, output, 4000), static_cast<int>(c.chunks.size())) << c.size;
        EXPECT_EQ(input.GetSize(), 0u);
        const auto list = Bytes(output);
        std::vector<uint8_t> joined;
        size_t at = 0;
        for (uint32_t n : c.chunks) {
            ASSERT_LE(at + 4, list.size());
            EXPECT_EQ(LoadLe32(&list[at]), n);
            joined.insert(joined.end(), list.begin() + static_cast<long>(at) + 4,
                          list.begin() + static_cast<long>(at + 4 + n));
            at += 4 + n;
        }
        // The walk has to end on the last byte, so nothing may follow the last chunk.
        EXPECT_EQ(at, list.size());
        EXPECT_EQ(joined, data);

        WydBuffer back;
        EXPECT_EQ(JoinChunks(output, back, 4000), static_cast<int>(c.chunks.size()));
        EXPECT_EQ(Bytes(back), data);
    }
}

TEST_F(ChunksTest, SplitOfNothingOrWithABadMaximumGivesNoChunk) {
    WydBuffer input, output;
    EXPECT_EQ(SplitChunks(input, output, 4000), 0);
    Assign(input, Pseudorandom(10));
    EXPECT_EQ(SplitChunks(input, output, 0), 0);
    EXPECT_EQ(SplitChunks(input, output, 4001), 0);
    // The refused calls left the ten bytes in place, so the next call can still cut them into 3 +
    // 3 + 3 + 1.
    EXPECT_EQ(input.GetSize(), 10u);
    EXPECT_EQ(SplitChunks(input, output, 3), 4);
}

TEST_F(ChunksTest, JoinIgnoresATailTooShortForAChunk) {
    for (size_t tail = 1; tail <= 4; ++tail) {
        auto list = ChunkList({3, 2});
        list.insert(list.end(), tail, 0x7F);
        WydBuffer out;
        // Four bytes of 0x7F would make a length far above 4000, so a count of 2 and sound output
        // show that they were never read as one.
        EXPECT_EQ(JoinChunks(list.data(), list.size(), out, 4000), 2) << tail;
        EXPECT_EQ(Bytes(out), (std::vector<uint8_t>{1, 1, 1, 2, 2}));
    }
    // A chunk of no bytes still counts, once five bytes are left to read it.
    const auto empty = ChunkList({0, 2});
    WydBuffer out;
    EXPECT_EQ(JoinChunks(empty.data(), empty.size(), out, 4000), 2);
    EXPECT_EQ(Bytes(out), (std::vector<uint8_t>{2, 2}));
    EXPECT_EQ(JoinChunks(empty.data(), 4, out, 4000), 0);
    EXPECT_EQ(Log(), "");
}

TEST_F(ChunksTest, JoinWithoutAnyChunkFails) {
    WydBuffer out;
    const uint8_t four[4] = {1, 0, 0, 0};
    EXPECT_EQ(JoinChunks(four, 4, out, 4000), 0);
    EXPECT_EQ(JoinChunks(nullptr, 0, out, 4000), 0);
    WydBuffer none;
    EXPECT_EQ(JoinChunks(none, out, 4000), 0);
}

TEST_F(ChunksTest, BadChunkLengthsFailAndAreLogged) {
    // Lengths above the maximum of 4000 are logged as a length error, negative ones as a decompose
    // error.
    struct Case {
        std::vector<uint8_t> list;
        const char* line;
    } cases[] = {
        {ChunkList({10, 5000}), "packet length error! len = 5000"},
        {ChunkList({4001}), "packet length error! len = 4001"},
        {WithTail(ChunkList({-1}), 1), "packet decompose error! len = -1"},
        {WithTail(ChunkList({2, INT32_MIN}), 10), "packet decompose error! len = -2147483648"},
    };
    for (const Case& c : cases) {
        // Each case starts without a log file, so the comparison sees only the line of that case.
        std::filesystem::remove(dir.File("Game20261217.log"));
        WydBuffer out;
        EXPECT_EQ(JoinChunks(c.list.data(), c.list.size(), out, 4000), 0) << c.line;
        // In {10, 5000} the first chunk is sound, yet nothing comes out: a bad chunk also discards
        // what was joined before it.
        EXPECT_EQ(out.GetSize(), 0u);
        EXPECT_EQ(Log(), std::string("2026/12/17  14:03:09  ") + c.line + "\r\n");
    }
}

TEST_F(ChunksTest, ChunkRunningPastTheDataFails) {
    auto list = ChunkList({100});
    // The length says 100 but 99 bytes follow. Being under 4000 it passes the maximum, and the
    // check against the remaining bytes refuses it.
    list.resize(list.size() - 1);
    WydBuffer out;
    EXPECT_EQ(JoinChunks(list.data(), list.size(), out, 4000), 0);
    EXPECT_EQ(out.GetSize(), 0u);
    EXPECT_EQ(Log(), "2026/12/17  14:03:09  packet decompose error! len = 100\r\n");
}

}  // namespace
