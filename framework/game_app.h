#pragma once
// The application object: all client state that outlives a window. It holds the
// hall's launch data, the framework's flags, the room and table blocks, the eight
// seats and sixty-four lookers-on, the level names, the room list and the portraits,
// and it offers the paths of the program and the hall. The game derives from it;
// everything else reaches the one instance through GetGameApp().
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/body_reader.h"
#include "framework/launch_data.h"
#include "framework/machine_identity.h"
#include "framework/portrait_lists.h"
#include "framework/program_paths.h"
#include "framework/seat_records.h"

class CGameClient;

// The machine and folders the application runs on; tests give their own.
struct AppEnvironment {
    std::string programFolder = platform::ProgramFolder();  // ends in '/'
    MachineFacts machine;
    int screenHeight = 0;  // pixels; 0 when not known
};

class CGameApp : public ProgramPaths {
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

    // ---- operations the game and the panes provide (none here)
    virtual int IsGameRunning() const { return 0; }
    virtual CGameClient* GetGameClient() { return nullptr; }
    virtual int GetEnterGameExtra() const { return 0; }
    virtual std::span<uint8_t> GetGameDataBuffer() { return {}; }
    virtual int PlayGameSound(unsigned /*id*/, unsigned /*flags*/) { return 0; }
    virtual int GetSeatCount() const { return kSeatCount; }
    virtual void OnSilverTooLow(Body /*reply*/) {}
    virtual void OnSilverTooHigh(Body /*reply*/) {}
    virtual void OnSeatValueHook(Body /*body*/) {}
    // The table pane's idle-kick timer and the chat pane's line, once the panes exist.
    virtual void SetupIdleKick() {}
    virtual void StopIdleKickTimer() {}
    virtual void AppendChatLine(const std::string& /*markup*/) {}
    // Asks the hall to move me to another room; 1 when asked.
    virtual int RequestRoomChange(int /*targetRoomId*/) { return 0; }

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

    void GetMachineId(char (&out)[kMachineIdSize]) const;

private:
    // NTF_AWARD and NTF_SEAT_VALUE, which differ in the chair's place.
    void ApplySeatValue(Body body, size_t chairOffset);

    std::string internalName_;
    uint16_t defaultPort_;
    int versionMajor_;
    int versionMinor_;
    AppEnvironment environment_;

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
};

// The reverse of CGameApp::WireToSeat for the fields the two records share.
void SeatToWire(SeatWireRecord& wire, const SeatRecord& seat);

// The application object, or null before it is made.
CGameApp* GetGameApp();
