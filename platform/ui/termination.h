#pragma once
// SIGTERM as a request on the UI thread: the signal handler only writes a byte into a
// pipe that the event loop watches, which then calls the function (a program closes
// its main window, as a click on the close box would). One object at a time.
#include <QObject>

#include <functional>

class QSocketNotifier;

namespace platform {

class TerminationRequests : public QObject {
public:
    explicit TerminationRequests(std::function<void()> onTerminate);
    ~TerminationRequests() override;
    TerminationRequests(const TerminationRequests&) = delete;
    TerminationRequests& operator=(const TerminationRequests&) = delete;

    // False when the pipe could not be made: SIGTERM then ends the program at once.
    bool IsWatching() const { return notifier_ != nullptr; }

private:
    std::function<void()> onTerminate_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace platform
