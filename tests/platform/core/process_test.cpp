// Starting programs: a child the caller ends, with its own environment entries, and a
// detached start that nothing waits for.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/files.h"
#include "platform/core/process.h"
#include "support/temp_dir.h"

namespace {

bool WaitForFile(const std::string& path) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (platform::FindFirstEntry(path) != platform::EntryKind::File && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // another process writes it
    return platform::FindFirstEntry(path) == platform::EntryKind::File;
}

TEST(ProcessTest, AChildGetsTheEnvironmentEntriesAndItsExitCodeIsSeen) {
    testing_support::TempDir dir;
    platform::ChildProcess child;
    ASSERT_TRUE(child.Start("/usr/bin/env", {}, dir.File("out.txt"), {"WYD_PROCESS_TEST=seen", "HOME=/elsewhere"}));
    EXPECT_EQ(child.WaitForExit(5000), 0);
    const std::string out = "\n" + testing_support::ReadFile(dir.File("out.txt"));  // every entry after a line break
    EXPECT_NE(out.find("\nWYD_PROCESS_TEST=seen\n"), std::string::npos);
    EXPECT_NE(out.find("\nHOME=/elsewhere\n"), std::string::npos);
    EXPECT_EQ(out.find("\nHOME="), out.rfind("\nHOME="));  // replaced, not there twice
    EXPECT_FALSE(child.WaitForExit(0));  // nothing left to wait for
}

TEST(ProcessTest, ADetachedStartRunsOnWithoutItsStarter) {
    testing_support::TempDir dir;
    ASSERT_TRUE(platform::StartDetached("/usr/bin/touch", {dir.File("made")}));
    EXPECT_TRUE(WaitForFile(dir.File("made")));
    EXPECT_FALSE(platform::StartDetached(dir.File("no-such-program"), {}));
}

}  // namespace
