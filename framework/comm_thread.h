#pragma once
// The comm thread: a thread with a message queue that relays every delivery of the
// game-server connection to the main frame once the frame has registered, hands status
// texts to the comm dialog (a window of the UI thread), and takes the hall's sign
// answers, because the UI thread waits for those. Its queue is what the connection and
// the application post to; the hall reaches it by its window id (DialogWindow), as it
// reached the comm dialog.
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "framework/hall_records.h"
#include "framework/sign_requests.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_ids.h"

// Thread messages.
enum : uint32_t {
    WM_COMM_SETWINDOW = 0x854D,  // wParam: the main frame's window id
    WM_COMM_QUIT = 0x854E,
    WM_COMM_STATUSTEXT = 0x8550,  // wParam: std::string* (heap) or 0 to hide; lParam: seconds, 0 = stays
};

inline constexpr uint32_t kCommThreadStopMs = 1000;

// Frees the blocks of the comm thread's messages (status texts, deliveries, copy-data).
void DiscardCommMessage(const platform::Message& message);

class CGameCommThread {
public:
    // dialog: where status texts go (the comm dialog's port); null shows them nowhere.
    CGameCommThread(std::shared_ptr<SignRequests> signs, const HallKey& hallKey,
                    std::shared_ptr<platform::MessagePort> dialog);
    ~CGameCommThread();
    CGameCommThread(const CGameCommThread&) = delete;
    CGameCommThread& operator=(const CGameCommThread&) = delete;

    bool Start();
    // Posts WM_COMM_QUIT and waits up to waitMs for the thread to end. A thread still
    // running then is left to end by itself, with everything it uses kept alive; false.
    bool Stop(uint32_t waitMs = kCommThreadStopMs);

    platform::MessagePort& Port();
    platform::WindowId DialogWindow() const { return dialogWindow_; }

private:
    struct State;
    std::shared_ptr<State> state_;
    platform::WindowId dialogWindow_ = platform::kNoWindow;
    std::thread thread_;
};
