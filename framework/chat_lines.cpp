/*
 * Turns received bodies and seat events into marked-up chat lines. Each builder that reads a body
 * first checks with Reaches that its furthest field is there, then reads by fixed offsets through
 * IntAt and TextAt. That order matters, as IntAt dereferences its result unchecked. A body that is
 * too short gives no lines, and One does the same for empty text. Names, tables and the own user
 * id come from app_, so it has to be up to date before a builder is called.
 */
#include "framework/chat_lines.h"

#include <limits>

#include "framework/game_app.h"
#include "framework/gbk_field.h"
#include "framework/saturating.h"
#include "framework/text_utils.h"
#include "platform/core/codepage.h"

namespace {

constexpr size_t kToBodyEnd = std::numeric_limits<size_t>::max();

// Fields of the bodies the builders read.
constexpr size_t kChatTextOffset = 48;
constexpr size_t kChatTextWidth = 62;  // the sender's chat request: 61 bytes and a NUL
constexpr size_t kTextMessageKind = 8, kTextMessageText = 36;
constexpr size_t kCalledUser = 16;
// Two parallel int arrays indexed by chair; the first has room for 8 ints before the second starts
// at 36.
constexpr size_t kAmuletUsers = 4, kAmuletAmounts = 36;
constexpr size_t kLotteryPrizeText = 32, kLotteryPrizeWidth = 16, kLotteryCodeText = 48;
constexpr size_t kBroadcastKind = 16, kBroadcastSender = 20, kBroadcastSenderWidth = 32, kBroadcastText = 52;
constexpr size_t kSystemText = 16;

enum : int { kTextKindPlain = 2, kTextKindSaid = 8 };
enum : int { kSilverTakenOut = 1, kSilverPutIn = 2, kSilverRelief = 3, kSilverReward = 4 };
enum : int { kAwardSilver = 0, kAwardScore = 1, kAwardCoins = 2 };
enum : int { kAwardToSafeBox = 0, kAwardToTrunk = 1, kAwardIntoGame = 2 };

// The body holds every byte before `end`: the end of the furthest field the builder reads
// (for a text at the body's end, its first byte).
bool Reaches(Body body, size_t end) { return body.size() >= end; }

// An int inside a body that Reaches past it.
int IntAt(Body body, size_t offset) { return *ReadInt(body, offset); }

// The GBK text at the offset, up to its NUL within its width and the body, as program text.
std::string TextAt(Body body, size_t offset, size_t width = kToBodyEnd) {
    // ReadText stops at the NUL or the body's end, and substr cuts the width to what is there, so
    // kToBodyEnd removes nothing.
    const std::string_view text = ReadText(body, offset);
    // The width counts GBK bytes, and the same text can be longer in UTF-8, so the cut comes
    // before the conversion.
    return platform::GbkToUtf8(text.substr(0, width));
}

// A 0-based table number as players count it, held at the int's bound.
int TableNumberShown(int tableNo) { return ClampToInt(int64_t{tableNo} + 1); }

// An empty line appends nothing.
ChatLines One(std::string line) { return line.empty() ? ChatLines{} : ChatLines{std::move(line)}; }

}  // namespace

// ---- seats and lookers-on

std::string ChatLineBuilder::NameOrMe(int userId) const {
    // The own id needs no name lookup, so this gives "我" even when the app has no name for me.
    return userId == app_.GetUserId() ? "我" : app_.GetUserName(userId);
}

ChatLines ChatLineBuilder::LookerOnEnter(const SeatRecord& looker) const {
    // The temporary name lives until the whole expression ends, so its c_str() stays valid while
    // FormatText reads it.
    return One(FormatText(" <c=%d>%s进入旁观 \r\n", kLookerOnColor, app_.GetUserName(looker.userId).c_str()));
}

ChatLines ChatLineBuilder::LookerLeft(const SeatRecord& looker) const {
    return One(FormatText(" <c=%d>%s退出旁观 \r\n", kLookerOnColor, app_.GetUserName(looker.userId).c_str()));
}

ChatLines ChatLineBuilder::PlayerSeated(const SeatRecord& seat) const {
    if (app_.TableNumbersHiddenFromMe()) return {};
    // A tableNo of 0 is shown as 第1桌.
    return One(FormatText(" <c=%d>%s进入第%d桌 \r\n", 255, app_.GetUserName(seat.userId).c_str(), TableNumberShown(seat.tableNo)));
}

ChatLines ChatLineBuilder::PlayerLeftTable(const SeatRecord& seat) const {
    if (app_.TableNumbersHiddenFromMe()) return {};
    // The own user is addressed as "您" here, where NameOrMe would say "我".
    const std::string name = seat.userId == app_.GetUserId() ? "您" : app_.GetUserName(seat.userId);
    return One(FormatText(" <c=%d>%s离开第%d桌 \r\n", 255, name.c_str(), TableNumberShown(seat.tableNo)));
}

ChatLines ChatLineBuilder::RandomTableAssigned() const {
    // Where numbers are hidden the line is still given, only without the number, since it also
    // tells that the game starts.
    if (app_.TableNumbersHiddenFromMe()) return One(" <c=255>随机分桌成功，游戏开始\r\n");
    return One(FormatText(" <c=255>您已经被随机分配到第%d桌\r\n", TableNumberShown(app_.GetMyTable())));
}

ChatLines ChatLineBuilder::TableChanged() const {
    // Hidden also from a looker-on here.
    if (app_.HideTableNumbers()) return {};
    // The number is read from the app, not passed in, so the app must already hold the new table.
    return One(FormatText(" <c=255>您已经被换到第%d桌\r\n", TableNumberShown(app_.GetMyTable())));
}

// ---- talk

ChatLines ChatLineBuilder::Chat(Body body) const {
    // At least one byte of text has to be there: 48 bytes give nothing, 49 are enough.
    if (!Reaches(body, kChatTextOffset + 1)) return {};
    const std::string name = app_.GetUserName(IntAt(body, 0));
    // Talk from a user the app has no name for is not shown.
    if (name.empty()) return {};
    const std::string colour = FormatText("<c=%d>", kChatTextColor);
    // The text goes in as an argument, so a "%" typed by a player is not read as a format.
    return One(FormatText(" %s说：%s%s\r\n", name.c_str(), colour.c_str(),
                          TextAt(body, kChatTextOffset, kChatTextWidth).c_str()));
}

ChatLines ChatLineBuilder::TextMessage(Body body) const {
    if (!Reaches(body, kTextMessageText + 1)) return {};
    const int sender = IntAt(body, 0);
    const std::string text = TextAt(body, kTextMessageText);
    switch (IntAt(body, kTextMessageKind)) {
    // Shown as received, with no sender and no added line end.
    case kTextKindPlain: return One(text);
    case kTextKindSaid:
        // The text carries its own line end.
        if (app_.GetUserName(sender).empty()) return {};
        // The test above asks GetUserName because NameOrMe would cover up a missing name of my
        // own.
        return One(FormatText(" %s说：%s", NameOrMe(sender).c_str(), text.c_str()));
    default: return {};
    }
}

ChatLines ChatLineBuilder::CallPlayer(Body body) const {
    if (!Reaches(body, kCalledUser + 4)) return {};
    return One(FormatText(" %s呼叫 <c=%d>%s\r\n", app_.GetUserName(IntAt(body, 0)).c_str(), kCalledColor,
                          app_.GetUserName(IntAt(body, kCalledUser)).c_str()));
}

// ---- money

ChatLines ChatLineBuilder::SilverChanged(Body body) const {
    // The last int starts at 24 and ends at 28; only the relief line uses it, to name where the
    // silver went.
    if (!Reaches(body, 28)) return {};
    const std::string name = app_.GetUserName(IntAt(body, 0));
    const int kind = IntAt(body, 8), amount = IntAt(body, 12), total = IntAt(body, 16), base = IntAt(body, 20);
    ChatLines lines;
    switch (kind) {
    case kSilverTakenOut:
        lines.push_back(FormatText("【保险箱】<c=255>%s<>从保险箱中取出<c=255>%d<>两银子, 现有<c=255>%d<>两银子 \r\n",
                                   name.c_str(), amount, total));
        break;
    case kSilverPutIn:
        lines.push_back(FormatText("【保险箱】<c=255>%s<>存入<c=255>%d<>两银子到保险箱, 现有<c=255>%d<>两银子 \r\n",
                                   name.c_str(), amount, total));
        break;
    case kSilverRelief:
        lines.push_back(FormatText("<c=255>【系统】<>%s领取了低保到%s, 共<c=255>%d<>两银子 \r\n", name.c_str(),
                                   IntAt(body, 24) == 0 ? "游戏" : "后备箱", amount));
        break;
    case kSilverReward:
        lines.push_back(FormatText(
            " <z=kv系统通知> <c=255>%s<>领取了<c=255>%d<>两银子奖励到游戏, 现有<c=255>%d<>两银子 \r\n", name.c_str(),
            amount, total));
        break;
    // An unknown kind has no line of its own, but the base line below can still follow.
    default: break;
    }
    // Up to two lines result: taking out 300 with a base of 200 gives the withdrawal and then the
    // base. A base of 0 or less adds nothing.
    if (base > 0) {
        const bool fromSystem = kind == kSilverRelief || kind == kSilverReward;
        // Both formats take the same single number, so one argument list serves either.
        lines.push_back(FormatText(fromSystem ? "<c=255>【系统】<>当前基础银为<c=255>%d<>两 \r\n"
                                              : "【保险箱】当前基础银为<c=255>%d<>两 \r\n",
                                   base));
    }
    return lines;
}

ChatLines ChatLineBuilder::Award(Body body) const {
    if (!Reaches(body, 44)) return {};
    const int userId = IntAt(body, 0), target = IntAt(body, 4), kind = IntAt(body, 8), gameId = IntAt(body, 12);
    const int total = IntAt(body, 24), amount = IntAt(body, 32), recharge = IntAt(body, 40);
    // The low bit is tested first, so a value of 3 reads as "充值成功".
    const char* prefix = recharge & 1 ? "充值成功 " : recharge & 2 ? "充值活动奖励成功 " : "";
    // Both wordings are made before the target is known: the sentence with the total serves awards
    // into a game, the shorter amount text the two boxes.
    std::string amountText, sentence;
    switch (kind) {
    case kAwardSilver:
        amountText = FormatText("银子<c=255>%d<>两", amount);
        // The line end is already in here, so the lines built around the sentence below add none.
        sentence = FormatText("%s得到了<c=255>%d<>两银子, 现有<c=255>%d<>两银子 \r\n", prefix, amount, total);
        break;
    case kAwardScore:
        amountText = FormatText("积分<c=255>%d<>", amount);
        sentence = FormatText("%s得到了<c=255>%d<>积分, 现有<c=255>%d<>积分 \r\n", prefix, amount, total);
        break;
    case kAwardCoins:
        amountText = FormatText("通宝<c=255>%d<>", amount);
        sentence = FormatText("%s得到了<c=255>%d<>通宝, 现有<c=255>%d<>通宝 \r\n", prefix, amount, total);
        break;
    // An unknown kind ends here whatever the target, with a general line that names no amount.
    default: return One(" <z=kv系统通知> 充值成功 \r\n");
    }
    switch (target) {
    case kAwardIntoGame:
        // Another game's award is worded to "您" whatever the user id; only for this game are my
        // award and another player's told apart.
        if (gameId != app_.GetGameId()) return One(FormatText(" <z=kv系统通知> 您在其他游戏%s", sentence.c_str()));
        if (userId == app_.GetUserId()) return One(FormatText(" <z=kv系统通知> 您%s", sentence.c_str()));
        // For a user named A, 50 silver and a total of 80, this reads "玩家[A]得到了50两银子, 现有80两银子"
        // inside its markup.
        return One(FormatText(" <z=kv系统通知> 玩家[%s]%s", app_.GetUserName(userId).c_str(), sentence.c_str()));
    case kAwardToSafeBox:
        // The prefix is added here because the sentence that carries it is not used; the total is
        // left out.
        return One(FormatText(" <z=kv系统通知> 您%s得到了%s, 请到保险箱领取 \r\n", prefix, amountText.c_str()));
    case kAwardToTrunk:
        return One(FormatText(" <z=kv系统通知> 您%s得到了%s, 请到后备箱领取 \r\n", prefix, amountText.c_str()));
    default: return {};
    }
}

ChatLines ChatLineBuilder::OtherGameResult(Body body) const {
    if (!Reaches(body, 16)) return {};
    return One(FormatText("<c=255>【系统】<>您刚刚进行的[%s]游戏桌号[%d]，椅子号[%d],结果为：积分<c=255>%d<>。 \r\n",
                          app_.GetWindowTitle().c_str(), IntAt(body, 4), IntAt(body, 8), IntAt(body, 12)));
}

ChatLines ChatLineBuilder::MemberAmulet(Body body) const {
    // The low bit of the first int has to be set, and is read only after the length test has
    // passed.
    if (!Reaches(body, kAmuletAmounts + 4 * kSeatCount) || !(IntAt(body, 0) & 1)) return {};
    ChatLines lines;
    for (size_t chair = 0; chair < kSeatCount; ++chair) {
        const int userId = IntAt(body, kAmuletUsers + 4 * chair), amount = IntAt(body, kAmuletAmounts + 4 * chair);
        // One line per member with a positive amount, in chair order; the other chairs are passed
        // over.
        if (!app_.IsMember(userId) || amount <= 0) continue;
        lines.push_back(FormatText(" <c=%d>%s<>发动<c=%d>会员积分护身符<>技能，补回<c=%d>%d<>分\r\n", kAmuletColor,
                                   app_.GetUserName(userId).c_str(), kAmuletColor, 255, amount));
    }
    return lines;
}

// ---- clothing and membership

std::string ChatLineBuilder::ClothingOrMemberName(int userId) const {
    const bool me = userId == app_.GetUserId();
    if ((app_.IsLookerOnUser(userId) && !me) || app_.GetUserName(userId).empty()) return {};
    return NameOrMe(userId);
}

ChatLines ChatLineBuilder::ClothingChanged(Body body) const {
    if (!Reaches(body, 4)) return {};
    const std::string name = ClothingOrMemberName(IntAt(body, 0));
    if (name.empty()) return {};
    return One(FormatText(" <c=255>%s穿上了一件新服装! \r\n", name.c_str()));
}

ChatLines ChatLineBuilder::MemberChanged(Body body) const {
    if (!Reaches(body, 12)) return {};
    const std::string name = ClothingOrMemberName(IntAt(body, 0));
    if (name.empty()) return {};
    // The int at 8 chooses the wording: nonzero for a new member, 0 for a membership that ran out.
    return One(FormatText(IntAt(body, 8) != 0 ? " <c=255>%s成为了会员 \r\n" : " <c=255>%s的会员身份到期 \r\n",
                          name.c_str()));
}

// ---- lottery and system

ChatLines ChatLineBuilder::LotteryStatus(Body body, size_t noticeId, size_t remaining, size_t played,
                                         size_t roundsPerDraw, size_t maximum, size_t used, size_t text) const {
    // In both layouts the text lies behind all the ints, so reaching its first byte covers them
    // too.
    if (!Reaches(body, text + 1)) return {};
    // A text in the body replaces the counters and is passed on without an added line end.
    if (std::string given = TextAt(body, text); !given.empty()) return One(std::move(given));
    return One(FormatText("myID=%d, ntfID=%d, \r\n剩余：%d, 已玩：%d, %d局一抽, 最大：%d, 已用：%d\r\n",
                          app_.GetUserId(), IntAt(body, noticeId), IntAt(body, remaining), IntAt(body, played),
                          IntAt(body, roundsPerDraw), IntAt(body, maximum), IntAt(body, used)));
}

// The arguments are offsets in the order of LotteryStatus's parameters. They share one type, so
// the compiler does not notice two that are swapped.
ChatLines ChatLineBuilder::LotteryInfo(Body body) const { return LotteryStatus(body, 0, 4, 8, 12, 16, 20, 40); }

// The same values in another order: the maximum at 4 and the rounds at 8 come before the remaining
// at 12, and the text follows the ints at 24.
ChatLines ChatLineBuilder::LotteryInfo2(Body body) const { return LotteryStatus(body, 0, 12, 16, 8, 4, 20, 24); }

ChatLines ChatLineBuilder::LotteryResult(Body body) const {
    if (!Reaches(body, kLotteryCodeText + 1)) return {};
    // Status 1 with prize 0 still counts as a draw, and so does status 0 with prize 5; a negative
    // status or two zeros mean a message.
    const int status = IntAt(body, 4), prize = IntAt(body, 8);
    // A message (no prize) takes the place of the prize and the code after it.
    if (status < 0 || (status == 0 && prize == 0))
        return One(FormatText("<c=255>【系统】<>%s\r\n", TextAt(body, kLotteryPrizeText).c_str()));
    // The field ends at 48, where the code starts; without the width a text that fills all 16
    // bytes would run on into the code.
    const std::string prizeText = TextAt(body, kLotteryPrizeText, kLotteryPrizeWidth);
    const std::string code = TextAt(body, kLotteryCodeText);
    // The used count at 16 lies between the remaining at 12 and the played at 20, so the arguments
    // do not follow the offsets.
    const std::string counts =
        FormatText("剩余：%d, 已玩：%d, %d局一抽, 最大：%d, 已用：%d\r\n", IntAt(body, 12), IntAt(body, 20),
                   IntAt(body, 24), IntAt(body, 28), IntAt(body, 16));
    // Without a code the prize number follows the text directly: "奖" and 3 give "抽中奖3".
    if (code.empty()) return One(FormatText("抽中%s%d\r\n%s", prizeText.c_str(), prize, counts.c_str()));
    return One(FormatText("抽中%s, 代号%s\r\n%s", prizeText.c_str(), code.c_str(), counts.c_str()));
}

ChatLines ChatLineBuilder::LotteryBroadcast(Body body) const {
    // Only kind 1 is shown; the length test runs first, so the kind is there to read.
    if (!Reaches(body, kBroadcastText + 1) || IntAt(body, kBroadcastKind) != 1) return {};
    // The sender's 32 bytes end at 52, where the text starts, so its width keeps the two apart.
    return One(FormatText("<c=255>【系统】<>收到广播[抽奖]\r\n来自:%s, 信息:%s\r\n",
                          TextAt(body, kBroadcastSender, kBroadcastSenderWidth).c_str(),
                          TextAt(body, kBroadcastText).c_str()));
}

ChatLines ChatLineBuilder::SystemMessage(Body body) const {
    if (!Reaches(body, kSystemText + 1)) return {};
    return One(FormatText("<c=255>【系统】<>%s\r\n", TextAt(body, kSystemText).c_str()));
}

// ---- the pane's own

std::string ChatLineBuilder::WelcomeLine() const {
    const std::string zone = app_.GetZoneName(), room = app_.GetRoomName();
    // The table number is named only if it is not hidden from me; zone and room appear either way.
    if (!app_.TableNumbersHiddenFromMe())
        return FormatText(" 欢迎来到<s=180,c=%d,e=b>%s\r\n<> 您的位置：%s 第%d桌\r\n", kWelcomeColor, zone.c_str(),
                          room.c_str(), TableNumberShown(app_.GetMyTable()));
    return FormatText(" 欢迎来到<s=180,c=%d,e=b>%s\r\n<> 您的位置：%s \r\n", kWelcomeColor, zone.c_str(), room.c_str());
}

// Face 5 becomes "<><z=5>"; the echo line below uses this same text.
std::string FaceChatText(int face) { return FormatText("<><z=%d>", face); }

std::string FaceEchoLine(int face) { return FormatText(" 我说：%s\r\n", FaceChatText(face).c_str()); }

// Uses the colour of Chat's lines, so my own words look like the others', and closes with "<>"
// before the line end.
std::string ChatEchoLine(const std::string& text) {
    const std::string colour = FormatText("<c=%d>", kChatTextColor);
    return FormatText(" 我说：%s%s<>\r\n", colour.c_str(), text.c_str());
}
