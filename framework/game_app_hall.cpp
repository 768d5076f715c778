// The application's side of the hall: the launch record, the link, the leave report, the
// sign, the room change and starting programs.
#include <algorithm>
#include <cstring>

#include "framework/comm_thread.h"
#include "framework/game_app.h"
#include "framework/game_frame.h"
#include "framework/launch_record.h"
#include "framework/sign_requests.h"
#include "net/wyd_log.h"

// Carries what passes between this program and the hall that started it, from reading the launch
// record to asking for another room. Most traffic uses the one link that ConnectHall opens in
// hall_: plain messages are posted without waiting, while records go as copy data and block until
// the hall answers or a timeout passes. HallWindowExists guards these paths, so without a hall
// they fail quietly. The sign takes a detour: the request is posted to the hall, but the answer
// arrives through the comm thread's window and is matched by a token, so that thread must be
// running.
int CGameApp::ParseLaunchRecord() {
    const LaunchParse parsed = ::ParseLaunchRecord(commandLine_);
    switch (parsed.status) {
    case LaunchStatus::TooFewFields:
        if (platform::ShowMessageBox("该程序必须从游戏大厅中启动,是否启动游戏大厅？",
                                     platform::MB_YESNO | platform::MB_ICONINFORMATION) == platform::IDYES)
            StartHall();
        return 0;
    case LaunchStatus::BadPort: LogWrite("the launch record names a port outside 0..65535"); return 0;
    case LaunchStatus::Ok: SetLaunchData(parsed.launch); return 1;
    }
    return 0;
}

// A missing key is only logged, so the link can still come up without it. The key is needed later
// by RequestRoomChange and by the comm thread, which receives it when it is created.
int CGameApp::ConnectHall() {
    if (!ReadHallKey(GetIniPath(), hallKey_))
        LogWrite("no hall key: [HALL] Key of %s must hold 32 hex digits", GetIniPath().c_str());
    hall_ = platform::HallLink::Connect(platform::HallEndpoint(GetHallWindow()), hallHandler_);
    if (!hall_) LogWrite("no hall answers for window %u", GetHallWindow());
    return hall_ ? 1 : 0;
}

bool CGameApp::HallWindowExists() const { return hall_ && hall_->IsConnected(); }

int CGameApp::PostToHall(uint32_t message, uint32_t wParam, uint32_t lParam) {
    return HallWindowExists() && hall_->Post({message, wParam, lParam}) ? 1 : 0;
}

int CGameApp::PostToHallFrame(uint32_t message, uint32_t wParam, uint32_t lParam) {
    // Declared before the link so that it is destroyed after it: the link holds this handler for
    // as long as it lives, which is just this one message.
    platform::HallLinkHandler ignoring;
    const std::unique_ptr<platform::HallLink> frame =
        platform::HallLink::Connect(platform::HallFrameEndpoint(), ignoring);
    return frame && frame->Post({message, wParam, lParam}) ? 1 : 0;
}

bool CGameApp::SendCopyDataToHall(uint32_t kind, platform::WindowId sender, Body bytes) {
    if (!HallWindowExists()) return false;
    return platform::RunBlocking([&] {
        // Success means that some answer came back within the timeout; its value is not looked at.
        return hall_->SendCopyData(GetHallWindow(), kind, sender, bytes, environment_.hallSendTimeoutMs).has_value();
    });
}

void CGameApp::ReportLeaveToHall(platform::WindowId sender) {
    // A program about to start itself again is not leaving the table, so the hall hears nothing.
    if (relaunchAtExit_) return;
    HallLeaveReport report{};
    report.senderWindow = static_cast<int32_t>(sender);
    report.userId = GetUserId();
    report.table = GetMyTable();
    report.chair = GetMyChair();
    report.requiredMajor = requiredMajor_;
    report.lookerOn = IsLookerOn();
    report.leftDuringHand = leftDuringHand_;
    report.gameId = GetGameId();
    report.requiredMinor = requiredMinor_;
    report.roomId = GetRoomId();
    SendCopyDataToHall(leftDuringHand_ ? HALLDATA_LEAVE_IN_GAME : HALLDATA_LEAVE, sender, BytesOf(report));
}

std::string CGameApp::RequestSignFromHall() {
    if (!HallWindowExists() || !commThread_) return {};
    platform::ScopedWaitCursor busy;
    uint32_t token = 0;
    // The token travels to the hall in place of the request and lets the answer find its way back.
    // The request is shared, so it stays valid here while signs_ also refers to it.
    const std::shared_ptr<HallSignRequest> request = signs_->Add(GetUserId(), token);
    if (!hall_->Post({WM_HALL_GETSIGN, commThread_->DialogWindow(), token})) return {};
    const bool answered = platform::RunBlocking([&] { return request->answered.Wait(environment_.hallSignTimeoutMs); });
    // A timeout gives the same empty string as a missing hall, so callers cannot tell the two
    // apart.
    return answered ? request->Answer() : std::string();
}

int CGameApp::RequestRoomChange(int targetRoomId) {
    if (IsGameRunning()) return 0;
    // The current room must be in the hall's list; before a list has been loaded, every request
    // stops here.
    if (std::none_of(rooms_.begin(), rooms_.end(), [this](const RoomRecord& r) { return r.roomId == GetRoomId(); }))
        return 0;
    HallRoomChangeRequest request{};
    request.roomListForm = roomListForm_;
    request.userId = GetUserId();
    request.gameId = GetGameId();
    request.roomId = GetRoomId();
    request.table = GetMyTable();
    request.chair = GetMyChair();
    request.targetRoomId = targetRoomId;
    const std::vector<uint8_t> enciphered = EncryptHallData(BytesOf(request), hallKey_);
    // The window is closed only once the hall has taken the request, so a failed send leaves the
    // player at the table.
    if (SendCopyDataToHall(HALLDATA_ROOM_CHANGE, platform::kNoWindow, enciphered) && mainFrame_)
        mainFrame_->GetPort().Post(WM_CLOSE, 0, 0);  // the hall starts the client again for the new room
    return 1;
}

SeatRecord* CGameApp::AddLookerOn(const SeatRecord& looker) {
    // A user id of 0 marks a free entry. The result points into the table itself, or is null when
    // the table is full.
    for (SeatRecord& entry : lookersOn_)
        if (entry.userId == 0) {
            entry = looker;
            return &entry;
        }
    return nullptr;
}

int CGameApp::StartHall() {
    const std::string hall = GetHallExePath(environment_.machine.systemFolder);
    return !hall.empty() && environment_.startProgram(hall, {}) ? 1 : 0;
}

int CGameApp::RelaunchSelf() {
    // Both fields must be set before the record is built, because MakeRelaunchRecord reads them
    // from launch_.
    launch_.lookerOn = 0;
    launch_.relaunched = 1;
    const std::string record =
        MakeRelaunchRecord(launch_, GetServerPort(), room_.roomOptions, room_.roomFlags, room_.launchValue);
    return environment_.startProgram(environment_.programPath, {record}) ? 1 : 0;
}

int CGameApp::RunSelf(const std::string& arguments) {
    launch_.lookerOn = 0;
    launch_.relaunched = 1;
    return environment_.startProgram(environment_.programPath, {arguments}) ? 1 : 0;
}
