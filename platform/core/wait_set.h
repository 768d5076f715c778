#pragma once
// Descriptors one thread waits on, readable, whose watching another thread may switch off
// and on without waking the waiting thread (an epoll set).
#include <cstddef>

namespace platform {

class WaitSet {
public:
    WaitSet();
    ~WaitSet();
    WaitSet(const WaitSet&) = delete;
    WaitSet& operator=(const WaitSet&) = delete;

    // Watches the descriptor for readability (and its end or error); false when the
    // system refuses it.
    bool Add(int fd);
    // Any thread: stops or resumes watching a descriptor added before.
    bool Watch(int fd, bool watching);
    // Waits up to timeoutMs (-1 for ever) and writes the ready descriptors; answers
    // their number, 0 when the time passed, -1 on an error.
    int Wait(int* ready, size_t capacity, int timeoutMs);

private:
    int epoll_ = -1;
};

}  // namespace platform
