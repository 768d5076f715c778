/*
 * Checks the text log by the bytes it leaves on disk. LogWrite formats like printf, puts a date
 * and time stamp in front and appends the line to a file named after the LogInit name and the
 * current day. The tests supply the clock, so setting fakeNow moves the log through time. Name,
 * flags, folder and clock are global, so the fixture sets them before a test and restores them
 * afterwards.
 */
#include "net/wyd_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace {

using testing_support::ReadFile;

// The tests write this and FakeClock reads it without a lock, so it is changed only while no
// writer thread runs.
platform::LocalTime fakeNow;
platform::LocalTime FakeClock() { return fakeNow; }

platform::LocalTime At(int y, int mo, int d, int h, int mi, int s) {
    platform::LocalTime t;
    t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s;
    return t;
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogSetClock(FakeClock);
        LogSetFolder(dir.Folder());
        LogInit("Game", 0xA001D);  // what the application sets
        fakeNow = At(2026, 12, 17, 14, 3, 9);
    }
    // This runs before dir is destroyed, so the log no longer points at the temporary folder when
    // that goes away.
    void TearDown() override {
        LogInit(kWydLogDefaultName, kWydLogDefaultFlags);
        LogSetClock(nullptr);
        LogSetFolder("");
    }
    std::string LogFile(const char* date) const { return dir.File(std::string("Game") + date + ".log"); }

    testing_support::TempDir dir;
};

TEST_F(LogTest, WritesOneStampedLinePerCall) {
    LogWrite("packet length error! len = %ld", 5000L);
    EXPECT_EQ(ReadFile(LogFile("20261217")),
              "2026/12/17  14:03:09  packet length error! len = 5000\r\n");
    fakeNow = At(2026, 12, 17, 14, 3, 10);
    LogWrite("second");
    EXPECT_EQ(ReadFile(LogFile("20261217")),
              "2026/12/17  14:03:09  packet length error! len = 5000\r\n"
              "2026/12/17  14:03:10  second\r\n");
}

TEST_F(LogTest, MidnightStartsTheNextDaysFile) {
    fakeNow = At(2026, 12, 31, 23, 59, 59);
    LogWrite("before");
    // The file is chosen from the clock at each write, so one second later the text goes to
    // Game20270101.log without any new LogInit.
    fakeNow = At(2027, 1, 1, 0, 0, 0);
    LogWrite("after");
    EXPECT_EQ(ReadFile(LogFile("20261231")), "2026/12/31  23:59:59  before\r\n");
    EXPECT_EQ(ReadFile(LogFile("20270101")), "2027/01/01  00:00:00  after\r\n");
}

TEST_F(LogTest, LongTextIsCutAt3999Characters) {
    const std::string text(5000, 'x');
    LogWrite("%s", text.c_str());
    const std::string line = ReadFile(LogFile("20261217"));
    const std::string stamp = "2026/12/17  14:03:09  ";
    EXPECT_EQ(line, stamp + std::string(3999, 'x') + "\r\n");
}

TEST_F(LogTest, ChineseTextIsGbkOnDiskAndNeverCutInsideACharacter) {
    // Each character has three bytes in UTF-8 and two in GBK, so the 12 bytes passed in become 8
    // in the file.
    LogWrite("%s", "连接断开");
    EXPECT_EQ(ReadFile(LogFile("20261217")), "2026/12/17  14:03:09  \xC1\xAC\xBD\xD3\xB6\xCF\xBF\xAA\r\n");

    std::filesystem::remove(LogFile("20261217"));
    // 3998 ASCII bytes and then a three-byte character: the character goes whole.
    const std::string text = std::string(3998, 'y') + "连";
    LogWrite("%s", text.c_str());
    EXPECT_EQ(ReadFile(LogFile("20261217")), "2026/12/17  14:03:09  " + std::string(3998, 'y') + "\r\n");
}

TEST_F(LogTest, FlagsDecideWhetherAndHowLinesAreWritten) {
    // With a null name the lines still go to the Game file.
    LogInit(nullptr, WYD_LOG_FILE);  // no CR LF: lines run together
    LogWrite("a");
    LogWrite("b");
    EXPECT_EQ(ReadFile(LogFile("20261217")), "2026/12/17  14:03:09  a2026/12/17  14:03:09  b");

    LogInit("Quiet", WYD_LOG_CRLF);  // no file flag: nothing anywhere
    LogWrite("dropped");
    EXPECT_TRUE(std::filesystem::is_empty(dir.Folder()) ||
                !std::filesystem::exists(dir.File("Quiet20261217.log")));
}

TEST_F(LogTest, WorksBeforeInitAndAfterCloseAndSurvivesAMissingFolder) {
    // Closing does not end logging: the next write still lands in the Game file with its stamp and
    // CR LF.
    LogClose();
    LogWrite("after close");
    EXPECT_EQ(ReadFile(LogFile("20261217")), "2026/12/17  14:03:09  after close\r\n");
    // The folder does not exist, and the test passes as long as LogWrite simply returns.
    LogSetFolder(dir.File("no/such/") + "/");
    LogWrite("lost without a report");
}

TEST_F(LogTest, ConcurrentWritersNeverInterleaveLines) {
    constexpr int kThreads = 4, kLines = 200;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t] {
            // The thread number is captured by value, because the loop variable moves on while the
            // threads start. Three digits hold every line number from 0 to 199, so all lines have
            // the same length and a mixed one shows in the size check below.
            for (int i = 0; i < kLines; ++i) LogWrite("thread %d line %03d %s", t, i, "padding padding");
        });
    for (auto& w : writers) w.join();
    const std::string all = ReadFile(LogFile("20261217"));
    size_t lines = 0, pos = 0;
    while ((pos = all.find("\r\n", pos)) != std::string::npos) ++lines, pos += 2;
    // 4 * 200 = 800 line ends: no write may be lost, even when the threads meet at the file.
    EXPECT_EQ(lines, static_cast<size_t>(kThreads * kLines));
    for (size_t start = 0; start < all.size();) {
        const size_t end = all.find("\r\n", start);
        const std::string line = all.substr(start, end - start);
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(line.rfind("2026/12/17  14:03:09  thread ", 0), 0u) << line;
        EXPECT_EQ(line.size(), std::string("2026/12/17  14:03:09  thread 0 line 000 padding padding").size());
        start = end + 2;
    }
}

}  // namespace
