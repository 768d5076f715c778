/*
 * Runs other programs in two ways. A ChildProcess owns one child at a time: Start stores its pid
 * in pid_, and Running, WaitForExit or Stop sets it back to -1 once the child is found to have
 * ended, so calls after that do nothing. StartDetached forks twice instead, hands the program over
 * to init and keeps no pid. Neither way involves a shell, so both build null-terminated pointer
 * arrays over strings they own.
 */
#include "platform/core/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

extern char** environ;

namespace platform {

// Destroying the object ends the child too, which can block for about a second when it ignores
// SIGTERM.
ChildProcess::~ChildProcess() { Stop(); }

namespace {

// This program's environment with the entries added or replaced.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& entries) {
    std::vector<std::string> merged;
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        // Names are compared up to the first '=', so an added "LANG=C" drops an inherited
        // "LANG=de_DE". Two added entries with the same name are both kept.
        for (const std::string& added : entries) replaced = replaced || nameOf(added) == nameOf(entry);
        if (!replaced) merged.push_back(entry);
    }
    merged.insert(merged.end(), entries.begin(), entries.end());
    return merged;
}

}  // namespace

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& outputFile, const std::vector<std::string>& environment) {
    // One object tracks one child, so an earlier one is ended before its pid is overwritten.
    Stop();
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The pointers refer to the strings inside argv, which must therefore stay unchanged until the
    // spawn call has returned.
    std::vector<char*> pointers;
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!outputFile.empty()) {
        // The child performs these actions in the order they are added: standard output is opened
        // first, then duplicated as standard error, so both append to the same file.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child the leader of a new group whose id equals its pid. Stop depends on
    // this when it signals -pid_.
    posix_spawnattr_setpgroup(&attributes, 0);

    std::vector<std::string> variables = MergedEnvironment(environment);
    std::vector<char*> variablePointers;
    for (std::string& v : variables) variablePointers.push_back(v.data());
    variablePointers.push_back(nullptr);
    pid_t pid = -1;
    const int rc =
        posix_spawnp(&pid, program.c_str(), &actions, &attributes, pointers.data(), variablePointers.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The spawn call returns its error number directly. On failure pid_ still says that there is
    // no child, because Stop ran above.
    if (rc != 0) return false;
    pid_ = pid;
    return true;
}

bool ChildProcess::Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    // Zero means that the child still runs. When it has ended, this call reaps it, so a later
    // WaitForExit can no longer obtain the exit code.
    if (::waitpid(pid_, &status, WNOHANG) == 0) return true;
    pid_ = -1;
    return false;
}

std::optional<int> ChildProcess::WaitForExit(int timeoutMs) {
    if (pid_ <= 0) return std::nullopt;
    // The time is counted in sleeps of 5 ms, so the real wait can be somewhat longer. A time-out
    // of 0 checks once; 12 checks at 0, 5, 10 and 15.
    for (int waited = 0;; waited += 5) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            // Ended by a signal: the answer equals that of a time-out, but Pid() is now -1, while
            // after a time-out it still names the child.
            return std::nullopt;
        }
        if (waited >= timeoutMs) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void ChildProcess::Stop() {
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGTERM);
    // Checks up to 50 times, 20 ms apart. If the last check, about 980 ms after SIGTERM, still
    // finds the child running, SIGKILL follows and the wait for it has no limit.
    for (int i = 0; i < 50; ++i) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != 0) break;
        if (i == 49) {
            ::kill(-pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(-pid_, SIGKILL);  // whatever the program left behind in its group
    pid_ = -1;
}

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
    // All allocation happens before the fork, because the child may not allocate.
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    // The grandchild tells a failed exec through the pipe; a successful one closes it.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        // Only async-signal-safe calls from here: the parent may have other threads.
        ::setsid();
        // The process in the middle exits at once, so the parent can reap it without waiting for
        // the program itself.
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execvp(pointers[0], pointers.data());
            const int error = errno;
            [[maybe_unused]] ssize_t n = ::write(report[1], &error, sizeof error);
            ::_exit(127);
        }
        ::_exit(grandchild > 0 ? 0 : 1);  // the grandchild now belongs to init
    }
    ::close(report[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    int error = 0;
    ssize_t got;
    do {
        // This blocks until no write end is open, which is why the parent closed its own copy
        // first. Zero bytes mean that the exec succeeded; otherwise the errno value arrives.
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

bool ProgramExists(const std::string& program) {
    auto executable = [](const std::string& path) { return ::access(path.c_str(), X_OK) == 0; };
    if (program.find('/') != std::string::npos) return executable(program);
    const char* path = std::getenv("PATH");
    // Without a PATH two standard folders are searched, and empty entries are skipped.
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && executable(folder + "/" + program)) return true;
    return false;
}

}  // namespace platform
