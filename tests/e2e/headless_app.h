#pragma once
// The application of the headless client: the framework's CGameApp as the game makes it
// ("vemk", port 21286, version 3.1), with the game-server client and the receiver, boxes
// that are written down instead of shown, and web pages opened through the desktop's
// opener.
#include <string>
#include <vector>

#include "framework/game_app.h"
#include "framework/game_client.h"
#include "framework/notify_sink.h"
#include "platform/ui/browser.h"

namespace e2e {

class HeadlessApp : public CGameApp {
public:
    explicit HeadlessApp(AppEnvironment environment)
        : CGameApp("vemk", 21286, 3, 1, std::move(environment)), client_(*this), sink_(*this) {}

    CGameClient* GetGameClient() override { return &client_; }
    CGameNotifySink* GetNotifySink() override { return &sink_; }
    int TimedMessageBox(TimedBox& box) override {
        boxes_.push_back(box.text);
        return platform::IDOK;
    }
    void ShowTimedMessage(const TimedBox& box) override { boxes_.push_back(box.text); }
    void ShowTimedMessage2(const TimedBox& box) override { boxes_.push_back(box.text + "|" + box.link); }
    // The desktop's opener, web addresses only, with the sign when asked for.
    void OpenUrl(const std::string& url, int withSign) override {
        platform::OpenInBrowser(QString::fromStdString(AppendSignToUrl(url, withSign)));
    }

    const std::vector<std::string>& Boxes() const { return boxes_; }

private:
    CGameClient client_;
    CGameNotifySink sink_;
    std::vector<std::string> boxes_;
};

}  // namespace e2e
