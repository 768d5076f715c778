#pragma once
// What the side panes run on in tests: an application with a scripted game client whose
// web pages are written down instead of opened, and a main frame that offers the panes
// the test made (so a chat line of the application reaches the chat pane), with the
// hall's folder in the test's folder.
#include <filesystem>
#include <string>
#include <vector>

#include "framework/game_app.h"
#include "framework/machine_identity.h"
#include "platform/core/ini_file.h"
#include "queue_frame.h"
#include "scripted_client.h"

namespace framework_test {

class PaneApp : public CGameApp {
public:
    explicit PaneApp(const std::string& folder) : CGameApp("vemk", 21286, 3, 1, TestEnvironment(folder)) {
        platform::IniFile(GetPlatformIniPath(folder)).WriteString("SYSTEM", "ExePath", folder + "hall/GameHall");
        std::filesystem::create_directories(GetFaceDir());
        std::filesystem::create_directories(GetHallDir() + "Share/advert");
        SetLaunchData(TestLaunch());
    }
    CGameClient* GetGameClient() override { return &client; }
    void OpenUrl(const std::string& url, int withSign) override {
        opened.push_back(url + (withSign ? " signed" : ""));
    }

    ScriptedClient client{*this};
    std::vector<std::string> opened;
};

class PaneFrame : public QueueFrame {
public:
    ChatPaneHooks* GetChatView() override { return chat; }
    PlayerPaneHooks* GetPlayerView() override { return players; }
    void StartNoticeDownload() override { ++noticeDownloads; }

    ChatPaneHooks* chat = nullptr;
    PlayerPaneHooks* players = nullptr;
    int noticeDownloads = 0;
};

// The requests of the id the client sent, in order.
inline std::vector<SentRequest> SentOf(const ScriptedClient& client, uint32_t id) {
    std::vector<SentRequest> found;
    for (const SentRequest& request : client.sent)
        if (request.id == id) found.push_back(request);
    return found;
}

}  // namespace framework_test
