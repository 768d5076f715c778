#pragma once
// Starting other programs. The arguments go to the program as they are, never
// through a shell.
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
    // its own; its output goes to outputFile when one is named. False when it could
    // not be started.
    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& outputFile = {});
    bool Running();
    // Ends the program and everything it started, politely first.
    void Stop();
    pid_t Pid() const { return pid_; }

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
