#pragma once
// The headless client's panes: they keep nothing but what the end-to-end tests look at.
// The player list clears the record of a looker-on who left, as the real one does.
#include <functional>
#include <utility>

#include "framework/pane_hooks.h"

namespace e2e {

class RecordingPlayerList : public PlayerPaneHooks {
public:
    explicit RecordingPlayerList(std::function<void()> changed) : changed_(std::move(changed)) {}
    void OnLookerLeft(SeatRecord& looker) override {
        looker = SeatRecord{};
        changed_();
    }
    void OnLookerOnEnter(const SeatRecord&) override { changed_(); }
    void AddOrUpdateUser(const SeatRecord&) override { changed_(); }
    void OnPlayerLeftTable(const SeatRecord&) override { changed_(); }

private:
    std::function<void()> changed_;
};

}  // namespace e2e
