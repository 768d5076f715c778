/*
 * Sets up the game server connection and carries requests over it, one blocking call at a time for
 * the caller. InitTransform must succeed before ConnectServer, which refuses to connect without a
 * key; LoadProxySettings decides whether the connection is direct or goes through proxySocket_.
 * SendRequest then takes its time limit from GetRequestTimeout, waits, and turns the outcome into
 * a code, a text and reply data.
 */
#include "framework/game_client.h"

#include "framework/game_app.h"
#include "framework/request_ids.h"
#include "framework/text_utils.h"
#include "net/wyd_codec.h"
#include "net/wyd_log.h"
#include "platform/core/blocking_wait.h"
#include "platform/core/clock.h"
#include "platform/core/codepage.h"
#include "platform/core/ini_file.h"

namespace {

constexpr size_t kMaxHostLength = 31;  // the host field holds 31 characters and a NUL
constexpr int kProxyTimeoutSeconds = 10;

}  // namespace

CGameClient::CGameClient(CGameApp& app)
    : CWydSocketClient(nullptr, 0, 0, 0, 1, WYD_MAX_FRAGMENT), app_(app), ticks_(platform::TickCount) {}

CGameClient::~CGameClient() { Disconnect(); }

// The 32 hex digits fill the 16 bytes of key_, hence the 128 bits below. On failure the log names
// the ini file but not the value found there.
int CGameClient::InitTransform() {
    const std::string iniPath = app_.GetIniPath();
    hasKey_ = ParseHexKey(platform::IniFile(iniPath).GetString("SERVER", "ConnectionKey"), key_);
    if (!hasKey_) {
        LogWrite("no connection key: [SERVER] ConnectionKey of %s must hold 32 hex digits", iniPath.c_str());
        return 0;
    }
    return SetTransform(key_, 128, WYD_CIPHER_AES, 0);
}

void CGameClient::LoadProxySettings(const std::string& iniPath) {
    const platform::IniFile ini(iniPath);
    const ProxySettings defaults;
    // A missing number falls back to the defaults of ProxySettings: a direct connection, port 1080
    // and SOCKS5.
    proxy_.need = ini.GetInt("PROXY", "Need", defaults.need);
    proxy_.port = ini.GetInt("PROXY", "Port", defaults.port);
    proxy_.type = ini.GetInt("PROXY", "Sock", defaults.type);
    proxy_.host = ini.GetString("PROXY", "Host");
    proxy_.user = ini.GetString("PROXY", "User");
    proxy_.password = ini.GetString("PROXY", "pwd");
}

// The old connection is closed first, so even a refused attempt ends it. proxyFailed is only ever
// set to 1 here, so the caller must start it at 0. Port, name and host are remembered on success
// alone.
int CGameClient::ConnectServer(const std::string& name, const std::string& host, uint16_t port, int& proxyFailed) {
    platform::ScopedWaitCursor busy;
    CWydSocketClient::Close();
    if (!hasKey_) {
        LogWrite("not connecting to %s: the connection key is not set", host.c_str());
        return 0;
    }
    // A host of 31 characters passes, one of 32 is refused.
    if (host.size() > kMaxHostLength) {
        // Cutting the name would reach some other host.
        LogWrite("not connecting: the server host has more than %zu characters", kMaxHostLength);
        return 0;
    }
    static constexpr uint32_t kGreetingLength = sizeof kWydClientGreeting;  // 20 characters and the NUL
    const int connected = platform::RunBlocking([&] {
        if (!proxy_.need)
            return Connect(host, port, kConnectTimeoutSeconds, notifyPort_, 0, kWydClientGreeting, kGreetingLength,
                           kGreetingWaitMs);
        if (!proxySocket_.ConnectWithTimeout(host, port, proxy_.type, proxy_.host, static_cast<uint16_t>(proxy_.port),
                                             proxy_.user.c_str(), proxy_.password.c_str(), kProxyTimeoutSeconds)) {
            proxyFailed = 1;
            return 0;
        }
        // From here the connection alone owns the tunnel's socket.
        return Attach(proxySocket_.Detach(), notifyPort_, 0, kWydClientGreeting, kGreetingLength, kGreetingWaitMs);
    });
    if (connected) {
        connectedPort_ = port;
        connectionName_ = name;
        serverHost_ = host;
    }
    return connected;
}

void CGameClient::Disconnect() {
    // The proxy socket still holds something only when its tunnel was not handed over to the
    // connection by Detach.
    if (proxySocket_.GetSocket() != platform::kNoSocket) proxySocket_.Close();
    CWydSocketClient::Close();
}

// With wantsReply, 1 means that a reply came, not that the server agreed: the caller must still
// look at code. A send failure without a time-out leaves code as the caller set it.
int CGameClient::SendRequest(std::string& errText, uint32_t id, Body body, int& code, std::vector<uint8_t>& reply,
                             int wantsReply) {
    platform::ScopedWaitCursor busy;
    reply.clear();
    if (!IsConnected()) {
        code = ERR_NOT_CONNECTED;
        errText = "与服务器连接断开。";
        return 0;
    }
    WydDeliveryHead head;
    head.socket = static_cast<uint32_t>(GetSocket());
    head.wantsReply = wantsReply ? 1 : 0;
    WydMessage request;
    request.head[1] = id;
    request.data.assign(body.begin(), body.end());
    WydMessage response;
    int timedOut = 0;
    // Seconds to milliseconds: the default of 10 becomes 10000.
    const uint32_t waitMs = static_cast<uint32_t>(GetRequestTimeout(id)) * 1000;
    const uint32_t started = ticks_();
    if (!platform::RunBlocking([&] { return SendAndWait(head, request, &response, &timedOut, waitMs, 0, 0, 1); })) {
        if (timedOut) {
            code = ERR_TIMEOUT;
            errText = "请求处理超时。";
        } else {
            errText = "请求发送失败。";
        }
        return 0;
    }
    if (!wantsReply) {
        code = 0;
        return 1;
    }
    // Failed requests and those without a reply have returned by now and do not count; a reply
    // with a server text does. The unsigned difference survives a wrap of the clock.
    const uint32_t elapsed = ticks_() - started;
    ++stats_.count;
    stats_.totalMs += elapsed;
    if (elapsed > stats_.largestMs) stats_.largestMs = elapsed;

    code = static_cast<int>(response.Id());
    reply = std::move(response.data);
    if (code == RES_SERVER_TEXT) {
        // The reply is a text of the server's, read up to its NUL or its end.
        errText = platform::GbkToUtf8(ReadText(reply, 0));
        // The text has been copied to errText, so the caller gets no data with this failure.
        reply.clear();
        return 0;
    }
    GetEnterErrorText(errText, code);
    return 1;
}

int CGameClient::GetRequestTimeout(uint32_t id) const {
    switch (id) {
    case REQ_ENTER_GAME:
    case REQ_CLAIM_RELIEF:
    case REQ_CLAIM_RELIEF_ID:
    case REQ_RELIEF_CONFIG: return 30;
    case REQ_VERSION_CHECK: return 15;
    case REQ_LEAVE_GAME:
    case REQ_QUERY_GAME_RUNNING: return 5;
    default: return 10;
    }
}
