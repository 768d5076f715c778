#pragma once
// A main frame for tests: its port is a queue registered under a window id (what the
// comm thread and the hall reach it by); the panes are the deriving test's.
#include <memory>

#include "framework/comm_thread.h"
#include "framework/game_frame.h"

namespace framework_test {

class QueueFrame : public GameFrame {
public:
    QueueFrame() : id_(platform::RegisterWindowPort(queue_)) { queue_->SetDiscard(DiscardCommMessage); }
    ~QueueFrame() override { platform::UnregisterWindowPort(id_); }
    platform::WindowId GetWindowId() const override { return id_; }
    platform::MessagePort& GetPort() override { return *queue_; }
    platform::MessageQueue& Queue() { return *queue_; }

private:
    std::shared_ptr<platform::MessageQueue> queue_ = std::make_shared<platform::MessageQueue>();
    platform::WindowId id_;
};

}  // namespace framework_test
