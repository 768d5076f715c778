#pragma once
// The framework's connection to the game server: the set-up (directly or through the
// proxy the hall's ini names), the connection key, the one synchronous request every
// request goes through, the time-outs per request, round-trip statistics, and the
// requests of the framework itself with their bodies and reply handling.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/body_reader.h"
#include "framework/request_bodies.h"
#include "net/wyd_proxy_socket.h"
#include "net/wyd_socket_client.h"

class CGameApp;

// The [PROXY] values of the hall's ini.
struct ProxySettings {
    int need = 0;  // 0: connect directly
    int port = 1080;
    int type = PROXY_SOCKS5;
    std::string host;
    std::string user;
    std::string password;  // never logged
};

struct RoundTripStats {
    uint32_t totalMs = 0;
    uint32_t count = 0;
    uint32_t largestMs = 0;
};

class CGameClient : public CWydSocketClient {
public:
    static constexpr int kConnectTimeoutSeconds = 10;
    static constexpr uint32_t kGreetingWaitMs = 10000;

    explicit CGameClient(CGameApp& app);
    ~CGameClient() override;

    // Reads the connection key, 32 hex digits in [SERVER] ConnectionKey of the program's
    // ini, and installs it with AES on every message. 0 when there is none; the
    // client then does not connect.
    virtual int InitTransform();
    virtual void Disconnect();
    // 1 when connected and greeted; proxyFailed becomes 1 when the proxy could not be
    // used.
    virtual int ConnectServer(const std::string& name, const std::string& host, uint16_t port, int& proxyFailed);
    virtual std::string GetProxyHost() const { return proxy_.host; }
    // Where deliveries go: the comm thread's queue.
    virtual void SetNotifyThread(platform::MessagePort* port) { notifyPort_ = port; }
    virtual void LoadProxySettings(const std::string& iniPath);
    const ProxySettings& GetProxySettings() const { return proxy_; }

    // One request: sends the body with the id and, when wantsReply is 1, waits for the
    // reply within the id's time-out. 1 with the reply's code and data; 0 with
    // errText telling why (no connection, send failure, time-out, a server text).
    virtual int SendRequest(std::string& errText, uint32_t id, Body body, int& code, std::vector<uint8_t>& reply,
                            int wantsReply);
    virtual int GetRequestTimeout(uint32_t id) const;
    // The texts of result codes; a code the table lacks leaves the text as it was.
    virtual void GetEnterErrorText(std::string& text, int code) const;
    virtual void GetBankErrorText(std::string& text, int code) const;
    virtual void GetCommonErrorText(std::string& text, int code) const;
    CGameApp& GetApp() const { return app_; }

    // ---- the framework's requests
    virtual int QueryGameRunning();
    virtual int GetGameState();
    virtual int CheckVersion(std::string& text, int& requiredMajor, int& requiredMinor);
    virtual int EnterGame(std::string& text);
    virtual int ClaimSilverReward(std::string& text, int amount);
    virtual int SendStart();
    virtual int LeaveSeat(int userId, int chair);
    virtual int LeaveGame(std::string& text, int userId, int chair);
    virtual int SendChat(const std::string& text);
    virtual int SendChatNoEcho(const std::string& text);
    virtual int CallPlayer(int userId);
    virtual int SendTableValue(int value);
    virtual int ReportNetStats();
    virtual int SendLottery();
    virtual int SendLottery2();
    virtual int FillEnterUserBlock(EnterUserBlock& block);
    virtual int FillEnterSeatBlock(SeatWireRecord& record);
    virtual void StoreGameData(Body data);
    virtual int SendStartChecked(std::string& text);
    virtual int ChangeTable(std::string& text);
    virtual int ChangeTable2(std::string& text);
    virtual int OpenSafeBox(std::string& text, uint8_t (&block)[kSafeBoxBlockSize]);
    virtual int MoveSilverToSafeBox(std::string& text, int& amount, int& code);
    virtual int MoveSilverFromSafeBox(std::string& text, int amount, const std::string& protectionAnswer);
    virtual int QuerySafeBox(std::string& text, uint8_t (&block)[kSafeBoxQueryBlockSize], int& code);
    virtual int GetReliefConfig(std::string& text, int value, uint8_t (&block)[kReliefConfigBlockSize]);
    virtual int ClaimRelief(std::string& text, int value, int kind, int& amount);
    virtual int ClaimReliefWithId(std::string& text, int value, int kind, int& amount);

    const RoundTripStats& GetStats() const { return stats_; }
    int GetConnectedPort() const { return connectedPort_; }
    const std::string& GetConnectedHost() const { return serverHost_; }
    // Where the round-trip clock comes from; tests give their own.
    void SetTickSource(std::function<uint32_t()> ticks) { ticks_ = std::move(ticks); }

private:
    template <typename Record>
    int Send(std::string& text, uint32_t id, const Record& body, int& code, std::vector<uint8_t>& reply,
             int wantsReply) {
        return SendRequest(text, id, BytesOf(body), code, reply, wantsReply);
    }
    // A body that goes without waiting: its result is only whether it went.
    template <typename Record>
    int Post(uint32_t id, const Record& body) {
        std::string text;
        int code = 0;
        std::vector<uint8_t> reply;
        return Send(text, id, body, code, reply, 0);
    }
    RequestHead MakeHead() const;
    SilverHead MakeSilverHead(int amount) const;
    // My seat record's name, when I have one.
    void CopyMyName(char* field, size_t width) const;
    PlainRequest MakePlainRequest() const;
    int SendChatBody(uint32_t id, const std::string& text);
    int SendLotteryBody(uint32_t id);
    int ResultOfStart(int code, Body reply);
    int QuerySafeBoxBlock(std::string& text, uint32_t id, std::span<uint8_t> block, int& code);
    int SendTransfer(std::string& text, uint32_t id, int kind, int amount, const std::string& protectionAnswer,
                     int& code, std::vector<uint8_t>& reply);
    int ClaimReliefBody(std::string& text, uint32_t id, Body body, int kind, int& amount);

    CGameApp& app_;
    uint8_t key_[16] = {};
    bool hasKey_ = false;
    int connectedPort_ = 0;
    std::string connectionName_;
    std::string serverHost_;
    ProxySettings proxy_;
    platform::MessagePort* notifyPort_ = nullptr;
    CBlockingProxySocket proxySocket_;
    RoundTripStats stats_;
    std::function<uint32_t()> ticks_;
};
