/*
 * Holds one epoll descriptor: Add registers a descriptor, Watch changes its event mask and Wait
 * copies out the ready ones. Watching is level-triggered, so a descriptor left unread is reported
 * again.
 */
#include "platform/core/wait_set.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

constexpr size_t kMostAtOnce = 8;

}  // namespace

WaitSet::WaitSet() : epoll_(epoll_create1(EPOLL_CLOEXEC)) {}

WaitSet::~WaitSet() {
    if (epoll_ >= 0) ::close(epoll_);
}

bool WaitSet::Add(int fd) {
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.fd = fd;
    return epoll_ >= 0 && epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event) == 0;
}

bool WaitSet::Watch(int fd, bool watching) {
    epoll_event event{};
    // An empty mask keeps the registration, but epoll still reports errors and full hang-ups.
    event.events = watching ? EPOLLIN | EPOLLRDHUP : 0;
    event.data.fd = fd;
    return epoll_ >= 0 && epoll_ctl(epoll_, EPOLL_CTL_MOD, fd, &event) == 0;
}

int WaitSet::Wait(int* ready, size_t capacity, int timeoutMs) {
    epoll_event events[kMostAtOnce];
    // At most 8 descriptors come back at once; further ones stay ready for the next call.
    const int most = static_cast<int>(capacity < kMostAtOnce ? capacity : kMostAtOnce);
    int count;
    do count = epoll_wait(epoll_, events, most, timeoutMs);
    while (count < 0 && errno == EINTR);
    for (int i = 0; i < count; ++i) ready[i] = events[i].data.fd;
    return count;
}

}  // namespace platform
