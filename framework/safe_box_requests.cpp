// The framework's requests about silver: the safe box, the silver reward and relief.
#include <cinttypes>
#include <cstring>

#include "framework/game_app.h"
#include "framework/game_client.h"
#include "framework/gbk_field.h"
#include "framework/request_ids.h"
#include "framework/result_texts.h"
#include "framework/saturating.h"
#include "framework/text_utils.h"
#include "rules/gbk_text.h"

// The fields follow the declaration order of SilverHead; as most are plain int32_t, swapping two
// would still compile and send wrong values.
SilverHead CGameClient::MakeSilverHead(int amount) const {
    return SilverHead{app_.GetUserId(), app_.GetGameId(), app_.GetRoomId(), app_.GetMyTable(), app_.GetMyChair(),
                      amount};
}

// Returns 1 only when the server answers RES_OK; on other codes text is chosen from the code and
// the result is 0.
int CGameClient::ClaimSilverReward(std::string& text, int amount) {
    // A negative amount sends nothing and leaves text alone; zero is still sent.
    if (amount < 0) return 0;
    RewardRequest body{};
    body.head = MakeSilverHead(amount);
    app_.GetMachineId(body.machineId);
    int code = 0;
    std::vector<uint8_t> reply;
    if (!Send(text, REQ_CLAIM_SILVER_REWARD, body, code, reply, 1)) return 0;
    // The room's limit can be quoted only if the reply holds an int; without one,
    // ERR_ABOVE_ROOM_MAX falls through to GetCommonErrorText.
    const std::optional<int32_t> first = ReadInt(reply, 0);
    if (code == RES_OK) return 1;
    if (code == ERR_REWARD_FAILED)
        text = kTextRequestFailed;
    else if (code == ERR_ABOVE_ROOM_MAX && first)
        text = FormatText(kTextAboveRoomMax, *first);
    else if (code == ERR_ROOM_NO_SILVER)
        text = FormatText(kTextRoomNoSilver, app_.GetWindowTitle().c_str());
    else
        GetCommonErrorText(text, code);
    return 0;
}

// A looker-on is turned away before anything is sent. The result code stays local here, while
// QuerySafeBox hands it to its caller.
int CGameClient::OpenSafeBox(std::string& text, uint8_t (&block)[kSafeBoxBlockSize]) {
    if (app_.IsLookerOn()) return 0;
    int code = 0;
    return QuerySafeBoxBlock(text, REQ_SAFEBOX_OPEN, block, code);
}

int CGameClient::QuerySafeBox(std::string& text, uint8_t (&block)[kSafeBoxQueryBlockSize], int& code) {
    return QuerySafeBoxBlock(text, REQ_SAFEBOX_QUERY, block, code);
}

// Shared by the open and the query request, which differ in their id and block size. The block is
// written only when the result is 1.
int CGameClient::QuerySafeBoxBlock(std::string& text, uint32_t id, std::span<uint8_t> block, int& code) {
    // Set before sending, so that a failure which supplies no text of its own still has one to
    // show.
    text = "保险箱打开失败。";
    SafeBoxRequest body{};
    body.userId = app_.GetUserId();
    body.gameId = app_.GetGameId();
    app_.GetMachineId(body.machineId);
    std::vector<uint8_t> reply;
    if (!Send(text, id, body, code, reply, 1)) return 0;
    if (code == RES_OK) {
        // A reply shorter than the block fails although code is RES_OK, so callers must go by the
        // return value and not by code alone. Extra bytes at the end are ignored.
        if (reply.size() < block.size()) return 0;
        std::memcpy(block.data(), reply.data(), block.size());
        return 1;
    }
    GetBankErrorText(text, code);
    return 0;
}

// Builds the body for both directions; id and kind must be passed as a matching pair. The result
// tells only whether the exchange worked, and the callers still have to check code.
int CGameClient::SendTransfer(std::string& text, uint32_t id, int kind, int amount,
                              const std::string& protectionAnswer, int& code, std::vector<uint8_t>& reply) {
    TransferRequest body{};
    body.head = MakeSilverHead(amount);
    CopyGbkText(body.protectionAnswer, protectionAnswer);
    app_.GetMachineId(body.machineId);
    const SeatRecord* me = app_.FindUser(app_.GetUserId());
    body.seatSilver = me ? me->silver : 0;
    body.kind = kind;
    return Send(text, id, body, code, reply, 1);
}

namespace {

// The texts the two transfers share; false for a code they do not share.
bool SharedTransferText(std::string& text, int code, Body reply, const std::string& title) {
    const std::optional<int32_t> first = ReadInt(reply, 0);
    switch (code) {
    case ERR_ROOM_NO_SILVER: text = FormatText(kTextRoomNoSilver, title.c_str()); return true;
    case ERR_ALREADY_READY: text = kTextAlreadyReady; return true;
    case ERR_GAME_PLAYING: text = kTextGamePlaying; return true;
    case ERR_ABOVE_ROOM_MAX:
        // Without the limit in the reply there is nothing to quote; false sends both callers on to
        // GetBankErrorText.
        if (!first) return false;
        text = FormatText(kTextAboveRoomMax, *first);
        return true;
    default: return false;
    }
}

}  // namespace

// Here amount is both input and output: it changes only on ERR_GIFT_KEEP, where it becomes the sum
// the server would allow. The result is still 0, so a caller that wants to move that sum must call
// again.
int CGameClient::MoveSilverToSafeBox(std::string& text, int& amount, int& code) {
    if (!app_.IsSafeBoxTransferAllowed()) return 0;
    std::vector<uint8_t> reply;
    if (!SendTransfer(text, REQ_GAME_TO_SAFEBOX, TRANSFER_INTO_SAFE_BOX, amount, {}, code, reply)) return 0;
    if (code == RES_OK) return 1;
    // What these two ints mean depends on code: a number of rounds, minutes or silver. Each branch
    // that quotes one first checks that the reply held it.
    const std::optional<int32_t> first = ReadInt(reply, 0), second = ReadInt(reply, 4);
    if (code == ERR_SAFEBOX_SHORT) {
        text = "您的划帐数额超过现在拥有的金额。";
    } else if (code == ERR_GIFT_MIN_ROUNDS && first) {
        text = FormatText("很抱歉，由于您在初次进入游戏房间时获赠了银两，\r\n请您至少玩 %d 局才能转出。", *first);
    } else if (code == ERR_GIFT_MIN_MINUTES && first) {
        text = FormatText("很抱歉，由于您在初次进入游戏房间时获赠了银两，\r\n请您至少玩 %d 分钟才能转出。", *first);
    } else if (code == ERR_GIFT_KEEP && second) {
        // The difference is taken in 64 bits because two ints can overflow an int. With 5000 and
        // 2000 in the reply, 3000 may go out and 2000 must stay, and amount becomes 3000.
        const int64_t allowed = int64_t{*first} - *second;
        text = FormatText("很抱歉，由于您在初次进入游戏房间时获赠了银两,系统只允许你转出%" PRId64 "两。(至少保留%d两)",
                          allowed, *second);
        amount = ClampToInt(allowed);
    } else if (code == ERR_BELOW_ROOM_MIN && first) {
        text = FormatText("低于房间最低银子限制【%d两】。", *first);
    } else if (!SharedTransferText(text, code, reply, app_.GetWindowTitle())) {
        GetBankErrorText(text, code);
    }
    return 0;
}

// Takes amount by value, so unlike MoveSilverToSafeBox it never proposes another sum. On success
// text is set too, with a message of its own.
int CGameClient::MoveSilverFromSafeBox(std::string& text, int amount, const std::string& protectionAnswer) {
    if (!app_.IsSafeBoxTransferAllowed()) return 0;
    int code = 0;
    std::vector<uint8_t> reply;
    if (!SendTransfer(text, REQ_SAFEBOX_TO_GAME, TRANSFER_INTO_GAME, amount, protectionAnswer, code, reply)) return 0;
    const std::string& title = app_.GetWindowTitle();
    if (code == RES_OK) {
        text = "银子已经成功划入您指定的游戏。";
        return 1;
    }
    // The same reply bytes are read in two ways: as 32-bit ints at 0 and 4 for the daily limit,
    // and as 64-bit ints at 0 and 8 for the monthly one. Only code tells which reading applies.
    const std::optional<int32_t> movedToday = ReadInt(reply, 0), dailyLimit = ReadInt(reply, 4);
    const std::optional<int64_t> movedThisMonth = ReadInt64(reply, 0), monthlyLimit = ReadInt64(reply, 8);
    if (code == ERR_BAD_PARAMETER) {
        text = "保护密码计算结果错误。";
    } else if (code == ERR_SAFEBOX_SHORT) {
        text = "您的保险箱里的银子不够。";
    } else if (code == ERR_PROTECT_LOCKED) {
        text = "由于您连续的保护密码计算结果错误,系统禁止您在这段时间内取银子。";
    } else if (code == ERR_DAILY_LIMIT && dailyLimit) {
        // A reply that reaches the int at 4 also holds the one at 0, so checking dailyLimit covers
        // movedToday. With a limit of 1000 and 400 moved, 600 remain; with 1000 moved, 0 remain
        // and the text says to wait until tomorrow.
        const int64_t remaining = int64_t{*dailyLimit} - *movedToday;
        text = remaining < 1 ? FormatText("系统限定每日划入【%s】不能超过%d两，\r\n今天您已经超限，到明天才能划银。",
                                          title.c_str(), *dailyLimit)
                             : FormatText("系统限定每日划入【%s】不能超过%d两，\r\n今天您最多还可以划入%" PRId64 "两。",
                                          title.c_str(), *dailyLimit, remaining);
    } else if (code == ERR_MONTHLY_LIMIT && monthlyLimit) {
        // These operands already fill 64 bits, so a plain subtraction could overflow;
        // SaturatingSub stops at the end of the range, which keeps the sign right for the test
        // below.
        const int64_t remaining = SaturatingSub(*monthlyLimit, *movedThisMonth);
        text = remaining <= 0
                   ? FormatText("系统限定每月划入游戏不能超过%" PRId64 "两，\r\n本月您已经超限，到下个月才能划银。",
                                *monthlyLimit)
                   : FormatText("系统限定每月划入游戏总额不能超过%" PRId64 "两，\r\n本月您最多还可以划入%" PRId64 "两。",
                                *monthlyLimit, remaining);
    } else if (!SharedTransferText(text, code, reply, title)) {
        GetBankErrorText(text, code);
    }
    return 0;
}

// The block is filled only when the result is 1. A refusal by the server sets no text here from
// its code.
int CGameClient::GetReliefConfig(std::string& text, int value, uint8_t (&block)[kReliefConfigBlockSize]) {
    ReliefConfigRequest body{};
    body.head = MakeHead();
    body.value = value;
    int code = 0;
    std::vector<uint8_t> reply;
    if (!Send(text, REQ_RELIEF_CONFIG, body, code, reply, 1) || code != RES_OK || reply.size() < sizeof block)
        return 0;
    std::memcpy(block, reply.data(), sizeof block);
    return 1;
}

// The common end of both relief claims, which differ only in the body and id they pass.
int CGameClient::ClaimReliefBody(std::string& text, uint32_t id, Body body, int kind, int& amount) {
    // Cleared first, so every failure below leaves 0 and not a stale sum.
    amount = 0;
    if (app_.IsLookerOn() || (kind != 0 && kind != 1)) return 0;
    int code = 0;
    std::vector<uint8_t> reply;
    if (!SendRequest(text, id, body, code, reply, 1) || code != RES_OK) return 0;
    const std::optional<int32_t> granted = ReadInt(reply, 0);
    // RES_OK without an int in the reply counts as a failure, since the sum granted is unknown.
    if (!granted) return 0;
    amount = *granted;
    return 1;
}

int CGameClient::ClaimRelief(std::string& text, int value, int kind, int& amount) {
    ReliefRequest body{};
    body.head = MakeHead();
    CopyMyName(body.userName, sizeof body.userName);
    body.value = value;
    body.kind = kind;
    return ClaimReliefBody(text, REQ_CLAIM_RELIEF, BytesOf(body), kind, amount);
}

// Differs from ClaimRelief in its request id, a wider name field and the machine id in the body.
int CGameClient::ClaimReliefWithId(std::string& text, int value, int kind, int& amount) {
    ReliefWithIdRequest body{};
    body.head = MakeHead();
    CopyMyName(body.userName, sizeof body.userName);
    body.value = value;
    body.kind = kind;
    app_.GetMachineId(body.machineId);
    return ClaimReliefBody(text, REQ_CLAIM_RELIEF_ID, BytesOf(body), kind, amount);
}
