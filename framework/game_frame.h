#pragma once
// What the application and the notification receiver need of the main frame: its three
// panes (each may be missing), its enabled flag (cleared when the server aborts the
// game), and the window id and port by which other threads and the hall reach it.
#include "framework/pane_hooks.h"
#include "platform/core/message_queue.h"
#include "platform/core/window_ids.h"

// Posted to the frame: close it (the close sequence runs).
inline constexpr uint32_t WM_CLOSE = 0x0010;

class GameFrame {
public:
    virtual ~GameFrame() = default;

    virtual TablePaneHooks* GetTableView() { return nullptr; }
    virtual ChatPaneHooks* GetChatView() { return nullptr; }
    virtual PlayerPaneHooks* GetPlayerView() { return nullptr; }
    // The chat pane asks for the room's system notice once the game is entered.
    virtual void StartNoticeDownload() {}

    virtual platform::WindowId GetWindowId() const = 0;
    virtual platform::MessagePort& GetPort() = 0;

    int IsEnabled() const { return enabled_; }
    void SetEnabled(int enabled) { enabled_ = enabled; }

private:
    int enabled_ = 1;
};
