/*
 * Holds the client's shared state and answers lookups on it. The constructor registers the object
 * for GetGameApp, and SetLaunchData then supplies the ids, the server and some room fields that
 * other getters read. Lookups by user id go through FindUser, those by chair index the seats after
 * a range check, and both give a neutral value when nothing matches. The path getters build on the
 * program folder or the hall folder.
 */
#include "framework/game_app.h"

#include <cstring>

#include "framework/comm_thread.h"
#include "framework/gbk_field.h"
#include "framework/sign_requests.h"
#include "framework/text_utils.h"
#include "platform/core/ini_file.h"

namespace {

CGameApp* theApp = nullptr;

// A template, so that it fits each record type with these two fields. "Ann" with the second name
// "Bee" gives "Ann[Bee]"; an empty second name adds no brackets.
template <typename Record>
std::string DisplayName(const Record& seat) {
    const std::string name = FieldUtf8(seat.name);
    const std::string second = FieldUtf8(seat.secondName);
    return second.empty() ? name : name + "[" + second + "]";
}

}  // namespace

CGameApp* GetGameApp() { return theApp; }

CGameApp::CGameApp(std::string internalName, uint16_t defaultPort, int versionMajor, int versionMinor,
                   AppEnvironment environment)
    : internalName_(std::move(internalName)),
      defaultPort_(defaultPort),
      versionMajor_(versionMajor),
      versionMinor_(versionMinor),
      environment_(std::move(environment)),
      signs_(std::make_shared<SignRequests>()) {
    // A height of 600 counts as small, 601 does not, and 0 means unknown and counts as not small.
    smallScreen_ = environment_.screenHeight > 0 && environment_.screenHeight < kSmallScreenHeight ? 1 : 0;
    theApp = this;
}

CGameApp::~CGameApp() {
    // The comm thread is stopped first, while the members it may use still exist.
    StopCommThread();
    signs_->Clear();  // a reply still on its way finds none
    // Cleared only if this object is still the registered one, as a later instance would have
    // replaced it.
    if (theApp == this) theApp = nullptr;
}

void CGameApp::SetLaunchData(const LaunchData& launch) {
    launch_ = launch;
    // A field the launch record lacks leaves the room block's value as it is.
    if (launch.roomOptions) room_.roomOptions = *launch.roomOptions;
    if (launch.roomFlags) room_.roomFlags = *launch.roomFlags;
    if (launch.launchValue14) room_.launchValue = *launch.launchValue14;
}

uint16_t CGameApp::GetServerPort() const {
    // Port 0 stands for "not given" and selects the program's default port.
    return launch_.serverPort != 0 ? static_cast<uint16_t>(launch_.serverPort) : defaultPort_;
}

void CGameApp::SetRequiredVersion(int major, int minor) {
    requiredMajor_ = major;
    requiredMinor_ = minor;
}

// ---- lookups ---------------------------------------------------------------------

const SeatRecord* CGameApp::FindUser(int userId) const {
    if (userId == 0) return nullptr;  // the id of every empty record
    for (const SeatRecord& seat : seats_)
        if (seat.userId == userId) return &seat;
    for (const SeatRecord& looker : lookersOn_)
        if (looker.userId == userId) return &looker;
    return nullptr;
}

SeatRecord* CGameApp::FindUser(int userId) {
    // Casting const away is sound here because this overload runs on a non-const object. The cast
    // to const picks the other overload; without it the function would call itself.
    return const_cast<SeatRecord*>(static_cast<const CGameApp&>(*this).FindUser(userId));
}

int CGameApp::IsLookerOnUser(int userId) const {
    const SeatRecord* user = FindUser(userId);
    // Tells the two arrays apart by where the found record lies. Seats are searched first, so a
    // user held in both counts as seated.
    return user && user >= lookersOn_ && user < lookersOn_ + kLookerOnCount ? 1 : 0;
}

int CGameApp::GetUserChair(int userId) const {
    const SeatRecord* user = FindUser(userId);
    // An unknown user gives -1 here, not the 0 that the portrait and flag lookups return.
    return user ? user->chair : -1;
}

int CGameApp::GetUserPortrait(int userId) const {
    const SeatRecord* user = FindUser(userId);
    return user ? user->portraitId : 0;
}

std::string CGameApp::GetUserName(int userId) const {
    const SeatRecord* user = FindUser(userId);
    return user ? FieldUtf8(user->name) : std::string();
}

std::string CGameApp::GetUserDisplayName(int userId) const {
    const SeatRecord* user = FindUser(userId);
    return user ? DisplayName(*user) : std::string();
}

int CGameApp::IsFriend(int userId) const {
    const SeatRecord* user = FindUser(userId);
    return user ? user->isFriend : 0;
}

int CGameApp::IsUnwelcome(int userId) const {
    const SeatRecord* user = FindUser(userId);
    return user ? user->isUnwelcome : 0;
}

int CGameApp::IsAcquaintance(int userId) const {
    const SeatRecord* user = FindUser(userId);
    return user ? user->isAcquaintance : 0;
}

int CGameApp::IsMember(int userId) const {
    const SeatRecord* user = FindUser(userId);
    return user && (user->flags & SEAT_FLAG_MEMBER) ? 1 : 0;
}

int CGameApp::GetSeatUserId(int chair) const {
    // The check keeps a bad chair from reading outside seats_; the Seat accessors index without
    // one.
    return IsSeatChair(chair) ? seats_[chair].userId : 0;
}

std::string CGameApp::GetSeatName(int chair) const {
    return IsSeatChair(chair) ? FieldUtf8(seats_[chair].name) : std::string();
}

std::string CGameApp::GetSeatDisplayName(int chair) const {
    return IsSeatChair(chair) ? DisplayName(seats_[chair]) : std::string();
}

std::string CGameApp::GetZoneName() const { return FieldUtf8(room_.zoneName); }
std::string CGameApp::GetNoticeHost() const { return FieldUtf8(room_.noticeHost); }
std::string CGameApp::GetRoomName() const { return FieldUtf8(room_.roomName); }

int CGameApp::IsSafeBoxTransferAllowed() const {
    return !IsLookerOn() && IsSilverRoom() && (room_.roomFlags & ROOM_FLAG_SAFE_BOX_TRANSFERS) ? 1 : 0;
}

std::string CGameApp::GetLevelName(int levelValue) const {
    const auto found = levelNames_.find(levelValue);
    // The names are stored in GBK and converted at each lookup; an unknown level gives an empty
    // string.
    return found != levelNames_.end() ? platform::GbkToUtf8(found->second) : std::string();
}

// ---- paths -----------------------------------------------------------------------

std::string CGameApp::GetTempDir() const {
    const std::string folder = GetExeDir() + "temp/";
    platform::EnsureFolder(folder);  // a failure shows when the folder is used
    return folder;
}

std::string CGameApp::GetIniPath() const { return GetExeDir() + internalName_ + ".ini"; }

// The ini is opened anew at each call, so a path changed in the file is seen by the next caller.
std::string CGameApp::GetSkinPath() const { return platform::IniFile(GetIniPath()).GetString("SKIN", "Path"); }

// The leading :: reaches the free function; without it the name would find this member. The same
// holds for GetDomainDataPath and GetMachineId.
std::string CGameApp::GetHallDir() const { return ::GetHallDir(environment_.machine.systemFolder); }

std::string CGameApp::GetUserDataPath() const {
    // Depends on the launch data: user 123 gives "users/123.dat" under the hall folder.
    return GetHallDir() + "users/" + IntToString(GetUserId()) + ".dat";
}

std::string CGameApp::GetHallIniPath() const { return GetHallDir() + "GameHall.ini"; }

std::string CGameApp::GetPortraitDir() const { return GetHallDir() + "Share/Image/portrait/"; }

std::string CGameApp::GetDomainDataPath() const { return ::GetDomainDataPath(environment_.machine.systemFolder); }

std::string CGameApp::GetFaceDir() const { return GetHallDir() + "Share/Image/face/"; }

void CGameApp::GetMachineId(char (&out)[kMachineIdSize]) const { ::GetMachineId(out, environment_.machine); }
