// Each request's handling of its reply: code and data in, result, text and effect out.
#include <gtest/gtest.h>

#include <functional>

#include "framework_fixtures.h"
#include "scripted_client.h"
#include "support/temp_dir.h"

namespace {

using namespace framework_test;

// Scripts the server's side of each request and checks what the client makes of it. A test queues
// an answer, makes the call, then compares the return value, the text and the output arguments;
// effects on the program are read from the recording application. Answers must be queued before
// the call and in the order of the calls. This helper and the next build reply bodies from plain
// numbers. Several tests also count the sent requests, to tell a refusal made by the client from
// one made by the server.
std::vector<uint8_t> Ints(std::initializer_list<int32_t> values) {
    std::vector<uint8_t> bytes;
    for (int32_t v : values) AppendInt(bytes, v);
    return bytes;
}

// The monthly limit is answered in 64-bit numbers, since amounts such as 5000000000 do not fit in
// 32 bits. Two values make a reply of 16 bytes.
std::vector<uint8_t> Int64s(std::initializer_list<int64_t> values) {
    std::vector<uint8_t> bytes;
    for (int64_t v : values) AppendRecord(bytes, v);
    return bytes;
}

// A player seated in a silver room whose flags allow transfers and table changes, so requests get
// through by default. Tests of refusals replace the launch data with a narrower one.
class RequestRepliesTest : public ::testing::Test {
protected:
    RequestRepliesTest() {
        LaunchData launch = TestLaunch();
        // The window title appears in the expected texts as the room's name.
        launch.windowTitle = "银子房";
        app.SetLaunchData(launch);
        TableData data;
        data.room.roomOptions = ROOM_OPTION_SILVER;
        data.room.roomFlags = ROOM_FLAG_SAFE_BOX_TRANSFERS | ROOM_FLAG_1 | ROOM_FLAG_TABLE_CHANGE;
        data.seated = {MakeSeat(1001, 2, "me")};
        EXPECT_EQ(app.LoadEnterTableData(data.Bytes()), 1);
    }

    // The leading 1 says that the request got its reply, even if the code in it is an error.
    void Answer(int code, std::vector<uint8_t> reply = {}) { client.answers.push_back({1, code, std::move(reply), {}}); }
    // The leading 0 says that the request itself failed; the text is what the client then receives
    // as the reason.
    void Fail(const std::string& text) { client.answers.push_back({0, 0, {}, text}); }

    testing_support::TempDir dir;
    RecordingApp app{"vemk", 21286, 3, 1, TestEnvironment(dir.Folder())};
    ScriptedClient client{app};
};

// The application is version 3.1, and the major number decides first: 4.0 is newer although its
// minor is lower, and 2.9 is older although its minor is higher. The output numbers are set just
// for an update: 4 and 0 for a newer major, 0 and 2 for a newer minor.
TEST_F(RequestRepliesTest, VersionCheck) {
    // The reason given here does not reach the caller: a failed version check reports a busy
    // server instead.
    const ScriptedAnswer timedOut{0, 0, {}, "请求处理超时。"};
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        int result;
        const char* text;
        int major, minor;
    } cases[] = {
        {"same", {1, RES_OK, Ints({3, 1, 0, 0, 0, 0, 0}), {}}, 1, "", 0, 0},
        {"newer major", {1, RES_OK, Ints({4, 0, 0, 0, 0, 0, 0}), {}}, 0, "您的游戏程序太旧了,必须下载新的程序才能玩游戏。", 4, 0},
        {"older major", {1, RES_OK, Ints({2, 9, 0, 0, 0, 0, 0}), {}}, 0, "服务正在更新中，请稍候再试。", 0, 0},
        {"newer minor", {1, RES_OK, Ints({3, 2, 0, 0, 0, 0, 0}), {}}, 0, "您的游戏程序需要更新。", 0, 2},
        {"older minor", {1, RES_OK, Ints({3, 0, 0, 0, 0, 0, 0}), {}}, 0, "服务正在更新中，请稍候再试。", 0, 0},
        {"short reply", {1, RES_OK, Ints({3, 1}), {}}, 0, "服务器繁忙，请稍候再试。", 0, 0},
        {"no reply", timedOut, 0, "服务器繁忙，请稍候再试。", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client.answers.push_back(c.answer);
        std::string text;
        int major = 0, minor = 0;
        EXPECT_EQ(client.CheckVersion(text, major, minor), c.result);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(major, c.major);
        EXPECT_EQ(minor, c.minor);
    }
}

TEST_F(RequestRepliesTest, EnterOutcomes) {
    std::string text;
    // Game data with the code makes me a joined player. The data reaches the application, and the
    // idle kick is started once.
    Answer(RES_ENTER_OK, {0xC1, 0xC2});
    EXPECT_EQ(client.EnterGame(text), 1);
    EXPECT_EQ(app.IsJoinedAsPlayer(), 1);
    EXPECT_EQ(app.gameData[1], 0xC2);
    EXPECT_EQ(app.idleKicks, 1);

    Answer(RES_ENTER_OK);  // no data: not joined, even in my seat
    EXPECT_EQ(client.EnterGame(text), 1);
    EXPECT_EQ(app.IsJoinedAsPlayer(), 0);

    // The seats reply is 60 bytes with a 1 at offset 8, then one wire record of 136 bytes, 196 in
    // all. Bob must then be found on chair 0.
    std::vector<uint8_t> seats(60, 0);
    PutInt(seats, 8, 1);
    AppendRecord(seats, MakeWire(2002, 0, "bob"));
    Answer(RES_ENTER_SEATS, seats);
    EXPECT_EQ(client.EnterGame(text), 1);
    EXPECT_EQ(app.GetSeatUserId(0), 2002);

    // Refusals by code get a text of their own, whereas a failed request below keeps the text it
    // came with, unlike in the version check.
    Answer(ERR_RESULT_PENDING);
    EXPECT_EQ(client.EnterGame(text), 0);
    EXPECT_EQ(text, "进入游戏失败，请等待本局结果提交。");
    Answer(ERR_NO_LOOKER_SEAT);
    EXPECT_EQ(client.EnterGame(text), 0);
    EXPECT_EQ(text, "没有空余的旁观位置。");
    Fail("请求处理超时。");
    EXPECT_EQ(client.EnterGame(text), 0);
    EXPECT_EQ(text, "请求处理超时。");
}

TEST_F(RequestRepliesTest, QueryLeaveAndState) {
    // The number in the reply replaces the room options, so a later answer without data must leave
    // 0x1234 in place.
    Answer(RES_GAME_RUNNING, Ints({0x1234}));
    EXPECT_EQ(client.QueryGameRunning(), 1);
    EXPECT_EQ(app.GetRoomOptions(), 0x1234);
    Answer(RES_OK);
    EXPECT_EQ(client.QueryGameRunning(), 0);
    EXPECT_EQ(app.GetRoomOptions(), 0x1234);  // no reply, no change

    // LeaveGame answers the other way round from EnterGame: 1 means the player has to stay and the
    // text says why, 0 means leaving can go on. The random-seat text takes its 25 seconds from the
    // reply.
    struct Case {
        int code;
        std::vector<uint8_t> reply;
        int result;
        const char* text;
    } leaves[] = {
        {ERR_KEEP_PLAYING, {}, 1, "生命不息，战斗不止，请继续游戏。\r\n(如果有玩家长时间不活动，请您等待2分钟后再退出)"},
        {ERR_RANDOM_SEAT_WAIT, Ints({25}), 1, "系统已经为您分配了随机桌位，\r\n\r\n必须再等 25 秒钟才能离开。"},
        {ERR_RESULT_PENDING, {}, 1, "离开游戏失败，请等待本局结果提交。"},
        {RES_OK, {}, 0, ""},
    };
    for (const Case& c : leaves) {
        SCOPED_TRACE(c.code);
        Answer(c.code, c.reply);
        std::string text;
        EXPECT_EQ(client.LeaveGame(text, 1001, 2), c.result);
        EXPECT_EQ(text, c.text);
    }
    Fail("与服务器连接断开。");
    std::string text;
    EXPECT_EQ(client.LeaveGame(text, 1001, 2), 0);  // a lost connection lets the window close

    // The state needs data as well as the code: the same RES_OK without bytes gives 0.
    Answer(RES_OK, {7, 8});
    EXPECT_EQ(client.GetGameState(), 1);
    EXPECT_EQ(app.gameData[0], 7);
    Answer(RES_OK);
    EXPECT_EQ(client.GetGameState(), 0);
}

TEST_F(RequestRepliesTest, StartAndTableChanges) {
    // Not empty at the start, so the check below proves that a refusal over silver clears the
    // caller's text. That case is told through the application instead.
    std::string text = "old";
    // Four numbers, 16 bytes, the least that is passed on. The application receives the reply
    // whole.
    const std::vector<uint8_t> silver = Ints({0, 0, 300, 1000});
    Answer(RES_SILVER_TOO_LOW, silver);
    EXPECT_EQ(client.SendStartChecked(text), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(app.silverLow, silver);
    Answer(RES_SILVER_TOO_HIGH, Ints({0, 0, 300}));  // shorter than 16 bytes: ignored
    EXPECT_EQ(client.SendStartChecked(text), 0);
    EXPECT_TRUE(app.silverHigh.empty());
    Answer(RES_OK);
    EXPECT_EQ(client.SendStartChecked(text), 1);
    // Still 1 after three calls: the two refusals did not stop the idle kick.
    EXPECT_EQ(app.idleKickStops, 1);

    // The notice goes both to the caller's text and into the chat, and the comparison with a list
    // of one proves it is added once.
    Answer(RES_CHANGE_TOO_OFTEN);
    EXPECT_EQ(client.ChangeTable(text), 0);
    EXPECT_EQ(text, " <z=kv系统通知> <c=255>您的换桌操作过于频繁，请稍等片刻!\r\n");
    EXPECT_EQ(app.chatLines, std::vector<std::string>{text});
    Answer(RES_OK);
    EXPECT_EQ(client.ChangeTable(text), 1);

    Answer(RES_SILVER_TOO_HIGH, silver);
    EXPECT_EQ(client.ChangeTable2(text), 0);
    EXPECT_EQ(app.silverHigh, silver);

    // Without room flag bit 1 or bit 7, or as a looker-on, nothing is sent.
    const size_t before = client.sent.size();
    // ChangeTable2 needs both flags, so each round offers one of them without the other.
    for (int flags : {ROOM_FLAG_1, ROOM_FLAG_TABLE_CHANGE}) {
        LaunchData launch = TestLaunch();
        launch.roomFlags = flags;
        app.SetLaunchData(launch);
        EXPECT_EQ(client.ChangeTable2(text), 0);
    }
    LaunchData looker = TestLaunch();
    looker.lookerOn = 1;
    app.SetLaunchData(looker);
    EXPECT_EQ(client.ChangeTable(text), 0);
    // The return value 0 would look the same after a refusal by the server; the unchanged count
    // shows that no request left the client.
    EXPECT_EQ(client.sent.size(), before);
}

TEST_F(RequestRepliesTest, RewardAndSafeBox) {
    // The limit text takes its 5000 from the reply and the next one its room name from the window
    // title. Maintenance has no text special to rewards and falls back on the common ones.
    struct Case {
        const char* name;
        int code;
        std::vector<uint8_t> reply;
        int result;
        const char* text;
    } rewards[] = {
        {"ok", RES_OK, {}, 1, ""},
        {"failed", ERR_REWARD_FAILED, {}, 0, "请求处理失败。"},
        {"above max", ERR_ABOVE_ROOM_MAX, Ints({5000}), 0, "高于房间最高银子限制【5000两】。"},
        {"no silver here", ERR_ROOM_NO_SILVER, {}, 0, "系统禁止在【银子房】里存放银子。"},
        {"common", ERR_MAINTENANCE, {}, 0, "非常抱歉，系统正在维护中，请稍候再操作。"},
    };
    for (const Case& c : rewards) {
        SCOPED_TRACE(c.name);
        Answer(c.code, c.reply);
        std::string text;
        EXPECT_EQ(client.ClaimSilverReward(text, 100), c.result);
        EXPECT_EQ(text, c.text);
    }
    std::string text;
    const size_t before = client.sent.size();
    // A negative amount is refused before anything is sent, so no answer is queued for it.
    EXPECT_EQ(client.ClaimSilverReward(text, -1), 0);
    EXPECT_EQ(client.sent.size(), before);

    // The reply is 40 bytes, longer than the 32 of the box. The first 32 are taken, so the last
    // byte of the box is 31.
    std::vector<uint8_t> block(40);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i);
    uint8_t box[32] = {};
    Answer(RES_OK, block);
    EXPECT_EQ(client.OpenSafeBox(text, box), 1);
    EXPECT_EQ(box[31], 31);
    Answer(RES_OK, Ints({1}));  // too short for the block
    EXPECT_EQ(client.OpenSafeBox(text, box), 0);
    EXPECT_EQ(text, "保险箱打开失败。");
    Answer(ERR_SERVER_BUSY);
    EXPECT_EQ(client.OpenSafeBox(text, box), 0);
    EXPECT_EQ(text, "服务器繁忙！");
    Answer(ERR_BAD_PASSWORD);  // not a safe-box text
    // The raw code is handed out beside the general text, so the caller can still tell a wrong
    // password from other failures.
    uint8_t query[24];
    int code = 0;
    EXPECT_EQ(client.QuerySafeBox(text, query, code), 0);
    EXPECT_EQ(text, "操作失败！");
    EXPECT_EQ(code, ERR_BAD_PASSWORD);
}

// The amount is both input and output. It stays at 900 except for ERR_GIFT_KEEP, which lowers it
// to what may be moved: 1000 - 300 = 700. With the extreme numbers the difference is 4294967295,
// more than an int holds, so the text shows it in full while the amount stops at 2147483647.
TEST_F(RequestRepliesTest, MovingSilverIntoTheSafeBox) {
    struct Case {
        int code;
        std::vector<uint8_t> reply;
        int result;
        const char* text;
        int amount;
    } cases[] = {
        {RES_OK, {}, 1, "", 900},
        {ERR_SAFEBOX_SHORT, {}, 0, "您的划帐数额超过现在拥有的金额。", 900},
        {ERR_ROOM_NO_SILVER, {}, 0, "系统禁止在【银子房】里存放银子。", 900},
        {ERR_GIFT_MIN_ROUNDS, Ints({12}), 0, "很抱歉，由于您在初次进入游戏房间时获赠了银两，\r\n请您至少玩 12 局才能转出。", 900},
        {ERR_GIFT_MIN_MINUTES, Ints({30}), 0, "很抱歉，由于您在初次进入游戏房间时获赠了银两，\r\n请您至少玩 30 分钟才能转出。",
         900},
        {ERR_GIFT_KEEP, Ints({1000, 300}), 0,
         "很抱歉，由于您在初次进入游戏房间时获赠了银两,系统只允许你转出700两。(至少保留300两)", 700},
        {ERR_GIFT_KEEP, Ints({2147483647, -2147483647 - 1}), 0,
         "很抱歉，由于您在初次进入游戏房间时获赠了银两,系统只允许你转出4294967295两。(至少保留-2147483648两)",
         2147483647},
        {ERR_ALREADY_READY, {}, 0, "已经准备的游戏不能划帐。", 900},
        {ERR_GAME_PLAYING, {}, 0, "正在玩的游戏不能划帐。", 900},
        {ERR_BELOW_ROOM_MIN, Ints({100}), 0, "低于房间最低银子限制【100两】。", 900},
        {ERR_GIFT_MIN_ROUNDS, {}, 0, "操作失败！", 900},  // the text needs its number
        {ERR_ROOM_PAUSED, {}, 0, "该房间暂时关闭，请换一个房间。", 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Answer(c.code, c.reply);
        std::string text;
        // Set anew for each case, as an earlier case may have lowered it.
        int amount = 900, code = 0;
        EXPECT_EQ(client.MoveSilverToSafeBox(text, amount, code), c.result);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(amount, c.amount);
        // The code comes back unchanged even where the text is the general one.
        EXPECT_EQ(code, c.code);
    }
}

// A daily limit of 1000 with 800 used leaves 200; with 1000 used the text changes to say the limit
// is reached. The subtraction needs 64 bits for the extreme daily values, 2147483647 + 2147483648
// = 4294967295. The monthly one would overflow even 64 bits for INT64_MAX - INT64_MIN, so the
// result is held at 9223372036854775807.
TEST_F(RequestRepliesTest, MovingSilverOutOfTheSafeBox) {
    struct Case {
        int code;
        std::vector<uint8_t> reply;
        int result;
        const char* text;
    } cases[] = {
        {RES_OK, {}, 1, "银子已经成功划入您指定的游戏。"},
        {ERR_BAD_PARAMETER, {}, 0, "保护密码计算结果错误。"},
        {ERR_SAFEBOX_SHORT, {}, 0, "您的保险箱里的银子不够。"},
        {ERR_PROTECT_LOCKED, {}, 0, "由于您连续的保护密码计算结果错误,系统禁止您在这段时间内取银子。"},
        {ERR_DAILY_LIMIT, Ints({800, 1000}), 0, "系统限定每日划入【银子房】不能超过1000两，\r\n今天您最多还可以划入200两。"},
        {ERR_DAILY_LIMIT, Ints({1000, 1000}), 0,
         "系统限定每日划入【银子房】不能超过1000两，\r\n今天您已经超限，到明天才能划银。"},
        {ERR_DAILY_LIMIT, Ints({-2147483647 - 1, 2147483647}), 0,
         "系统限定每日划入【银子房】不能超过2147483647两，\r\n今天您最多还可以划入4294967295两。"},
        {ERR_MONTHLY_LIMIT, Int64s({5000000000, 6000000000}), 0,
         "系统限定每月划入游戏总额不能超过6000000000两，\r\n本月您最多还可以划入1000000000两。"},
        {ERR_MONTHLY_LIMIT, Int64s({6000000000, 6000000000}), 0,
         "系统限定每月划入游戏不能超过6000000000两，\r\n本月您已经超限，到下个月才能划银。"},
        {ERR_MONTHLY_LIMIT, Int64s({INT64_MIN, INT64_MAX}), 0,
         "系统限定每月划入游戏总额不能超过9223372036854775807两，\r\n本月您最多还可以划入9223372036854775807两。"},
        {ERR_ABOVE_ROOM_MAX, Ints({9000}), 0, "高于房间最高银子限制【9000两】。"},
        {ERR_GAME_PLAYING, {}, 0, "正在玩的游戏不能划帐。"},
        {12345, {}, 0, "操作失败！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Answer(c.code, c.reply);
        std::string text;
        // Success carries a text here, whereas moving silver into the safe box leaves it empty.
        EXPECT_EQ(client.MoveSilverFromSafeBox(text, 100, "1"), c.result);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(RequestRepliesTest, TransfersNeedASilverRoomWithTransfersAndASeat) {
    for (int lookerOn : {0, 1}) {
        LaunchData launch = TestLaunch();
        // Each round lacks one condition: the player has no transfer flag, and the looker-on has
        // the flag but no seat to play from.
        launch.roomFlags = lookerOn ? ROOM_FLAG_SAFE_BOX_TRANSFERS : 0;
        launch.lookerOn = lookerOn;
        app.SetLaunchData(launch);
        std::string text;
        int amount = 1, code = 0;
        EXPECT_EQ(client.MoveSilverToSafeBox(text, amount, code), 0);
        EXPECT_EQ(client.MoveSilverFromSafeBox(text, 1, ""), 0);
    }
    EXPECT_TRUE(client.sent.empty());
}

TEST_F(RequestRepliesTest, Relief) {
    std::string text;
    int amount = -1;
    uint8_t config[124] = {};
    // 124 bytes is the full configuration, and the last byte proves that all of it was copied. One
    // byte less, below, is refused.
    std::vector<uint8_t> block(124, 0x33);
    Answer(RES_OK, block);
    EXPECT_EQ(client.GetReliefConfig(text, 1, config), 1);
    EXPECT_EQ(config[123], 0x33);
    Answer(RES_OK, std::vector<uint8_t>(123, 1));
    EXPECT_EQ(client.GetReliefConfig(text, 1, config), 0);

    Answer(RES_OK, Ints({2000}));
    EXPECT_EQ(client.ClaimRelief(text, 1, 0, amount), 1);
    EXPECT_EQ(amount, 2000);
    // The amount still holds 2000 from the claim before, so the 0 below shows that a failed claim
    // resets it.
    Answer(ERR_REQUEST_FAILED);
    EXPECT_EQ(client.ClaimReliefWithId(text, 1, 1, amount), 0);
    EXPECT_EQ(amount, 0);
    EXPECT_EQ(text, "请求处理失败。");
    const size_t before = client.sent.size();
    EXPECT_EQ(client.ClaimRelief(text, 1, 2, amount), 0);  // no such kind
    EXPECT_EQ(client.sent.size(), before);
}

// The enter and common tables leave the caller's text alone for a code they do not know, so a
// caller can set a text first and let a table replace it. The bank table gives its general failure
// text instead. ERR_WEAK_PASSWORD shows the difference: it has a common text, but the bank table
// does not use it.
TEST(ResultTextsTest, TablesChangeOnlyTheTextsOfTheirCodes) {
    testing_support::TempDir dir;
    CGameApp app("vemk", 21286, 3, 1, TestEnvironment(dir.Folder()));
    CGameClient client(app);
    struct Case {
        int code;
        const char* enter;
        const char* common;
        const char* bank;
    } cases[] = {
        {ERR_OBJECT_MISSING, "对象不存在。", "对象不存在。", "操作失败！"},
        {ERR_UNSUPPORTED, "不支持的请求。", "不支持的请求。", "操作失败！"},
        {ERR_NO_LOOKER_SEAT, "没有空余的旁观位置。", "kept", "操作失败！"},
        {ERR_ENTER_FAILED3, "进入游戏失败，请重新开始。", "kept", "操作失败！"},
        {ERR_WEAK_PASSWORD, "kept", "密码太简单，容易被盗号，请换一个密码。", "操作失败！"},
        {ERR_NOT_LOGGED_IN, "kept", "请先登录游戏大厅。", "请先登录游戏大厅。"},
        {ERR_ACCOUNT_DISABLED, "kept", "帐户已被禁用，请与管理员联系。", "帐户已被禁用，请与管理员联系。"},
        {424242, "kept", "kept", "操作失败！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Preset to a word that no table contains, so an untouched text can be told from a
        // replaced one.
        std::string enter = "kept", common = "kept", bank = "kept";
        client.GetEnterErrorText(enter, c.code);
        client.GetCommonErrorText(common, c.code);
        client.GetBankErrorText(bank, c.code);
        EXPECT_EQ(enter, c.enter);
        EXPECT_EQ(common, c.common);
        EXPECT_EQ(bank, c.bank);
    }
    // Pairs of a request id and its seconds. Entering and the relief configuration wait longest,
    // at 30; leaving and the running query wait 5. The bare number 221080 gets the same 10 as
    // chat.
    const std::pair<uint32_t, int> timeouts[] = {{REQ_ENTER_GAME, 30}, {REQ_RELIEF_CONFIG, 30}, {REQ_VERSION_CHECK, 15},
                                                 {REQ_LEAVE_GAME, 5},  {REQ_QUERY_GAME_RUNNING, 5}, {REQ_CHAT, 10},
                                                 {221080, 10}};
    for (const auto& [id, seconds] : timeouts) EXPECT_EQ(client.GetRequestTimeout(id), seconds) << id;
}

}  // namespace
