#pragma once
// The application's services to the table pane's requests, written into one log with the
// requests the client sends, so a test sees their order; the main window's timers.
#include <string>
#include <vector>

#include "framework/main_window_timers.h"
#include "scripted_client.h"

namespace framework_test {

// An application that offers the game client it is given and records its services to
// the table pane's requests.
class ServicesApp : public CGameApp {
public:
    using CGameApp::CGameApp;
    CGameClient* GetGameClient() override { return client; }
    // The launch into a room with these flags, under the window title "升级".
    void LaunchInRoom(int roomFlags) {
        LaunchData launch = TestLaunch();
        launch.windowTitle = "升级";
        launch.roomFlags = roomFlags;
        SetLaunchData(launch);
    }

    void ShowStatusText(const std::string& text, int show) override {
        log.push_back(show ? "status " + text : "status hidden");
    }
    void PauseMs(uint32_t ms) override { log.push_back("pause " + std::to_string(ms)); }
    void ShowReliefConfigError(int ok, const std::string& text, int value, Body config) override {
        log.push_back("config " + std::to_string(ok) + " " + text + " " + std::to_string(value) + " " +
                      std::to_string(config.size()));
        configBlock.assign(config.begin(), config.end());
    }
    void ShowReliefResult(int ok, const std::string& text, int value, int kind, int amount) override {
        log.push_back("relief " + std::to_string(ok) + " " + text + " " + std::to_string(value) + " " +
                      std::to_string(kind) + " " + std::to_string(amount));
    }
    void ShowMessageBox(const std::string& text, const std::string& caption, unsigned type) override {
        log.push_back("box " + text + " | " + caption + " | " + std::to_string(type));
    }

    CGameClient* client = nullptr;
    std::vector<std::string> log;
    std::vector<uint8_t> configBlock;
};

// The main window's timers as the panes set and kill them.
class RecordingWindowTimers : public MainWindowTimers {
public:
    void SetMainWindowTimer(unsigned id, int periodMs) override {
        log.push_back("set " + std::to_string(id) + " " + std::to_string(periodMs));
    }
    void KillMainWindowTimer(unsigned id) override { log.push_back("kill " + std::to_string(id)); }
    std::vector<std::string> log;
};

// A scripted client that also writes each request id into the services' log.
class LoggingClient : public ScriptedClient {
public:
    LoggingClient(CGameApp& app, std::vector<std::string>& log) : ScriptedClient(app), log_(log) {}

    int SendRequest(std::string& errText, uint32_t id, Body body, int& code, std::vector<uint8_t>& reply,
                    int wantsReply) override {
        log_.push_back("request " + std::to_string(id));
        return ScriptedClient::SendRequest(errText, id, body, code, reply, wantsReply);
    }

private:
    std::vector<std::string>& log_;
};

}  // namespace framework_test
