// The application's start-up and shut-down: the log, the skin, the launch record and
// the hall, the comm thread, the server connection with its version check.
#include <system_error>

#include "framework/comm_thread.h"
#include "framework/game_app.h"
#include "framework/game_client.h"
#include "framework/game_frame.h"
#include "framework/sign_requests.h"
#include "framework/skin_settings.h"
#include "framework/text_utils.h"
#include "net/wyd_log.h"

namespace {

// Brings the program up in a fixed order and takes it down again. Each step of InitInstance
// prepares the next: the log comes first so later failures can be written, and the hall key is
// read before the comm thread is created with it. A missing hall does not stop the start, but a
// bad launch record, a failed thread or a failed server connection does. The frame registers
// itself later, which tells both the comm thread and the hall where to send its messages.
constexpr uint32_t kLogFlags = 0xA001D;
constexpr uint32_t kFailureTextMs = 3000;  // a failure's text stays readable this long

}  // namespace

int CGameApp::InitInstance() {
    LogSetFolder(GetExeDir());
    LogInit("Game", kLogFlags);
    if (SkinSettings* skins = GetSkinManager()) skins->LoadSkin();
    // Reading the record may already have shown a box or started the hall, so a failure here ends
    // the start without another message.
    if (!ParseLaunchRecord()) return 0;
    ConnectHall();
    if (!StartCommThread()) {
        platform::ShowMessageBox("通讯线程创建失败。", platform::MB_OK | platform::MB_ICONSTOP);
        return 0;
    }
    return ConnectServer();
}

int CGameApp::StartCommThread() {
    try {
        commThread_ =
            std::make_unique<CGameCommThread>(signs_, hallKey_, commDialogFactory_ ? commDialogFactory_() : nullptr);
        return commThread_->Start() ? 1 : 0;
    } catch (const std::system_error&) {
        commThread_.reset();
        return 0;
    }
}

void CGameApp::StopCommThread() {
    if (!commThread_) return;
    if (!commThread_->Stop(kCommThreadStopMs)) LogWrite("the comm thread did not end within %u ms", kCommThreadStopMs);
    commThread_.reset();
}

int CGameApp::ConnectServer() {
    ShowStatusText("正在连接游戏服务器......");
    CGameClient* client = GetGameClient();
    if (client && commThread_) {
        client->LoadProxySettings(GetHallIniPath());
        client->InitTransform();
        // Set before connecting, so that the client has a port to notify from the outset. The port
        // belongs to commThread_.
        client->SetNotifyThread(&commThread_->Port());
        int proxyFailed = 0;
        if (client->ConnectServer("", GetServerHost(), GetServerPort(), proxyFailed)) {
            std::string text;
            if (client->CheckVersion(text, requiredMajor_, requiredMinor_)) {
                ShowStatusText("", 0);
                return 1;
            }
            ShowStatusText(text);
        } else if (proxyFailed) {
            ShowStatusText(
                FormatText("无法连接代理服务器【%s】，请检查设置是否正确。", client->GetProxyHost().c_str()));
        } else {
            ShowStatusText("无法连接游戏服务器，请稍后再试。");
        }
    }
    // Every failure ends up here, also a missing client or comm thread. The pause comes before
    // returning 0, which ends the start. No main window exists yet, so the leave report names
    // none.
    environment_.pause(kFailureTextMs);
    ReportLeaveToHall(platform::kNoWindow);
    return 0;
}

void CGameApp::CloseConnection() {
    if (CGameClient* client = GetGameClient()) client->Disconnect();
}

int CGameApp::ExitInstance() {
    if (SkinSettings* skins = GetSkinManager()) skins->UnloadSkin();
    LogClose();
    StopCommThread();
    // Here rather than in the destructor: the new process starts while this one still
    // runs its ordinary end.
    if (relaunchAtExit_) RelaunchSelf();
    return 0;
}

void CGameApp::RegisterMainWindow(GameFrame& frame) {
    mainFrame_ = &frame;
    if (commThread_) commThread_->Port().Post(WM_COMM_SETWINDOW, frame.GetWindowId(), 0);
    if (HallWindowExists())
        platform::RunBlocking([&] {
            // Sent rather than posted, so this waits until the hall has the window and table
            // number or the timeout passes.
            return hall_->Send({WM_HALL_GAMEWINDOW, frame.GetWindowId(), static_cast<uint32_t>(GetMyTable())},
                               environment_.hallSendTimeoutMs);
        });
}

void CGameApp::ForgetMainWindow() {
    // The comm thread is told first, so that it stops using the window id before the frame is
    // forgotten here.
    if (commThread_) commThread_->Port().Post(WM_COMM_SETWINDOW, platform::kNoWindow, 0);
    mainFrame_ = nullptr;
}
