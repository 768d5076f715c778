#pragma once
// The headless client's main frame: the steps of the framework's frame that the
// end-to-end tests go through. It takes the hall's table data, looker-on and player-left
// records, enters the game, hands the current connection's deliveries to the receiver,
// watches the hall every second, and runs the close sequence on WM_CLOSE. After every
// change it writes its seat and looker-on tables to the state file. With the side panes
// (pane_window.h) they take the notifications and the hall's looker-on, show the game
// once it is entered and add their state.
#include <QObject>

#include <cstdint>
#include <memory>
#include <string>

#include "framework/game_frame.h"
#include "framework/hall_records.h"
#include "platform/ui/message_window.h"
#include "platform/ui/timer_map.h"
#include "e2e_setup.h"
#include "pane_window.h"
#include "recording_panes.h"

namespace e2e {

class HeadlessApp;

class HeadlessFrame : public QObject, public platform::MessageWindow, public GameFrame {
public:
    HeadlessFrame(HeadlessApp& app, std::string statePath, std::unique_ptr<PaneWindow> panes = nullptr);

    ChatPaneHooks* GetChatView() override;
    PlayerPaneHooks* GetPlayerView() override;
    platform::WindowId GetWindowId() const override { return Id(); }
    platform::MessagePort& GetPort() override { return *Port(); }

    std::intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    // What the state file says now.
    std::string State() const;
    void WriteState();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void OnCopyData(uint32_t kind, const std::vector<uint8_t>& plain);
    void OnHallPlayerLeft(const HallPlayerLeft& record);
    void OnSessionEnter();
    void OnDeliver(uintptr_t head, intptr_t message);
    void OnConnectionLost();
    void OnClose();

    HeadlessApp& app_;
    const std::string statePath_;
    RecordingPlayerList players_;
    std::unique_ptr<PaneWindow> panes_;
    std::string written_;  // the state file as last written
    platform::TimerMap timers_{*this};
    std::string phase_ = "started";
    int64_t sequenced_ = 0;  // sequence notifications taken
    bool inOrder_ = true;
};

}  // namespace e2e
