#pragma once
// A game client whose SendRequest is scripted: every request is recorded and the next
// scripted answer (result, code, reply, text) comes back; without one, RES_OK.
#include <deque>
#include <string>
#include <vector>

#include "framework/game_client.h"
#include "framework/request_ids.h"
#include "framework_fixtures.h"

namespace framework_test {

struct SentRequest {
    uint32_t id = 0;
    std::vector<uint8_t> body;
    int wantsReply = 0;
};

struct ScriptedAnswer {
    int result = 1;
    int code = RES_OK;
    std::vector<uint8_t> reply;
    std::string text;  // what a failing SendRequest leaves
};

class ScriptedClient : public CGameClient {
public:
    using CGameClient::CGameClient;

    int SendRequest(std::string& errText, uint32_t id, Body body, int& code, std::vector<uint8_t>& reply,
                    int wantsReply) override {
        sent.push_back({id, {body.begin(), body.end()}, wantsReply});
        ScriptedAnswer answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        if (!wantsReply) return answer.result;
        if (!answer.result) {
            errText = answer.text;
            return 0;
        }
        code = answer.code;
        reply = answer.reply;
        GetEnterErrorText(errText, code);
        return 1;
    }

    // The ids of the requests sent, in order.
    std::vector<uint32_t> SentIds() const {
        std::vector<uint32_t> ids;
        for (const SentRequest& request : sent) ids.push_back(request.id);
        return ids;
    }

    std::deque<ScriptedAnswer> answers;
    std::vector<SentRequest> sent;
};

// An application that records what the requests make the panes and boxes do.
class RecordingApp : public CGameApp {
public:
    using CGameApp::CGameApp;
    std::span<uint8_t> GetGameDataBuffer() override { return gameData; }
    void SetupIdleKick() override { ++idleKicks; }
    void StopIdleKickTimer() override { ++idleKickStops; }
    void AppendChatLine(const std::string& markup) override { chatLines.push_back(markup); }
    void OnSilverTooLow(Body reply) override { silverLow.assign(reply.begin(), reply.end()); }
    void OnSilverTooHigh(Body reply) override { silverHigh.assign(reply.begin(), reply.end()); }

    std::array<uint8_t, 16> gameData{};
    int idleKicks = 0;
    int idleKickStops = 0;
    std::vector<std::string> chatLines;
    std::vector<uint8_t> silverLow, silverHigh;
};

}  // namespace framework_test
