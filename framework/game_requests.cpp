// The framework's requests about the table: version, entering, leaving, chat, calls,
// starting, changing tables and the statistics.
#include <algorithm>
#include <cstring>

#include "framework/game_app.h"
#include "framework/game_client.h"
#include "framework/gbk_field.h"
#include "framework/player_list_rules.h"
#include "framework/request_ids.h"
#include "framework/result_texts.h"
#include "framework/text_utils.h"
#include "rules/gbk_text.h"

namespace {

// Ceiling for both round-trip figures in ReportNetStats, in milliseconds: 75000 is reported as
// 60000.
constexpr uint32_t kMaxReportedMs = 60000;

}  // namespace

// The braces fill RequestHead by position, so its members must stay in the order user, room,
// table, chair. The values are read afresh for each request and so follow a change of seat.
RequestHead CGameClient::MakeHead() const {
    return RequestHead{app_.GetUserId(), app_.GetRoomId(), app_.GetMyTable(), app_.GetMyChair()};
}

void CGameClient::CopyMyName(char* field, size_t width) const {
    if (const SeatRecord* me = app_.FindUser(app_.GetUserId())) SetFieldText(field, width, FieldText(me->name));
}

PlainRequest CGameClient::MakePlainRequest() const {
    PlainRequest body{};
    body.head = MakeHead();
    return body;
}

// Returns 1 only when both numbers match. Against my 2.3, a server at 3.0 sets requiredMajor to 3,
// one at 2.5 sets requiredMinor to 5, and one at 2.1 or 1.9 only gives the text; a number that is
// not set keeps the caller's value.
int CGameClient::CheckVersion(std::string& text, int& requiredMajor, int& requiredMinor) {
    std::string sendText;
    int code = 0;
    std::vector<uint8_t> reply;
    constexpr size_t kVersionReplySize = 28;  // seven ints; the first two are read
    // The text of the failed sending is dropped: no answer and a short answer both show the busy
    // text. The size test also allows the two reads below to be dereferenced unchecked.
    if (!SendRequest(sendText, REQ_VERSION_CHECK, {}, code, reply, 1) || reply.size() < kVersionReplySize) {
        text = "服务器繁忙，请稍候再试。";
        return 0;
    }
    const int major = *ReadInt(reply, 0), minor = *ReadInt(reply, 4);
    const int myMajor = app_.GetVersionMajor(), myMinor = app_.GetVersionMinor();
    if (major == myMajor && minor == myMinor) return 1;
    if (major > myMajor) {
        text = "您的游戏程序太旧了,必须下载新的程序才能玩游戏。";
        requiredMajor = major;
    } else if (major == myMajor && minor > myMinor) {
        text = "您的游戏程序需要更新。";
        requiredMinor = minor;
    } else {
        text = "服务正在更新中，请稍候再试。";
    }
    return 0;
}

int CGameClient::FillEnterUserBlock(EnterUserBlock& block) {
    const SeatRecord* me = app_.FindUser(app_.GetUserId());
    if (!me) return 0;
    // Cleared only once my record is found, so a 0 leaves the caller's block as it was and a 1
    // sends nothing of its earlier content.
    block = EnterUserBlock{};
    block.userId = me->userId;
    block.flags = me->flags;
    block.gameId = app_.GetGameId();
    block.roomId = app_.GetRoomId();
    block.tableNo = app_.GetMyTable();
    block.chair = app_.GetMyChair();
    app_.GetMachineId(block.machineId);
    block.lookerOn = app_.IsLookerOn() ? 1 : 0;
    block.extra = app_.GetEnterGameExtra();
    block.roomValue = app_.GetRoomValue();
    return 1;
}

int CGameClient::FillEnterSeatBlock(SeatWireRecord& record) {
    const SeatRecord* me = app_.FindUser(app_.GetUserId());
    if (!me) return 0;
    record = SeatWireRecord{};
    SeatToWire(record, *me);
    return 1;
}

void CGameClient::StoreGameData(Body data) {
    if (!data.empty()) app_.StoreGameData(data);
}

int CGameClient::EnterGame(std::string& text) {
    EnterRequest body{};
    if (!FillEnterUserBlock(body.user) || !FillEnterSeatBlock(body.seat)) {
        text = "对象不存在。";
        return 0;
    }
    // Only a random-seat room is sent the seat record too. Elsewhere the request is cut after the
    // user block, which needs user to stay the first member of EnterRequest.
    const size_t length = app_.IsRandomSeatRoom() ? sizeof body : sizeof body.user;
    int code = 0;
    std::vector<uint8_t> reply;
    if (!SendRequest(text, REQ_ENTER_GAME, {reinterpret_cast<const uint8_t*>(&body), length}, code, reply, 1))
        return 0;
    if (code == RES_ENTER_OK) {
        app_.SetupIdleKick();
        if (reply.empty()) {
            app_.SetJoinedAsPlayer(0);
        } else {
            if (!app_.IsLookerOn()) app_.SetJoinedAsPlayer(1);
            StoreGameData(reply);
        }
        return 1;
    }
    if (code == RES_ENTER_SEATS) {
        app_.LoadSeatRefresh(reply);
        return 1;
    }
    if (code == ERR_RESULT_PENDING) text = kTextResultPendingEnter;
    return 0;
}

int CGameClient::QueryGameRunning() {
    std::string text;
    int code = 0;
    std::vector<uint8_t> reply;
    if (!Send(text, REQ_QUERY_GAME_RUNNING, MakePlainRequest(), code, reply, 1)) return 0;
    // The room options are taken from the start of the reply whatever the code is, and the code
    // alone decides the result.
    if (const std::optional<int32_t> options = ReadInt(reply, 0)) app_.SetRoomOptions(*options);
    return code == RES_GAME_RUNNING ? 1 : 0;
}

int CGameClient::GetGameState() {
    std::string text;
    int code = 0;
    std::vector<uint8_t> reply;
    // An accepted reply without data counts as a failure, since there is no state to store.
    if (!Send(text, REQ_GET_GAME_STATE, MakePlainRequest(), code, reply, 1) || code != RES_OK || reply.empty())
        return 0;
    StoreGameData(reply);
    return 1;
}

int CGameClient::SendStart() { return Post(REQ_START, MakePlainRequest()); }

namespace {

// The first fields name who leaves and the sender block names me. The two differ when LeaveSeat is
// called for another user, as TakeHallPlayerLeft may do, and then notMe is 1.
LeaveRequest MakeLeaveRequest(const CGameApp& app, int userId, int chair) {
    LeaveRequest body{};
    body.userId = userId;
    body.roomId = app.GetRoomId();
    body.tableNo = app.GetMyTable();
    body.chair = chair;
    body.notMe = userId != app.GetUserId() ? 1 : 0;
    body.sender.tableNo = app.GetMyTable();
    body.sender.chair = app.GetMyChair();
    body.sender.userId = app.GetUserId();
    app.GetMachineId(body.sender.machineId);
    return body;
}

}  // namespace

int CGameClient::LeaveSeat(int userId, int chair) { return Post(REQ_LEAVE_SEAT, MakeLeaveRequest(app_, userId, chair)); }

int CGameClient::LeaveGame(std::string& text, int userId, int chair) {
    int code = 0;
    std::vector<uint8_t> reply;
    if (!Send(text, REQ_LEAVE_GAME, MakeLeaveRequest(app_, userId, chair), code, reply, 1)) return 0;
    switch (code) {
    case ERR_KEEP_PLAYING:
        text = "生命不息，战斗不止，请继续游戏。\r\n(如果有玩家长时间不活动，请您等待2分钟后再退出)";
        return 1;
    case ERR_RANDOM_SEAT_WAIT:
        text = FormatText("系统已经为您分配了随机桌位，\r\n\r\n必须再等 %d 秒钟才能离开。", ReadInt(reply, 0).value_or(0));
        return 1;
    case ERR_RESULT_PENDING: text = "离开游戏失败，请等待本局结果提交。"; return 1;
    default: return 0;
    }
}

int CGameClient::SendChatBody(uint32_t id, const std::string& text) {
    ChatRequest body{};
    body.head = MakeHead();
    app_.GetMachineId(body.machineId);
    CopyGbkText(body.text, text);  // at most 61 bytes, cut between two characters
    return Post(id, body);
}

int CGameClient::SendChat(const std::string& text) { return SendChatBody(REQ_CHAT, text); }

int CGameClient::SendChatNoEcho(const std::string& text) { return SendChatBody(REQ_CHAT_NOECHO, text); }

// The record the chat pane echoes is the same one (MakeCallRecord).
int CGameClient::CallPlayer(int userId) { return Post(REQ_CALL_PLAYER, MakeCallRecord(app_, userId)); }

int CGameClient::SendTableValue(int value) {
    TableValueRequest body{};
    body.head = MakeHead();
    body.value = value;
    return Post(REQ_TABLE_VALUE, body);
}

int CGameClient::ReportNetStats() {
    NetStatsRequest body{};
    body.userId = app_.GetUserId();
    // With no samples both figures stay 0 and the division is skipped. Four round trips of 900 ms
    // together give an average of 225.
    if (stats_.count > 0) {
        body.averageMs = std::min(stats_.totalMs / stats_.count, kMaxReportedMs);
        body.largestMs = std::min(stats_.largestMs, kMaxReportedMs);
    }
    stats_ = RoundTripStats{};  // whatever becomes of the report
    return Post(REQ_NET_STATS, body);
}

int CGameClient::SendLotteryBody(uint32_t id) {
    LotteryRequest body{};
    body.head = MakeHead();
    CopyMyName(body.userName, sizeof body.userName);
    app_.GetMachineId(body.machineId);
    return Post(id, body);
}

int CGameClient::SendLottery() { return SendLotteryBody(REQ_LOTTERY); }

int CGameClient::SendLottery2() { return SendLotteryBody(REQ_LOTTERY2); }

// Shared by SendStartChecked and ChangeTable2. Only RES_OK gives 1, and it also stops the
// idle-kick timer; the silver codes give 0 even when the reply is too short for the notice.
int CGameClient::ResultOfStart(int code, Body reply) {
    // The silver replies hold the silver I carry at 8 and the room's limit at 12.
    constexpr size_t kSilverReplySize = 16;
    switch (code) {
    case RES_SILVER_TOO_LOW:
        if (reply.size() >= kSilverReplySize) app_.OnSilverTooLow(reply);
        return 0;
    case RES_SILVER_TOO_HIGH:
        if (reply.size() >= kSilverReplySize) app_.OnSilverTooHigh(reply);
        return 0;
    case RES_OK: app_.StopIdleKickTimer(); return 1;
    default: return 0;
    }
}

int CGameClient::SendStartChecked(std::string& text) {
    text.clear();
    int code = 0;
    std::vector<uint8_t> reply;
    if (!Send(text, REQ_START_CHECKED, MakePlainRequest(), code, reply, 1)) return 0;
    return ResultOfStart(code, reply);
}

// Nothing is sent for a looker-on. Success does not touch the idle-kick timer here, whereas
// ChangeTable2 stops it through ResultOfStart.
int CGameClient::ChangeTable(std::string& text) {
    if (app_.IsLookerOn()) return 0;
    int code = 0;
    std::vector<uint8_t> reply;
    if (!Send(text, REQ_CHANGE_TABLE, MakePlainRequest(), code, reply, 1)) return 0;
    if (code == RES_OK) return 1;
    if (code == RES_CHANGE_TOO_OFTEN) {
        text = " <z=kv系统通知> <c=255>您的换桌操作过于频繁，请稍等片刻!\r\n";
        app_.AppendChatLine(text);
    }
    return 0;
}

int CGameClient::ChangeTable2(std::string& text) {
    // These conditions are tested before anything is sent, and a refusal here returns 0 with the
    // caller's text untouched.
    if (app_.IsLookerOn() || !app_.HasRoomFlag1() || !app_.CanChangeTable()) return 0;
    text.clear();
    int code = 0;
    std::vector<uint8_t> reply;
    if (!Send(text, REQ_CHANGE_TABLE2, MakePlainRequest(), code, reply, 1)) return 0;
    return ResultOfStart(code, reply);
}
