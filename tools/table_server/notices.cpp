/*
 * Builds notification bodies field by field and turns a command line into one of them. ParseNotice
 * picks the command from the first word, splits the line again with the word count that command
 * needs, checks the numbers and hands them to the matching body function. Bodies start zeroed, so
 * bytes without a field here stay 0. A bad number, a missing word or an unknown user yields
 * nothing.
 */
#include "tools/table_server/notices.h"

#include <charconv>
#include <sstream>

#include "tools/table_server/protocol.h"

namespace table_server {
namespace {

// A score body is a 20-byte head and then 52 bytes per player, so two players make 20 + 2 * 52 =
// 124 bytes.
constexpr size_t kScoreRecordsAt = 20, kScoreRecordSize = 52;
constexpr size_t kTextWidth = 256;

// from_chars stops at the first character it cannot use, so it has to reach the end of the text:
// "12x" is refused, not read as 12. Empty text, a leading plus sign and values beyond 32 bits are
// refused too.
std::optional<int32_t> Number(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The words of the line; the last of `count` words takes the rest of the line.
std::vector<std::string> Words(std::string_view line, size_t count) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string word;
    while (words.size() + 1 < count && in >> word) words.push_back(word);
    // The loop stops one word short of count, and this takes what follows with its inner blanks.
    // For "system Hello all" and a count of 2 the words are "system" and "Hello all".
    std::string rest;
    std::getline(in >> std::ws, rest);
    if (!rest.empty()) words.push_back(rest);
    return words;
}

// The numbers of words[1 ..]: nothing unless there are exactly `count` and each is one.
std::optional<std::vector<int32_t>> Numbers(const std::vector<std::string>& words, size_t count) {
    if (words.size() != count + 1) return std::nullopt;
    std::vector<int32_t> numbers;
    for (size_t i = 1; i < words.size(); ++i) {
        const std::optional<int32_t> n = Number(words[i]);
        if (!n) return std::nullopt;
        numbers.push_back(*n);
    }
    return numbers;
}

std::optional<ScoreEntry> ScoreOf(std::string_view field) {
    std::vector<std::string_view> parts;
    while (true) {
        const size_t colon = field.find(':');
        parts.push_back(field.substr(0, colon));
        if (colon == std::string_view::npos) break;
        field.remove_prefix(colon + 1);
    }
    // Four parts are the numbers, an optional fifth the level name. "5:100:20:3" leaves the name
    // empty; a name holding a colon makes a sixth part and is refused.
    if (parts.size() < 4 || parts.size() > 5) return std::nullopt;
    ScoreEntry entry;
    int32_t* numbers[] = {&entry.userId, &entry.score, &entry.silver, &entry.level};
    for (size_t i = 0; i < 4; ++i) {
        const std::optional<int32_t> n = Number(parts[i]);
        if (!n) return std::nullopt;
        *numbers[i] = *n;
    }
    if (parts.size() == 5) entry.levelName = std::string(parts[4]);
    return entry;
}

}  // namespace

Bytes ScoresBody(const std::vector<ScoreEntry>& scores) {
    Bytes body(kScoreRecordsAt + kScoreRecordSize * scores.size(), 0);
    PutInt(body, 0, static_cast<int32_t>(scores.size()));
    for (size_t i = 0; i < scores.size(); ++i) {
        const size_t at = kScoreRecordsAt + kScoreRecordSize * i;
        PutInt(body, at, scores[i].userId);
        PutInt(body, at + 8, scores[i].score);
        PutInt(body, at + 12, scores[i].silver);
        PutInt(body, at + 16, scores[i].level);
        PutText(body, at + 20, 32, scores[i].levelName);
    }
    return body;
}

Bytes SilverBody(const SilverChange& c) {
    Bytes body(28, 0);
    const int32_t fields[] = {c.userId, c.chair, c.kind, c.amount, c.total, c.baseSilver, c.place};
    for (size_t i = 0; i < std::size(fields); ++i) PutInt(body, 4 * i, fields[i]);
    return body;
}

// Unlike the silver body this one has gaps, so each value is placed by its own offset. The chair
// sits last, at 112, and ends the 116 bytes.
Bytes AwardBody(const Award& a) {
    Bytes body(116, 0);
    PutInt(body, 0, a.userId);
    PutInt(body, 4, a.target);
    PutInt(body, 8, a.kind);
    PutInt(body, 12, a.gameId);
    PutInt(body, 24, a.total);
    PutInt(body, 32, a.amount);
    PutInt(body, 40, a.recharge);
    PutInt(body, 112, a.chair);
    return body;
}

Bytes SystemMessageBody(const std::string& text) {
    // Only the head is sized here; PutText grows the body by the full field, to 16 + 256 = 272
    // bytes whatever the length of the text.
    Bytes body(16, 0);
    PutText(body, 16, kTextWidth, text);
    return body;
}

Bytes LotteryInfoBody(const std::string& text) {
    Bytes body(40, 0);
    PutText(body, 40, kTextWidth, text);
    return body;
}

Bytes LotteryResultBody(const LotteryResult& r) {
    Bytes body(32, 0);
    // The values start at byte 4, so the seventh ends at 32, where the prize text begins. With the
    // code's 64 bytes from 48 the body comes to 112.
    const int32_t fields[] = {r.status, r.prize, r.remaining, r.used, r.played, r.roundsPerDraw, r.maximum};
    for (size_t i = 0; i < std::size(fields); ++i) PutInt(body, 4 + 4 * i, fields[i]);
    PutText(body, 32, 16, r.prizeText);
    PutText(body, 48, 64, r.code);
    return body;
}

Bytes LotteryBroadcastBody(const std::string& sender, const std::string& text) {
    Bytes body(20, 0);
    PutInt(body, 16, 1);  // the lottery's kind
    PutText(body, 20, 32, sender);
    PutText(body, 52, kTextWidth, text);
    return body;
}

Bytes ViewCardsRequestBody(const FixtureUser& looker, const Fixture& fixture) {
    Bytes body(32, 0);
    PutInt(body, 0, looker.id);
    PutInt(body, 4, fixture.roomId);
    PutInt(body, 8, fixture.tableNo);
    PutInt(body, 12, looker.chair);  // the chair a looker-on watches
    return body;
}

std::optional<Notice> ParseNotice(std::string_view line, const Fixture& fixture) {
    const std::vector<std::string> head = Words(line, 2);
    if (head.empty()) return std::nullopt;
    const std::string& command = head[0];

    if (command == "seat" || command == "leave" || command == "looker-left" || command == "view-cards") {
        // Asking for three words although two are wanted puts surplus into a third, which Numbers
        // refuses by its count: "seat 5 x" is no notice. It also lets a trailing blank pass.
        const std::vector<std::string> words = Words(line, 3);
        const std::optional<std::vector<int32_t>> n = Numbers(words, 1);
        const FixtureUser* user = n ? fixture.FindUser((*n)[0]) : nullptr;
        if (!user) return std::nullopt;
        if (command == "seat") return Notice{NTF_PLAYER_SEATED, SeatWire(*user, fixture.tableNo)};
        if (command == "leave") return Notice{NTF_PLAYER_LEFT_TABLE, PlayerLeftBody(user->id, user->chair, fixture.tableNo)};
        if (command == "view-cards") return Notice{NTF_VIEW_CARDS_REQUEST, ViewCardsRequestBody(*user, fixture)};
        return Notice{NTF_LOOKER_LEFT, LookerLeftBody(user->id)};
    }
    if (command == "scores") {
        std::istringstream in{std::string(line)};
        std::string word;
        in >> word;
        std::vector<ScoreEntry> scores;
        // One bad entry rejects the whole line, while no entry at all gives a body with a count of
        // 0.
        while (in >> word) {
            const std::optional<ScoreEntry> entry = ScoreOf(word);
            if (!entry) return std::nullopt;
            scores.push_back(*entry);
        }
        return Notice{NTF_PLAYER_SCORES, ScoresBody(scores)};
    }
    if (command == "silver") {
        const std::optional<std::vector<int32_t>> n = Numbers(Words(line, 9), 7);
        if (!n) return std::nullopt;
        const auto& v = *n;
        // The values go by position, so SilverChange has to keep its members in the order of the
        // command's words.
        return Notice{NTF_SILVER_CHANGED, SilverBody({v[0], v[1], v[2], v[3], v[4], v[5], v[6]})};
    }
    if (command == "award") {
        const std::optional<std::vector<int32_t>> n = Numbers(Words(line, 10), 8);
        if (!n) return std::nullopt;
        const auto& v = *n;
        return Notice{NTF_AWARD, AwardBody({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]})};
    }
    if (command == "lottery-result") {
        // Up to ten words are used: the command, seven numbers, the prize text and perhaps the
        // code. An eleventh takes what is left and is dropped, so neither prize text nor code can
        // hold blanks.
        const std::vector<std::string> words = Words(line, 11);
        if (words.size() < 9) return std::nullopt;
        const std::optional<std::vector<int32_t>> n =
            Numbers(std::vector<std::string>(words.begin(), words.begin() + 8), 7);
        if (!n) return std::nullopt;
        const auto& v = *n;
        LotteryResult result{v[0], v[1], v[2], v[3], v[4], v[5], v[6], words[8], words.size() > 9 ? words[9] : ""};
        return Notice{NTF_LOTTERY_RESULT, LotteryResultBody(result)};
    }
    if (head.size() < 2) return std::nullopt;
    if (command == "system") return Notice{NTF_SYSTEM_MESSAGE, SystemMessageBody(head[1])};
    if (command == "lottery-info") return Notice{NTF_LOTTERY_INFO, LotteryInfoBody(head[1])};
    if (command == "broadcast") {
        // The sender is one word and the text is the rest of the line, so only the text may hold
        // blanks.
        const std::vector<std::string> words = Words(line, 3);
        if (words.size() != 3) return std::nullopt;
        return Notice{NTF_LOTTERY_BROADCAST, LotteryBroadcastBody(words[1], words[2])};
    }
    return std::nullopt;
}

}  // namespace table_server
