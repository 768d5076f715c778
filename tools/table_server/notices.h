#pragma once
// Notifications the table server sends when a test or the person at the loopback game
// asks for them: seats and lookers-on of the fixture coming and going, scores, silver,
// awards, system texts, the lottery and a looker-on's request to see the cards. The
// bodies are written by their byte offsets. A command line names one:
//
//   seat <user>                 leave <user>               looker-left <user>
//   view-cards <looker-on>      (the looker-on asks the watched player to see the cards)
//   scores <user>:<score>:<silver>:<level>[:<level name>] ...
//   silver <user> <chair> <kind> <amount> <total> <base silver> <place>
//   award <user> <target> <kind> <game> <total> <amount> <recharge bits> <chair>
//   system <text>               lottery-info <text>        broadcast <sender> <text>
//   lottery-result <status> <prize> <remaining> <used> <played> <rounds per draw> <maximum> <prize text> [<code>]
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/table_server/fixture.h"
#include "tools/table_server/records.h"

namespace table_server {

struct Notice {
    uint32_t id = 0;
    Bytes body;
};

struct ScoreEntry {
    int32_t userId = 0;
    int32_t score = 0;
    int32_t silver = 0;
    int32_t level = 0;
    std::string levelName;
};

struct SilverChange {
    int32_t userId = 0, chair = 0, kind = 0, amount = 0, total = 0, baseSilver = 0, place = 0;
};

struct Award {
    int32_t userId = 0, target = 0, kind = 0, gameId = 0, total = 0, amount = 0, recharge = 0, chair = 0;
};

struct LotteryResult {
    int32_t status = 0, prize = 0, remaining = 0, used = 0, played = 0, roundsPerDraw = 0, maximum = 0;
    std::string prizeText, code;
};

Bytes ScoresBody(const std::vector<ScoreEntry>& scores);
Bytes SilverBody(const SilverChange& change);
Bytes AwardBody(const Award& award);
Bytes SystemMessageBody(const std::string& text);
Bytes LotteryInfoBody(const std::string& text);
Bytes LotteryResultBody(const LotteryResult& result);
Bytes LotteryBroadcastBody(const std::string& sender, const std::string& text);
Bytes ViewCardsRequestBody(const FixtureUser& looker, const Fixture& fixture);

// The notice a command line asks for; nothing for a line that is not one (or names a
// user the fixture lacks).
std::optional<Notice> ParseNotice(std::string_view line, const Fixture& fixture);

}  // namespace table_server
