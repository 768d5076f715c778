// The chat pane's notification lines, each against its exact mark-up, on a table of
// known users: me (甲, chair 2 of table 5), 乙 in chair 0, the member 丁 in chair 1 and
// the looker-on 丙 watching me. Then bodies too short for a builder.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "framework/chat_lines.h"
#include "framework_fixtures.h"
#include "support/temp_dir.h"

namespace {

using namespace framework_test;
using Bytes = std::vector<uint8_t>;

// The launched user has id 1001, as the lottery status line's myID shows. kStranger is never
// seated and never made a looker-on, so a builder that looks it up finds nobody.
constexpr int kMe = 1001, kOther = 2002, kLooker = 3003, kMember = 4004, kStranger = 9999;

class ChatLinesTest : public ::testing::Test {
protected:
    // The body runs after the members below are built, so dir, app and lines all exist when the
    // first table is loaded. Tests that need other flags call Launch again on the same app.
    ChatLinesTest() { Launch(0, 0); }

    // Launches me into a room with the flags, as a player or a looker-on.
    void Launch(int roomFlags, int lookerOn) {
        LaunchData launch = TestLaunch();
        launch.windowTitle = "升级";
        launch.lookerOn = lookerOn;
        app.SetLaunchData(launch);
        std::vector<SeatRecord> seated = {MakeSeat(kOther, 0, "乙"), MakeSeat(kMember, 1, "丁"), MakeSeat(kMe, 2, "甲")};
        seated[1].flags = SEAT_FLAG_MEMBER;
        // By reference, so that the records in the vector change and not copies. Table numbers
        // count from 0 and are shown plus one, so 5 appears as 第6桌 in the expected lines.
        for (SeatRecord& seat : seated) seat.tableNo = 5;
        LoadTable(app, roomFlags, 0, seated, {MakeSeat(kLooker, 2, "丙", 1)});
    }

    // Calls a builder through a pointer to a const member, so that one table of cases can run over
    // many builders. The brackets are needed because a call binds tighter than .* does.
    ChatLines Lines(ChatLines (ChatLineBuilder::*hook)(Body) const, const Bytes& body) const {
        return (lines.*hook)(body);
    }

    // The declaration order matters: app is built from dir's folder and lines from app, and
    // destruction goes the other way round. The one builder serves every Launch, so it has to show
    // app's state at the time of the call.
    testing_support::TempDir dir;
    CGameApp app{"vemk", 21286, 3, 1, TestEnvironment(dir.Folder())};
    ChatLineBuilder lines{app};
};

// No line at all, which differs from Line(""), a list that holds one empty text.
ChatLines None() { return {}; }
ChatLines Line(const std::string& text) { return {text}; }

// Builds a body of size bytes with a 32-bit value at each byte offset given. The rest is zero, so
// a field left out reads as 0 and a text left out as empty.
Bytes Ints(size_t size, std::initializer_list<std::pair<size_t, int32_t>> fields) {
    Bytes body(size, 0);
    for (const auto& [offset, value] : fields) PutInt(body, offset, value);
    return body;
}

// Takes the body by value, so the caller's copy stays as it was and calls can be nested to write
// two texts. The text is turned from UTF-8 into GBK, where a Chinese character takes two bytes;
// field lengths in these tests count those bytes.
Bytes WithText(Bytes body, size_t offset, const std::string& utf8) {
    PutGbk(body, offset, utf8);
    return body;
}

// ---- seats and lookers-on, and what rooms that hide table numbers hide ----------------

TEST_F(ChatLinesTest, SeatLinesAreHiddenFromAPlayerInARoomThatHidesTableNumbers) {
    struct Case {
        int roomFlags;
        int lookerOn;
        ChatLines seated, leftMe, leftOther, random, changed, welcome;
    };
    const std::string shownWelcome =
        " 欢迎来到<s=180,c=10715996,e=b>华东区\r\n<> 您的位置：练习房 第6桌\r\n";
    const Case cases[] = {
        {0, 0, Line(" <c=255>乙进入第6桌 \r\n"), Line(" <c=255>您离开第6桌 \r\n"),
         Line(" <c=255>乙离开第6桌 \r\n"), Line(" <c=255>您已经被随机分配到第6桌\r\n"),
         Line(" <c=255>您已经被换到第6桌\r\n"), Line(shownWelcome)},
        {ROOM_FLAG_HIDE_TABLE_NUMBERS, 0, None(), None(), None(), Line(" <c=255>随机分桌成功，游戏开始\r\n"), None(),
         Line(" 欢迎来到<s=180,c=10715996,e=b>华东区\r\n<> 您的位置：练习房 \r\n")},
        // A looker-on sees the numbers, except the table change's.
        {ROOM_FLAG_HIDE_TABLE_NUMBERS, 1, Line(" <c=255>乙进入第6桌 \r\n"), Line(" <c=255>您离开第6桌 \r\n"),
         Line(" <c=255>乙离开第6桌 \r\n"), Line(" <c=255>您已经被随机分配到第6桌\r\n"), None(), Line(shownWelcome)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.roomFlags << " looker-on " << c.lookerOn);
        // Loads the table afresh for each row; the seats read below come from this launch.
        Launch(c.roomFlags, c.lookerOn);
        EXPECT_EQ(lines.PlayerSeated(app.Seat(0)), c.seated);
        // Chair 2 is mine, so the line says 您 and gives no name; chair 0 below is named 乙.
        EXPECT_EQ(lines.PlayerLeftTable(app.Seat(2)), c.leftMe);
        EXPECT_EQ(lines.PlayerLeftTable(app.Seat(0)), c.leftOther);
        EXPECT_EQ(lines.RandomTableAssigned(), c.random);
        EXPECT_EQ(lines.TableChanged(), c.changed);
        // WelcomeLine gives one text and not a list, so it is wrapped to compare with the column.
        EXPECT_EQ(ChatLines{lines.WelcomeLine()}, c.welcome);
        // These two lines carry no table number, so they are the same in every row and need no
        // column.
        EXPECT_EQ(lines.LookerOnEnter(app.LookerOn(0)), Line(" <c=2906200>丙进入旁观 \r\n"));
        EXPECT_EQ(lines.LookerLeft(app.LookerOn(0)), Line(" <c=2906200>丙退出旁观 \r\n"));
    }
}

TEST_F(ChatLinesTest, TheLastTableNumberShowsWithoutOverflow) {
    // A copy, so the table in app keeps its number.
    SeatRecord seat = app.Seat(0);
    // Shown numbers are one higher than stored ones, and INT_MAX + 1 would be signed overflow,
    // which is undefined. The line has to stop at 2147483647, so this table shows the stored
    // number itself.
    seat.tableNo = INT_MAX;
    EXPECT_EQ(lines.PlayerSeated(seat), Line(" <c=255>乙进入第2147483647桌 \r\n"));
}

// ---- talk ------------------------------------------------------------------------------

TEST_F(ChatLinesTest, ChatShowsTheSendersNameAndTextAsTheyStandAndNothingForAStranger) {
    // A chat body has the sender's id at offset 0 and the text at 48.
    const auto chat = [](int sender, const std::string& text) {
        return WithText(Ints(128, {{0, sender}}), 48, text);
    };
    EXPECT_EQ(Lines(&ChatLineBuilder::Chat, chat(kOther, "5h 5h 6h 6h")), Line(" 乙说：<c=8421440>5h 5h 6h 6h\r\n"));
    // A face comes as mark-up and stays mark-up; a format in the text stays text.
    EXPECT_EQ(Lines(&ChatLineBuilder::Chat, chat(kLooker, "<><z=3>%s%n")), Line(" 丙说：<c=8421440><><z=3>%s%n\r\n"));
    // A sender who is neither seated nor looking on has no name to show, so the whole line is
    // dropped.
    EXPECT_EQ(Lines(&ChatLineBuilder::Chat, chat(kStranger, "hello")), None());

    // A text that fills its 62-byte field without a NUL ends at the field.
    Bytes full = Ints(128, {{0, kOther}});
    // Fills bytes 48 to 127, 80 in all, with no NUL. Only the 62 from 48 to 109 belong to the
    // text; a reader that looked for a NUL would show all 80.
    std::fill(full.begin() + 48, full.end(), 'x');
    EXPECT_EQ(Lines(&ChatLineBuilder::Chat, full), Line(" 乙说：<c=8421440>" + std::string(62, 'x') + "\r\n"));
    // ... and one that runs to the end of a short body ends there.
    EXPECT_EQ(Lines(&ChatLineBuilder::Chat, WithText(Ints(48, {{0, kOther}}), 48, "ab")),
              Line(" 乙说：<c=8421440>ab\r\n"));
}

TEST_F(ChatLinesTest, TextMessagesOfKindTwoStandAsTheyAreAndOfKindEightNameTheSender) {
    struct Case {
        int sender;
        int kind;
        ChatLines expected;
    };
    // Kind 2 never looks at the sender, so a stranger's message shows too. Kind 8 needs a known
    // sender and calls me 我 instead of 甲. The text brings its own line end, and the builder adds
    // none: the kind 2 line equals the text sent.
    const Case cases[] = {
        {kOther, 2, Line("<c=255>公告<>\r\n")},
        {kStranger, 2, Line("<c=255>公告<>\r\n")},
        {kOther, 8, Line(" 乙说：<c=255>公告<>\r\n")},
        {kMe, 8, Line(" 我说：<c=255>公告<>\r\n")},
        {kStranger, 8, None()},
        {kOther, 3, None()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sender << " kind " << c.kind);
        EXPECT_EQ(Lines(&ChatLineBuilder::TextMessage,
                        WithText(Ints(100, {{0, c.sender}, {8, c.kind}}), 36, "<c=255>公告<>\r\n")),
                  c.expected);
    }
    EXPECT_EQ(Lines(&ChatLineBuilder::TextMessage, Ints(100, {{0, kOther}, {8, 2}})), None());  // an empty text
}

TEST_F(ChatLinesTest, ACallNamesTheCallerAndTheCalledInGreen) {
    EXPECT_EQ(Lines(&ChatLineBuilder::CallPlayer, Ints(40, {{0, kMe}, {16, kOther}})),
              Line(" 甲呼叫 <c=32768>乙\r\n"));
    // An unknown caller leaves an empty name but keeps the line, unlike chat, where it drops the
    // line.
    EXPECT_EQ(Lines(&ChatLineBuilder::CallPlayer, Ints(40, {{0, kStranger}, {16, kOther}})),
              Line(" 呼叫 <c=32768>乙\r\n"));
}

// ---- money -----------------------------------------------------------------------------

TEST_F(ChatLinesTest, SilverLinesByKindWithTheBaseSilverLine) {
    struct Case {
        int kind;
        int place;
        int base;
        ChatLines expected;
    };
    // Kind and place choose the first line, and a base other than 0 adds a second. The base line's
    // heading follows the kind: 【系统】 for 3 and 4, 【保险箱】 for 1 and 7. For kind 3, place 0 is the
    // game and place 1 the 后备箱.
    const Case cases[] = {
        {1, 0, 0, Line("【保险箱】<c=255>乙<>从保险箱中取出<c=255>300<>两银子, 现有<c=255>800<>两银子 \r\n")},
        {2, 0, 0, Line("【保险箱】<c=255>乙<>存入<c=255>300<>两银子到保险箱, 现有<c=255>800<>两银子 \r\n")},
        {3, 0, 0, Line("<c=255>【系统】<>乙领取了低保到游戏, 共<c=255>300<>两银子 \r\n")},
        {3, 1, 500,
         {"<c=255>【系统】<>乙领取了低保到后备箱, 共<c=255>300<>两银子 \r\n",
          "<c=255>【系统】<>当前基础银为<c=255>500<>两 \r\n"}},
        {4, 0, 500,
         {" <z=kv系统通知> <c=255>乙<>领取了<c=255>300<>两银子奖励到游戏, 现有<c=255>800<>两银子 \r\n",
          "<c=255>【系统】<>当前基础银为<c=255>500<>两 \r\n"}},
        {1, 0, 500,
         {"【保险箱】<c=255>乙<>从保险箱中取出<c=255>300<>两银子, 现有<c=255>800<>两银子 \r\n",
          "【保险箱】当前基础银为<c=255>500<>两 \r\n"}},
        // Another kind writes only the base silver, from the safe box.
        {7, 0, 500, Line("【保险箱】当前基础银为<c=255>500<>两 \r\n")},
        {7, 0, 0, None()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " place " << c.place << " base " << c.base);
        // The amount 300 is at offset 12 and the balance 800 at 16. They differ so that a swap of
        // the two would show.
        const Bytes body =
            Ints(28, {{0, kOther}, {4, 0}, {8, c.kind}, {12, 300}, {16, 800}, {20, c.base}, {24, c.place}});
        EXPECT_EQ(Lines(&ChatLineBuilder::SilverChanged, body), c.expected);
    }
}

TEST_F(ChatLinesTest, AwardLinesByKindTargetAndRechargeBits) {
    struct Case {
        int user;
        int target;
        int kind;
        int gameId;
        int recharge;
        ChatLines expected;
    };
    // The ending shared by the rows that pay silver into the game: the amount 50, then the balance
    // 900.
    const std::string silver = "得到了<c=255>50<>两银子, 现有<c=255>900<>两银子 \r\n";
    // Target 2 pays into the game and shows the balance; targets 0 and 1 name the box to collect
    // from and show only the amount. Kinds 0, 1 and 2 choose 银子, 积分 or 通宝. Game 78 is not the
    // launched one, so its line says 其他游戏 and does not name 乙. Kind 9 gives its fixed line for
    // targets 5 and 0 alike, while target 5 with kind 0 gives none.
    const Case cases[] = {
        {kMe, 2, 0, 77, 0, Line(" <z=kv系统通知> 您" + silver)},
        {kOther, 2, 0, 77, 0, Line(" <z=kv系统通知> 玩家[乙]" + silver)},
        {kOther, 2, 1, 78, 0, Line(" <z=kv系统通知> 您在其他游戏得到了<c=255>50<>积分, 现有<c=255>900<>积分 \r\n")},
        {kMe, 2, 2, 77, 1, Line(" <z=kv系统通知> 您充值成功 得到了<c=255>50<>通宝, 现有<c=255>900<>通宝 \r\n")},
        {kMe, 2, 0, 77, 2, Line(" <z=kv系统通知> 您充值活动奖励成功 " + silver)},
        {kMe, 2, 0, 77, 3, Line(" <z=kv系统通知> 您充值成功 " + silver)},  // bit 0 first
        {kMe, 0, 0, 77, 0, Line(" <z=kv系统通知> 您得到了银子<c=255>50<>两, 请到保险箱领取 \r\n")},
        {kMe, 1, 1, 77, 1, Line(" <z=kv系统通知> 您充值成功 得到了积分<c=255>50<>, 请到后备箱领取 \r\n")},
        {kMe, 0, 2, 77, 2, Line(" <z=kv系统通知> 您充值活动奖励成功 得到了通宝<c=255>50<>, 请到保险箱领取 \r\n")},
        {kMe, 5, 0, 77, 0, None()},
        {kMe, 5, 9, 77, 0, Line(" <z=kv系统通知> 充值成功 \r\n")},
        {kMe, 0, 9, 77, 0, Line(" <z=kv系统通知> 充值成功 \r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.user << " target " << c.target << " kind " << c.kind << " game "
                                        << c.gameId << " recharge " << c.recharge);
        // The balance is at offset 24 and the amount at 32. The recharge bits at 40 choose the
        // words before the amount: value 1 is 充值成功, value 2 is 充值活动奖励成功, and 3 has both bits set
        // and takes the first.
        const Bytes body = Ints(116, {{0, c.user}, {4, c.target}, {8, c.kind}, {12, c.gameId}, {24, 900}, {32, 50},
                                      {40, c.recharge}, {112, 0}});
        EXPECT_EQ(Lines(&ChatLineBuilder::Award, body), c.expected);
    }
}

TEST_F(ChatLinesTest, OtherGameResultNamesTheWindowTitleTableChairAndScore) {
    // Table 12 and chair 3 show as they were sent, without the one added in the seat lines, and
    // the score keeps its minus sign. The title 升级 comes from the launch data and not from the
    // body.
    EXPECT_EQ(Lines(&ChatLineBuilder::OtherGameResult, Ints(16, {{4, 12}, {8, 3}, {12, -40}})),
              Line("<c=255>【系统】<>您刚刚进行的[升级]游戏桌号[12]，椅子号[3],结果为：积分<c=255>-40<>。 \r\n"));
}

TEST_F(ChatLinesTest, TheAmuletWritesOneLinePerMemberWithAnAmountOnlyWhenItsFlagIsSet) {
    // The flags are at offset 0, the user ids from 4 and their amounts from 36, so an id's amount
    // lies 32 bytes after it: 丁 at 8 has the 30 at 40. 乙 has 20 points but no member flag yet, so
    // the first check expects one line.
    Bytes body = Ints(68, {{0, 1}, {4, kOther}, {8, kMember}, {12, kMe}, {36, 20}, {40, 30}, {44, 0}});
    EXPECT_EQ(Lines(&ChatLineBuilder::MemberAmulet, body),
              Line(" <c=15114240>丁<>发动<c=15114240>会员积分护身符<>技能，补回<c=255>30<>分\r\n"));
    // With the flag set on the seat itself, the same body now gives a line for 乙 as well, which
    // shows that membership is read from the table and not from the message.
    app.Seat(0).flags = SEAT_FLAG_MEMBER;
    EXPECT_EQ(Lines(&ChatLineBuilder::MemberAmulet, body).size(), 2u);
    // The value 2 sets another bit, so a test for any non-zero value would still write the two
    // lines.
    PutInt(body, 0, 2);  // bit 0 clear
    EXPECT_EQ(Lines(&ChatLineBuilder::MemberAmulet, body), None());
}

// ---- clothing and membership -------------------------------------------------------------

TEST_F(ChatLinesTest, ClothingAndMembershipLinesSkipLookersOnButMe) {
    const auto clothing = [&](int user) { return Lines(&ChatLineBuilder::ClothingChanged, Ints(12, {{0, user}})); };
    // The new state is at offset 8: 1 for becoming a member, 0 for the membership running out.
    const auto member = [&](int user, int flag) {
        return Lines(&ChatLineBuilder::MemberChanged, Ints(12, {{0, user}, {8, flag}}));
    };
    EXPECT_EQ(clothing(kOther), Line(" <c=255>乙穿上了一件新服装! \r\n"));
    EXPECT_EQ(clothing(kMe), Line(" <c=255>我穿上了一件新服装! \r\n"));
    EXPECT_EQ(clothing(kLooker), None());
    EXPECT_EQ(clothing(kStranger), None());
    EXPECT_EQ(member(kOther, 1), Line(" <c=255>乙成为了会员 \r\n"));
    EXPECT_EQ(member(kOther, 0), Line(" <c=255>乙的会员身份到期 \r\n"));
    EXPECT_EQ(member(kLooker, 1), None());

    // As a looker-on I am one of the lookers-on and still "我".
    Launch(0, 1);
    app.Seat(2) = SeatRecord{};
    app.LookerOn(1) = MakeSeat(kMe, 2, "甲", 1);
    EXPECT_EQ(clothing(kMe), Line(" <c=255>我穿上了一件新服装! \r\n"));
}

// ---- lottery and system -------------------------------------------------------------------

TEST_F(ChatLinesTest, LotteryInfoShowsItsTextOrItsStatusLine) {
    // In order from offset 0: ntfID 7, left 3, played 12, games per draw 5, most 10, used 2. The
    // values all differ, so two fields read in the wrong order would change the status line.
    const Bytes info = Ints(64, {{0, 7}, {4, 3}, {8, 12}, {12, 5}, {16, 10}, {20, 2}});
    const std::string status = "myID=1001, ntfID=7, \r\n剩余：3, 已玩：12, 5局一抽, 最大：10, 已用：2\r\n";
    EXPECT_EQ(Lines(&ChatLineBuilder::LotteryInfo, info), Line(status));
    // A text that is not empty replaces the whole status line. It is at offset 40 here and at 24
    // in the second form.
    EXPECT_EQ(Lines(&ChatLineBuilder::LotteryInfo, WithText(info, 40, "今日抽奖\r\n")), Line("今日抽奖\r\n"));

    // The same six values in the second form's order, so both builders must give the same line:
    // most 10, games per draw 5, left 3, played 12, used 2.
    const Bytes info2 = Ints(64, {{0, 7}, {4, 10}, {8, 5}, {12, 3}, {16, 12}, {20, 2}});
    EXPECT_EQ(Lines(&ChatLineBuilder::LotteryInfo2, info2), Line(status));
    // The text is shown and never used as a format, so %d and %s come out as they went in.
    EXPECT_EQ(Lines(&ChatLineBuilder::LotteryInfo2, WithText(info2, 24, "%d%s")), Line("%d%s"));
}

TEST_F(ChatLinesTest, LotteryResultsInTheirThreeForms) {
    // The status is at offset 4, the prize number at 8 and the five counts from 12, in another
    // order than in the lottery infos. The code is written after the text, so that its bytes stand
    // at 48 whatever the text left there.
    const auto result = [](int status, int prize, const std::string& text, const std::string& code) {
        Bytes body = Ints(96, {{4, status}, {8, prize}, {12, 3}, {16, 2}, {20, 12}, {24, 5}, {28, 10}});
        return WithText(WithText(body, 32, text), 48, code);
    };
    const std::string counts = "剩余：3, 已玩：12, 5局一抽, 最大：10, 已用：2\r\n";
    // With no code the prize is its text and number, 银子100. With a code, as in the next case, the
    // code is shown in place of the number.
    EXPECT_EQ(Lines(&ChatLineBuilder::LotteryResult, result(1, 100, "银子", "")), Line("抽中银子100\r\n" + counts));
    EXPECT_EQ(Lines(&ChatLineBuilder::LotteryResult, result(0, 100, "话费", "AB12")),
              Line("抽中话费, 代号AB12\r\n" + counts));
    // A message takes the prize's and the code's place.
    const std::string message = "很遗憾，这次没有抽中，请再接再厉";
    // Status 0 with prize 0 makes the text a message. These 16 characters take 32 bytes in GBK,
    // from 32 to 63, so the message runs over the place of the code at 48 and must not be cut
    // there.
    EXPECT_EQ(Lines(&ChatLineBuilder::LotteryResult, WithText(Ints(96, {{4, 0}, {8, 0}}), 32, message)),
              Line("<c=255>【系统】<>" + message + "\r\n"));
    // A status of -1 gives a message too, even with the prize number at 100.
    EXPECT_EQ(Lines(&ChatLineBuilder::LotteryResult, WithText(Ints(96, {{4, -1}, {8, 100}}), 32, "已抽完")),
              Line("<c=255>【系统】<>已抽完\r\n"));
    // A prize text that fills its 16 bytes ends there, before the code.
    EXPECT_EQ(Lines(&ChatLineBuilder::LotteryResult, result(1, 5, "一二三四五六七八", "C")),
              Line("抽中一二三四五六七八, 代号C\r\n" + counts));
}

TEST_F(ChatLinesTest, BroadcastsOfKindOneAndSystemMessages) {
    // The kind is at offset 16, the sender's name at 20 and the message at 52.
    const Bytes broadcast = WithText(WithText(Ints(128, {{16, 1}}), 20, "系统"), 52, "恭喜乙抽中银子");
    EXPECT_EQ(Lines(&ChatLineBuilder::LotteryBroadcast, broadcast),
              Line("<c=255>【系统】<>收到广播[抽奖]\r\n来自:系统, 信息:恭喜乙抽中银子\r\n"));
    // The message is there, so it is the kind alone that keeps this body from giving a line.
    EXPECT_EQ(Lines(&ChatLineBuilder::LotteryBroadcast, WithText(Ints(128, {{16, 2}}), 52, "x")), None());
    EXPECT_EQ(Lines(&ChatLineBuilder::SystemMessage, WithText(Bytes(80, 0), 16, "服务器将在%s维护")),
              Line("<c=255>【系统】<>服务器将在%s维护\r\n"));
}

// ---- the pane's own -----------------------------------------------------------------------

TEST(ChatFaceLinesTest, AFaceGoesAsMarkupAndEchoesAfterMySaying) {
    // The same mark-up that the chat test receives from 丙, so a face sent this way can be shown by
    // the receiver as it arrives.
    EXPECT_EQ(FaceChatText(12), "<><z=12>");
    EXPECT_EQ(FaceEchoLine(12), " 我说：<><z=12>\r\n");
    // The echo closes its colour with <> before the line end; a line built from a received chat
    // does not.
    EXPECT_EQ(ChatEchoLine("好"), " 我说：<c=8421440>好<>\r\n");
}

// ---- short bodies ---------------------------------------------------------------------------

TEST_F(ChatLinesTest, ABodyShorterThanTheFurthestFieldGivesNoLine) {
    // The minimum is the end of the furthest field that the builder must have. For a text this is
    // its first byte, so chat needs 48 + 1 = 49; for an integer all four bytes, so a call needs 16
    // + 4 = 20.
    struct Case {
        const char* name;
        ChatLines (ChatLineBuilder::*hook)(Body) const;
        size_t minimum;
        Bytes full;  // a body that writes a line
    };
    // Each full body is at least as long as its minimum, as the cut below requires. The amulet
    // needs all 68 bytes although the only amount set here ends at 44.
    const Case cases[] = {
        {"chat", &ChatLineBuilder::Chat, 49, WithText(Ints(60, {{0, kOther}}), 48, "a")},
        {"text", &ChatLineBuilder::TextMessage, 37, WithText(Ints(60, {{8, 2}}), 36, "a")},
        {"call", &ChatLineBuilder::CallPlayer, 20, Ints(20, {{0, kMe}, {16, kOther}})},
        {"silver", &ChatLineBuilder::SilverChanged, 28, Ints(28, {{0, kOther}, {8, 1}})},
        {"award", &ChatLineBuilder::Award, 44, Ints(44, {{8, 9}})},
        {"other game", &ChatLineBuilder::OtherGameResult, 16, Ints(16, {})},
        {"amulet", &ChatLineBuilder::MemberAmulet, 68, Ints(68, {{0, 1}, {8, kMember}, {40, 5}})},
        {"clothing", &ChatLineBuilder::ClothingChanged, 4, Ints(4, {{0, kOther}})},
        {"member", &ChatLineBuilder::MemberChanged, 12, Ints(12, {{0, kOther}})},
        {"lottery info", &ChatLineBuilder::LotteryInfo, 41, Ints(41, {})},
        {"lottery info 2", &ChatLineBuilder::LotteryInfo2, 25, Ints(25, {})},
        {"lottery result", &ChatLineBuilder::LotteryResult, 49, WithText(Ints(49, {}), 32, "a")},
        {"broadcast", &ChatLineBuilder::LotteryBroadcast, 53, Ints(53, {{16, 1}})},
        {"system", &ChatLineBuilder::SystemMessage, 17, WithText(Ints(17, {}), 16, "a")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The full body has to give a line first; otherwise the empty results below could come
        // from its contents and not from its length.
        EXPECT_FALSE(Lines(c.hook, c.full).empty());
        // One byte under the minimum: chat keeps 48 bytes and loses its whole text, a call keeps
        // 19 and loses the last byte of the called player's id.
        const Bytes cut(c.full.begin(), c.full.begin() + static_cast<std::ptrdiff_t>(c.minimum - 1));
        EXPECT_EQ(Lines(c.hook, cut), None());
        EXPECT_EQ(Lines(c.hook, {}), None());
    }
}

}  // namespace
