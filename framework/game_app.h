#pragma once
// The application object: all client state that outlives a window. It holds the
// hall's launch data, the framework's flags, the room and table blocks, the eight
// seats and sixty-four lookers-on, the level names, the room list and the portraits,
// and it offers the paths of the program and the hall. The game derives from it;
// everything else reaches the one instance through GetGameApp().
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/body_reader.h"
#include "framework/hall_records.h"
#include "framework/launch_data.h"
#include "framework/machine_identity.h"
#include "framework/portrait_lists.h"
#include "framework/program_paths.h"
#include "framework/table_services.h"
#include "framework/timed_box.h"
#include "framework/url_opener.h"
#include "framework/seat_records.h"
#include "platform/core/blocking_wait.h"
#include "platform/core/hall_link.h"
#include "platform/core/message_box.h"
#include "platform/core/process.h"

class CGameClient;
class CGameCommThread;
class CGameNotifySink;
class ChatPaneHooks;
class GameFrame;
class PlayerPaneHooks;
class SignRequests;
class SkinSettings;
class TablePaneHooks;

// The machine, folders and system calls the application runs on; tests give their own.
struct AppEnvironment {
    std::string programFolder = platform::ProgramFolder();  // ends in '/'
    std::string programPath = platform::ProgramPath();
    MachineFacts machine;
    int screenHeight = 0;  // pixels; 0 when not known
    // Starts another program and leaves it running (the hall, this program again).
    std::function<bool(const std::string& program, const std::vector<std::string>& arguments)> startProgram =
        platform::StartDetached;
    // A pause of the UI thread that keeps the windows painted.
    std::function<void(uint32_t ms)> pause = platform::PauseMs;
    // How long a message sent to the hall waits for its answer.
    uint32_t hallSendTimeoutMs = kHallSendTimeoutMs;
    // How long the hall's sign is waited for.
    uint32_t hallSignTimeoutMs = kHallSignTimeoutMs;
    // Vertical lengths in 96-dpi units to the screen's.
    std::function<int(int)> scaleY = [](int length) { return length; };
};

// The style of the boxes that end a table, and of those that ask (OK and Cancel).
inline constexpr int kEndBoxStyle = 65;
inline constexpr int kQuestionBoxStyle = 33;

class CGameApp : public ProgramPaths, public TableServices {
public:
    static constexpr int kSmallScreenHeight = 601;

    CGameApp(std::string internalName, uint16_t defaultPort, int versionMajor, int versionMinor,
             AppEnvironment environment = {});
    ~CGameApp() override;
    CGameApp(const CGameApp&) = delete;
    CGameApp& operator=(const CGameApp&) = delete;

    // ---- launch data and flags
    // Stores the launch record's fields; the optional ones go into the room block.
    void SetLaunchData(const LaunchData& launch);
    int GetUserId() const { return launch_.userId; }
    int GetGameId() const { return launch_.gameId; }
    int GetRoomId() const { return launch_.roomId; }
    int GetMyTable() const { return launch_.table; }
    int GetMyChair() const { return launch_.chair; }
    int IsLookerOn() const { return launch_.lookerOn; }
    int IsRelaunched() const { return launch_.relaunched; }
    uint32_t GetHallWindow() const { return launch_.hallWindow; }
    const std::string& GetServerHost() const { return launch_.serverHost; }
    uint16_t GetServerPort() const;
    const std::string& GetWindowTitle() const { return launch_.windowTitle; }
    const std::string& GetInternalName() const { return internalName_; }
    int GetVersionMajor() const { return versionMajor_; }
    int GetVersionMinor() const { return versionMinor_; }
    int IsSmallScreen() const { return smallScreen_; }
    // A vertical length in 96-dpi units on this screen.
    int ScaleY(int length) const { return environment_.scaleY(length); }
    int IsStandalone() const { return 0; }  // the program always runs under the hall
    int IsJoinedAsPlayer() const { return joinedAsPlayer_; }
    void SetJoinedAsPlayer(int joined) { joinedAsPlayer_ = joined; }
    void SetRelaunchAtExit() { relaunchAtExit_ = 1; }
    int IsRelaunchAtExit() const { return relaunchAtExit_; }
    int HasLeftDuringHand() const { return leftDuringHand_; }
    void SetLeftDuringHand(int left) { leftDuringHand_ = left; }
    // Set by the version check when the server asks for a newer program.
    int GetRequiredMajor() const { return requiredMajor_; }
    int GetRequiredMinor() const { return requiredMinor_; }
    void SetRequiredVersion(int major, int minor);

    // ---- start-up and shut-down (game_app_startup.cpp)
    // The command line the hall started the program with (JoinCommandLine of argv).
    void SetCommandLine(std::string commandLine) { commandLine_ = std::move(commandLine); }
    // Makes the comm dialog, where the comm thread shows status texts, when the comm
    // thread starts (the skin is loaded by then); the UI sets it before InitInstance.
    using CommDialogFactory = std::function<std::shared_ptr<platform::MessagePort>()>;
    void SetCommDialogFactory(CommDialogFactory factory) { commDialogFactory_ = std::move(factory); }
    // Log, skin, launch record, hall, comm thread, server and version; 0 ends the program.
    virtual int InitInstance();
    // Skin, log, comm thread, then the relaunch when one was asked for; the exit code.
    virtual int ExitInstance();
    int StartCommThread();
    // WM_COMM_QUIT and at most 1000 ms for the thread to end.
    void StopCommThread();
    CGameCommThread* GetCommThread() const { return commThread_.get(); }
    int ConnectServer();
    void CloseConnection();

    // ---- the main frame
    // The comm thread relays deliveries to it from now on, and the hall is told of it.
    void RegisterMainWindow(GameFrame& frame);
    // The frame is going away: nothing reaches it any more.
    void ForgetMainWindow();
    GameFrame* GetMainFrame() const { return mainFrame_; }
    TablePaneHooks* GetTableView() const;
    ChatPaneHooks* GetChatView() const;
    PlayerPaneHooks* GetPlayerView() const;

    // ---- the hall (game_app_hall.cpp)
    // Reads the launch record of the command line; 0 when it is not one (after offering
    // to start the hall) or names a port outside 0..65535.
    int ParseLaunchRecord();
    // Reads the hall key and opens the link to the hall the launch record names; 0 when
    // no hall answers there.
    int ConnectHall();
    // The hall still there: what the hall window's existence was.
    bool HallWindowExists() const;
    // HALLDATA_LEAVE, or HALLDATA_LEAVE_IN_GAME after a lost hand; nothing on relaunch.
    void ReportLeaveToHall(platform::WindowId sender);
    // The hall's sign for my user; empty when there is no hall or it does not answer
    // within 6000 ms.
    std::string RequestSignFromHall();
    // Asks the hall to move me to the room; 1 when asked (the window then closes once
    // the hall took it).
    int RequestRoomChange(int targetRoomId);
    // Posts to the hall's window; 0 without a hall.
    int PostToHall(uint32_t message, uint32_t wParam, uint32_t lParam);
    // Posts to the "GameHallFrame" window; 0 when there is none.
    int PostToHallFrame(uint32_t message, uint32_t wParam, uint32_t lParam);
    const HallKey& GetHallKey() const { return hallKey_; }
    SignRequests& GetSignRequests() const { return *signs_; }
    // Takes the hall's looker-on into the first free looker-on record; null when all 64
    // are taken.
    SeatRecord* AddLookerOn(const SeatRecord& looker);

    // ---- the virtual operations of the application, in their order
    virtual int IsGameRunning() const;  // the table pane's clock runs
    virtual CGameNotifySink* GetNotifySink() { return nullptr; }
    virtual SkinSettings* GetSkinManager() { return nullptr; }
    virtual CGameClient* GetGameClient() { return nullptr; }
    virtual int GetEnterGameExtra() const { return 0; }
    virtual std::span<uint8_t> GetGameDataBuffer() { return {}; }
    virtual int PlayGameSound(unsigned /*id*/, unsigned /*flags*/) { return 0; }
    virtual void* GetExtraObject() { return nullptr; }
    virtual int RelaunchSelf();
    virtual int StartHall();
    virtual void LeaveTable();
    // Offered, not called: this program again with its path and the arguments.
    virtual int RunSelf(const std::string& arguments);
    virtual void ListSoundFolders(std::vector<std::string>& first, std::vector<std::string>& second) const;
    // (LoadRandomTableSeats and LoadChangedTableSeats below.)
    virtual std::string AppendSignToUrl(const std::string& url, int withSign);
    virtual int GetSeatCount() const { return kSeatCount; }
    // (IsSafeBoxTransferAllowed below.)
    virtual void OnSilverTooLow(Body reply);
    virtual void OnSilverTooHigh(Body reply);
    // (LoadSeatRefresh and UpdateSeatNames below.)
    void ShowReliefConfigError(int ok, const std::string& text, int value, Body config) override;
    void ShowReliefResult(int ok, const std::string& text, int value, int kind, int amount) override;
    // (SetSeatMoneyFromAward to ChangeToNextRoom below.)
    virtual void OnSeatValueHook(Body /*body*/) {}

    // ---- services (game_app_services.cpp)
    // A text in the comm dialog until it is replaced or hidden; show 0 hides the dialog.
    void ShowStatusText(const std::string& text, int show = 1) override;
    // A pause of the UI thread that keeps the windows painted.
    void PauseMs(uint32_t ms) override;
    void ShowMessageBox(const std::string& text, const std::string& caption, unsigned type) override;
    // The same, hidden by the dialog itself after the seconds.
    void ShowStatusTextFor(const std::string& text, int seconds);
    // A line in the chat pane's log (chat mark-up), when there is a chat pane.
    virtual void AppendChatLine(const std::string& markup);
    // The table pane's idle-kick countdown, when there is a table pane.
    virtual void SetupIdleKick();
    virtual void StopIdleKickTimer();
    // The countdown boxes, shown by the service the frame gives the application; without
    // one a modal box answers Cancel and the others show nothing.
    void SetTimedBoxService(TimedBoxService* service) { boxes_ = service; }
    virtual int TimedMessageBox(TimedBox& box) { return boxes_ ? boxes_->TimedMessageBox(box) : platform::IDCANCEL; }
    virtual void ShowTimedMessage(const TimedBox& box) {
        if (boxes_) boxes_->ShowTimedMessage(box);
    }
    virtual void ShowTimedMessage2(const TimedBox& box) {
        if (boxes_) boxes_->ShowTimedMessage2(box);
    }
    // The page in the user's browser, signed when asked (this may wait up to 6000 ms for
    // the hall's sign), with "正在打开..." in the comm dialog until the main window hears
    // that it was opened (WM_URL_OPENED), at most 15 s.
    virtual void OpenUrl(const std::string& url, int withSign);
    // What opens the pages; without one nothing opens, and the main window is told at once.
    void SetUrlOpener(UrlOpener* opener) { urlOpener_ = opener; }
    // The advert panes' pages: [ADVERT] WWW1 or WWW3 of the program's ini, else the room's
    // advert root's banner or window page for this game.
    std::string GetBannerAdvertUrl() const;
    std::string GetWindowAdvertUrl() const;
    // The skin page: [WEB] SiteRoot of the program's ini (an address ending in "/"), then
    // "skin/" and the internal name.
    std::string GetSkinPageUrl() const;

    // ---- users by id: the eight seats first, then the lookers-on
    const SeatRecord* FindUser(int userId) const;
    SeatRecord* FindUser(int userId);
    int IsLookerOnUser(int userId) const;
    int GetUserChair(int userId) const;
    int GetUserPortrait(int userId) const;
    std::string GetUserName(int userId) const;
    std::string GetUserDisplayName(int userId) const;
    int IsFriend(int userId) const;
    int IsUnwelcome(int userId) const;
    int IsAcquaintance(int userId) const;
    int IsMember(int userId) const;

    // ---- users by chair (the seats only)
    int GetSeatUserId(int chair) const;
    std::string GetSeatName(int chair) const;
    std::string GetSeatDisplayName(int chair) const;
    const SeatRecord& Seat(int chair) const { return seats_[chair]; }
    SeatRecord& Seat(int chair) { return seats_[chair]; }
    const SeatRecord& LookerOn(int index) const { return lookersOn_[index]; }
    SeatRecord& LookerOn(int index) { return lookersOn_[index]; }

    // ---- room and table
    const RoomInfo& GetRoomInfo() const { return room_; }
    const TableInfo& GetTableInfo() const { return table_; }
    int GetAreaId() const { return room_.areaId; }
    std::string GetZoneName() const;
    std::string GetNoticeHost() const;
    std::string GetRoomName() const;
    int GetRoomValue() const { return room_.roomValue; }
    int GetRoomOptions() const { return room_.roomOptions; }
    void SetRoomOptions(int options) { room_.roomOptions = options; }
    int GetRoomFlags() const { return room_.roomFlags; }
    int IsSilverRoom() const { return (room_.roomOptions & ROOM_OPTION_SILVER) != 0; }
    int IsLeaveForbidden() const { return (room_.roomOptions & ROOM_OPTION_NO_LEAVING_IN_GAME) != 0; }
    int HasRoomFlag1() const { return (room_.roomFlags & ROOM_FLAG_1) != 0; }
    int HideTableNumbers() const { return (room_.roomFlags & ROOM_FLAG_HIDE_TABLE_NUMBERS) != 0; }
    // Such rooms hide the table numbers from a player, not from a looker-on.
    bool TableNumbersHiddenFromMe() const { return HideTableNumbers() && !IsLookerOn(); }
    int IsRandomSeatRoom() const { return (room_.roomFlags & ROOM_FLAG_RANDOM_SEATS) != 0; }
    int CanChangeTable() const { return (room_.roomFlags & ROOM_FLAG_TABLE_CHANGE) != 0; }
    virtual int IsSafeBoxTransferAllowed() const;
    std::string GetLevelName(int levelValue) const;

    // ---- loading the tables (bodies as the hall and the server send them)
    // The hall's table data; 1 when its record for me matches my launch chair and
    // looker-on flag.
    int LoadEnterTableData(Body data);
    // Copies a wire record in; 1 when its seconds played are negative.
    int WireToSeat(SeatRecord& seat, const SeatWireRecord& wire) const;
    virtual void LoadRandomTableSeats(Body body);
    virtual void LoadChangedTableSeats(Body body);
    virtual void LoadSeatRefresh(Body reply);
    virtual void UpdateSeatNames(Body body);
    virtual void SetSeatMoneyFromAward(Body body);
    virtual void SetSeatMoney(Body body);
    virtual void AddSeatScore(Body body);
    virtual int SetSeatClothing(Body body);
    virtual int SetSeatMember(Body body);
    // Copies the table's game data into the game-data buffer, at most its size.
    void StoreGameData(Body data);

    // ---- portraits
    void SetPortraitLists(std::unique_ptr<PortraitLists> lists) { portraits_ = std::move(lists); }
    const PortraitLists* GetPortraitLists() const { return portraits_.get(); }
    void LoadPortrait(int portraitId);
    void LoadSeatPortraits();
    int GetPortraitImage(int portraitId) const;

    // ---- the hall's room list
    void ClearRoomList(int form);
    const std::vector<RoomRecord>& GetRoomList() const { return rooms_; }
    int GetRoomListForm() const { return roomListForm_; }
    int FindAdjacentRoom(int previous) const;
    virtual int ChangeToPreviousRoom();
    virtual int ChangeToNextRoom();

    // ---- paths (folders end in '/')
    std::string GetExeDir() const override { return environment_.programFolder; }
    std::string GetTempDir() const;
    std::string GetIniPath() const override;
    std::string GetSkinPath() const;
    std::string GetHallDir() const;
    std::string GetUserDataPath() const;
    std::string GetHallIniPath() const;
    std::string GetPortraitDir() const;
    // The hall's host list of the advert pages (domain.dat).
    std::string GetDomainDataPath() const;
    // The faces of the chat pane.
    std::string GetFaceDir() const;

    void GetMachineId(char (&out)[kMachineIdSize]) const;

private:
    // NTF_AWARD and NTF_SEAT_VALUE, which differ in the chair's place.
    void ApplySeatValue(Body body, size_t chairOffset);
    // The silver questions of OnSilverTooLow and OnSilverTooHigh.
    void AskAboutSilver(Body reply, bool tooLow);
    void PostStatusText(std::string* text, int seconds);
    // A message sent to the hall's window, waiting for its ack within 5000 ms.
    bool SendCopyDataToHall(uint32_t kind, platform::WindowId sender, Body bytes);

    std::string internalName_;
    uint16_t defaultPort_;
    int versionMajor_;
    int versionMinor_;
    AppEnvironment environment_;
    TimedBoxService* boxes_ = nullptr;
    UrlOpener* urlOpener_ = nullptr;

    int smallScreen_ = 0;
    int relaunchAtExit_ = 0;
    int requiredMajor_ = 0;
    int requiredMinor_ = 0;
    int leftDuringHand_ = 0;
    int joinedAsPlayer_ = 0;
    LaunchData launch_;

    RoomInfo room_{};
    TableInfo table_{};
    SeatRecord seats_[kSeatCount]{};
    SeatRecord lookersOn_[kLookerOnCount]{};
    std::map<int, std::string> levelNames_;  // GBK
    std::vector<RoomRecord> rooms_;
    int roomListForm_ = 0;
    std::unique_ptr<PortraitLists> portraits_;
    std::map<int, int> portraitIndexes_;  // portrait id -> list index

    std::string commandLine_;
    HallKey hallKey_{};
    platform::HallLinkHandler hallHandler_;  // copy-data to the windows they name
    std::unique_ptr<platform::HallLink> hall_;
    std::shared_ptr<SignRequests> signs_;
    CommDialogFactory commDialogFactory_;
    std::unique_ptr<CGameCommThread> commThread_;
    GameFrame* mainFrame_ = nullptr;
};

// The reverse of CGameApp::WireToSeat for the fields the two records share.
void SeatToWire(SeatWireRecord& wire, const SeatRecord& seat);

// The application object, or null before it is made.
CGameApp* GetGameApp();
