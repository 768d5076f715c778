#pragma once
// Starting other programs. The arguments go to the program as they are, never
// through a shell.
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts the program (looked up on PATH when it has no '/') in a process group of
    // its own; its output goes to outputFile when one is named, and the "NAME=value"
    // entries of environment are added to (or replace) this program's own. False when it
    // could not be started.
    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& outputFile = {}, const std::vector<std::string>& environment = {});
    bool Running();
    // Ends the program and everything it started, politely first.
    void Stop();
    pid_t Pid() const { return pid_; }
    // Waits up to the time-out for the program to end by itself: its exit code, or
    // nothing when it still runs (or ended by a signal).
    std::optional<int> WaitForExit(int timeoutMs);

private:
    pid_t pid_ = -1;
};

// Starts the program in a session of its own and leaves it running: nothing waits for
// it, ends it or reaps it later (it outlives this process). True when the program was
// started; false when it could not be run.
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments);

// True when the program can be found (on PATH when it has no '/').
bool ProgramExists(const std::string& program);

}  // namespace platform
