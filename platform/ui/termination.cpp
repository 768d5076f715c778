/*
 * Hands SIGTERM from the signal handler to the event loop through a pipe, so that the callback
 * runs as ordinary code.
 */
#include "platform/ui/termination.h"

#include <QSocketNotifier>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

// At file scope because a signal handler receives no object pointer.
int terminationPipe[2] = {-1, -1};

void OnTerminate(int) {
    const char byte = 1;
    // write may be called in a signal handler. If the pipe is full the byte is lost, but those
    // already waiting wake the loop.
    [[maybe_unused]] const ssize_t written = ::write(terminationPipe[1], &byte, 1);
}

}  // namespace

TerminationRequests::TerminationRequests(std::function<void()> onTerminate) : onTerminate_(std::move(onTerminate)) {
    // Non-blocking, so the read loop below stops once the pipe is empty. Several signals may thus
    // end in one callback.
    if (::pipe2(terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte;
        while (::read(terminationPipe[0], &byte, 1) > 0) {
        }
        onTerminate_();
    });
    std::signal(SIGTERM, OnTerminate);
}

TerminationRequests::~TerminationRequests() {
    if (!notifier_) return;
    // The default action comes back before the pipe closes, so the handler cannot write to a
    // closed descriptor.
    std::signal(SIGTERM, SIG_DFL);
    delete notifier_;
    ::close(terminationPipe[0]);
    ::close(terminationPipe[1]);
    terminationPipe[0] = terminationPipe[1] = -1;
}

}  // namespace platform
