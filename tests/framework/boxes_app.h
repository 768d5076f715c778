#pragma once
// An application that writes its countdown boxes down instead of showing them (a modal
// one answers `answer`) and offers the game client it is given.
#include <vector>

#include "framework/game_app.h"

namespace framework_test {

struct BoxesApp : CGameApp {
    using CGameApp::CGameApp;
    CGameClient* GetGameClient() override { return client; }
    int TimedMessageBox(TimedBox& box) override {
        modal.push_back(box);
        return answer;
    }
    void ShowTimedMessage(const TimedBox& box) override { modeless.push_back(box); }

    std::vector<TimedBox> modal, modeless;
    CGameClient* client = nullptr;
    int answer = platform::IDOK;
};

}  // namespace framework_test
