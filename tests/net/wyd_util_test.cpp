/*
 * Exercises small helpers with fixed inputs: powers of two, bounded copying, hex text, field
 * splitting, path parts and random ids, plus the lock and counter guards. The buffer tests check
 * what a call leaves alone as well as what it writes, by filling or reusing the target beforehand.
 * Random output cannot be predicted, so those tests look at length, alphabet and difference
 * instead of values.
 */
#include "net/wyd_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "net/wyd_lock.h"
#include "net/wyd_path.h"
#include "net/wyd_random.h"
#include "support/temp_dir.h"

namespace {

TEST(PowerOfTwo, DoublesAndRefusesWhatDoesNotFit) {
    EXPECT_EQ(PowerOfTwo(0), 1u);
    // A negative exponent counts as 0 and gives 1. At the other end 31 still fits as the top bit
    // of the unsigned result, while 32 and above give 0.
    EXPECT_EQ(PowerOfTwo(-3), 1u);
    EXPECT_EQ(PowerOfTwo(10), 1024u);
    EXPECT_EQ(PowerOfTwo(31), 0x80000000u);
    EXPECT_EQ(PowerOfTwo(32), 0u);
    EXPECT_EQ(PowerOfTwo(1000), 0u);
}

TEST(CopyString, CopiesLikeStrncpyWithinTheTarget) {
    char t[8];
    // The 'z' filling makes untouched bytes visible, so a copy that pads too little or writes too
    // far shows up in the comparison.
    std::memset(t, 'z', sizeof t);
    CopyString(t, "abc", 5);
    EXPECT_EQ(std::string(t, 8), std::string("abc\0\0zzz", 8));  // padded to exactly n

    std::memset(t, 'z', sizeof t);
    CopyString(t, "abcdef", 3);
    EXPECT_EQ(std::string(t, 4), "abcz");  // no terminator for a longer source

    // With no count the array size is the limit: 7 characters and a terminator fill the 8 bytes.
    CopyString(t, "a much longer text");
    EXPECT_STREQ(t, "a much ");  // a whole-string copy is cut and terminated

    // A count of 100 is held to the 8 bytes, and characters take them all. With no terminator
    // left, the text has to be compared by length.
    CopyString(t, "abcdefghijkl", 100);
    EXPECT_EQ(std::string(t, 8), "abcdefgh");  // never past the target

    // A null source leaves the target as it was.
    CopyString(t, nullptr);
    EXPECT_EQ(std::string(t, 8), "abcdefgh");
}

TEST(AppendHex, LowerCaseTwoDigitsPerByte) {
    std::string text = "id:";
    const unsigned char bytes[] = {0x00, 0x0f, 0xa5, 0xff};
    AppendHex(bytes, 4, text);
    EXPECT_EQ(text, "id:000fa5ff");
    // Hex digits are added behind the existing text, and a zero or negative length adds nothing.
    AppendHex(bytes, 0, text);
    AppendHex(bytes, -1, text);
    EXPECT_EQ(text, "id:000fa5ff");
}

TEST(SplitFields, SplitsInPlaceAndLeavesTheRest) {
    char text[] = "a|b|c|d";
    char* fields[10];
    char* rest = nullptr;
    ASSERT_EQ(SplitFields(text, fields, 2, &rest), 2);
    EXPECT_STREQ(fields[0], "a");
    EXPECT_STREQ(fields[1], "b");
    EXPECT_STREQ(rest, "c|d");

    char again[] = "a|b|c|d";
    // Here rest still points at "c|d" from the call before, so finding it null shows that the call
    // clears it.
    ASSERT_EQ(SplitFields(again, fields, 10, &rest), 4);
    EXPECT_STREQ(fields[3], "d");
    EXPECT_EQ(rest, nullptr);

    char exact[] = "a|b";
    // Exactly as many fields as the limit leaves nothing over, and rest is null, not an empty
    // string.
    ASSERT_EQ(SplitFields(exact, fields, 2, &rest), 2);
    EXPECT_EQ(rest, nullptr);

    char empty[] = "";
    ASSERT_EQ(SplitFields(empty, fields, 10, &rest), 1);
    EXPECT_STREQ(fields[0], "");

    // Two separators make three fields, the last two empty. Empty text likewise counts as one
    // empty field; a null text gives 0.
    char trailing[] = "x||";
    ASSERT_EQ(SplitFields(trailing, fields, 10, &rest), 3);
    EXPECT_STREQ(fields[1], "");
    EXPECT_STREQ(fields[2], "");

    EXPECT_EQ(SplitFields(nullptr, fields, 10, &rest), 0);
}

TEST(PathParts, FolderNameAndExtension) {
    const struct {
        const char* path;
        unsigned flags;
        const char* expected;
    } cases[] = {
        {"/opt/vemk/vemk.bin", WYD_PATH_DRIVE | WYD_PATH_DIR, "/opt/vemk/"},
        {"/opt/vemk/vemk.bin", WYD_PATH_NAME | WYD_PATH_EXT, "vemk.bin"},
        {"/opt/vemk/vemk.bin", WYD_PATH_NAME, "vemk"},
        {"/opt/vemk/vemk.bin", WYD_PATH_DIR | WYD_PATH_EXT, "/opt/vemk/.bin"},
        {"/a.b/c", WYD_PATH_EXT, ""},  // a dot in a folder name is no extension
        {"arc.tar.gz", WYD_PATH_NAME, "arc.tar"},
        {"arc.tar.gz", WYD_PATH_DIR, ""},
        {"/", WYD_PATH_DIR | WYD_PATH_NAME, "/"},
    };
    // The chosen parts are joined in path order with nothing put between them, which is how folder
    // plus extension becomes "/opt/vemk/.bin".
    for (const auto& c : cases) EXPECT_EQ(GetPathParts(c.path, c.flags), c.expected) << c.path;
}

TEST(PathExists, TellsFilesFromFolders) {
    testing_support::TempDir dir;
    testing_support::WriteFile(dir.File("test.ini"), "");
    // The second argument picks the kind asked for, 0 for a file and 1 for a folder; an entry of
    // the other kind counts as absent.
    EXPECT_EQ(PathExists(dir.File("test.ini"), 0), 1);
    EXPECT_EQ(PathExists(dir.File("test.ini"), 1), 0);
    EXPECT_EQ(PathExists(dir.Folder(), 0), 0);
    EXPECT_EQ(PathExists(dir.Folder(), 1), 1);
    EXPECT_EQ(PathExists(dir.File("*.ini"), 0), 1);
    EXPECT_EQ(PathExists(dir.File("missing"), 0), 0);
    EXPECT_EQ(GetModuleDir().back(), '/');
}

TEST(RandomHexId, MakesThirtyDigitsOnlyIntoAnEmptyText) {
    // 30 digits and the terminator need 31 bytes. The array must start zeroed, because an id is
    // written only into an empty text.
    char id[31] = {};
    ASSERT_EQ(MakeRandomHexId(id), 1);
    EXPECT_EQ(std::strlen(id), 30u);
    EXPECT_EQ(std::string(id).find_first_not_of("0123456789abcdef"), std::string::npos);

    const std::string kept = id;
    EXPECT_EQ(MakeRandomHexId(id), 0);
    EXPECT_EQ(kept, id);

    char other[31] = {};
    MakeRandomHexId(other);
    EXPECT_NE(kept, other);

    // One byte short of digits plus terminator: the call returns 0 and leaves the text empty.
    char tooSmall[30] = {};
    EXPECT_EQ(MakeRandomHexId(tooSmall), 0);
    EXPECT_EQ(tooSmall[0], '\0');
}

TEST(FillRandomBytes, FillsOddLengths) {
    unsigned char bytes[37];
    std::memset(bytes, 0, sizeof bytes);
    ASSERT_EQ(FillRandomBytes(bytes, sizeof bytes), 1);
    int nonZero = 0;
    for (unsigned char b : bytes) nonZero += b != 0;
    // A random byte is zero once in 256, so about 0.14 zeros are expected among 37. The loose
    // bound avoids chance failures.
    EXPECT_GT(nonZero, 20);
}

TEST(Guards, LockReentersAndCounterCountsScopes) {
    CWydLock lock;
    std::atomic<int32_t> senders{0};
    {
        CWydAutoLock outer(lock);
        CWydAutoLock inner(lock);  // a critical section re-enters on its own thread
        CWydAutoCounter one(senders);
        CWydAutoCounter two(senders);
        // Both guards count while they live, and leaving the block destroys them, taking the
        // number from 2 back to 0.
        EXPECT_EQ(senders.load(), 2);
    }
    EXPECT_EQ(senders.load(), 0);
    EXPECT_TRUE(lock.Section().try_lock());
    // Undoes the successful try_lock, since a mutex must not be destroyed while held.
    lock.Section().unlock();
}

}  // namespace
