// The three tables that turn result codes into the texts shown to the user.
#include <map>

#include "framework/game_client.h"
#include "framework/request_ids.h"
#include "framework/result_texts.h"

namespace {

using TextTable = std::map<int, const char*>;

// Both GetEnterErrorText and GetCommonErrorText search this table first, so a code that also stood
// in a later table would show the text given here.
const TextTable kSharedTexts = {
    {ERR_OBJECT_MISSING, "对象不存在。"},
    {ERR_OBJECT_EXISTS, "对象已存在。"},
    {ERR_REQUEST_FAILED, kTextRequestFailed},
    {ERR_UNSUPPORTED, "不支持的请求。"},
};

const TextTable kEnterTexts = {
    {ERR_AUTH_FAILED, "用户认证失败。"},
    {ERR_GAME_NOT_READY, "游戏还没有准备好,请稍候再旁观。"},
    {ERR_NO_LOOKER_SEAT, "没有空余的旁观位置。"},
    {ERR_ENTER_FAILED, "进入游戏失败，请重新开始。"},
    {ERR_ENTER_FAILED2, "进入游戏失败，请重新开始。"},
    {ERR_ENTER_FAILED3, "进入游戏失败，请重新开始。"},
};

// GetBankErrorText reads this table too, but only for the codes in kBankCodes; a new entry stays
// hidden from the safe-box requests until its code is added there.
const TextTable kCommonTexts = {
    {ERR_BAD_PARAMETER, "无效的参数。"},
    {ERR_BAD_PASSWORD, "密码错误。"},
    {ERR_NOT_SUPPORTED, "该功能暂不支持。"},
    {ERR_MAINTENANCE, "非常抱歉，系统正在维护中，请稍候再操作。"},
    {ERR_WEAK_PASSWORD, "密码太简单，容易被盗号，请换一个密码。"},
    {ERR_DISCONNECTED, "与服务器连接已经断开。"},
    {ERR_REAUTH, "请求失败，请您重新登录大厅进行身份验证。"},
    {ERR_NO_PERMISSION, "没有许可！"},
    {ERR_PASSWORD_LENGTH, "密码位数不正确。"},
    {ERR_NOT_LOGGED_IN, "请先登录游戏大厅。"},
    {ERR_ROOM_CLOSED, "对不起，此房间已关闭，请到别的房间。"},
    {ERR_NAME_LENGTH, "用户名位数不正确。"},
    {ERR_ROOM_PAUSED, "该房间暂时关闭，请换一个房间。"},
    {ERR_BAD_ID_NUMBER, "身份证号码无效，请准确输入您本人的身份证号码。"},
    {ERR_BAD_REAL_NAME, "真实姓名无效，请准确输入您本人的真实姓名。"},
    {ERR_ROOM_NOT_OPEN, "房间未开放。"},
    {ERR_SERVER_BUSY, "服务器繁忙！"},
    {ERR_ACCOUNT_DISABLED, "帐户已被禁用，请与管理员联系。"},
};

// The codes of the common table that the safe-box requests show as they are.
constexpr int kBankCodes[] = {ERR_NOT_SUPPORTED, ERR_MAINTENANCE,  ERR_DISCONNECTED, ERR_REAUTH,
                              ERR_PASSWORD_LENGTH, ERR_NOT_LOGGED_IN, ERR_ROOM_CLOSED, ERR_ROOM_PAUSED,
                              ERR_ROOM_NOT_OPEN, ERR_SERVER_BUSY,  ERR_ACCOUNT_DISABLED};

// A code without an entry leaves text as it was, so the caller's earlier text survives.
bool Lookup(const TextTable& table, std::string& text, int code) {
    const auto found = table.find(code);
    if (found == table.end()) return false;
    text = found->second;
    return true;
}

}  // namespace

// The second result is dropped on purpose of the contract: for a code in neither table, text keeps
// what the caller had in it.
void CGameClient::GetEnterErrorText(std::string& text, int code) const {
    if (!Lookup(kSharedTexts, text, code)) Lookup(kEnterTexts, text, code);
}

void CGameClient::GetCommonErrorText(std::string& text, int code) const {
    if (!Lookup(kSharedTexts, text, code)) Lookup(kCommonTexts, text, code);
}

// Unlike its two siblings it replaces text for every code, and it does not consult kSharedTexts.
// ERR_BAD_PASSWORD, for example, has an entry in kCommonTexts but is not in kBankCodes, so it ends
// at the general failure text below.
void CGameClient::GetBankErrorText(std::string& text, int code) const {
    for (int bankCode : kBankCodes)
        if (bankCode == code && Lookup(kCommonTexts, text, code)) return;
    text = "操作失败！";
}
