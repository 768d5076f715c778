// The notification receiver as a table: a notification with its body on a table of
// known seats, and what follows: the seats, the panes' hooks in order, the sound, the
// boxes. Then bodies too short for their handler, and the receiver's own edge cases.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/delivery_route.h"
#include "framework/game_client.h"
#include "framework/game_frame.h"
#include "framework/notification_ids.h"
#include "framework/notify_sink.h"
#include "framework_fixtures.h"
#include "queue_frame.h"
#include "support/temp_dir.h"

namespace {

using namespace framework_test;
using Bytes = std::vector<uint8_t>;
using Log = std::vector<std::string>;

constexpr int kMe = 1001, kOther = 2002, kLooker = 3003;

// Defines an override that logs its pane and name, so HOOK("table", OnSeatNames) writes
// table.OnSeatNames. The parameters are given as types only, since the arguments are not looked
// at. The class must have a member called log. Because of override, a hook whose signature changes
// in the base no longer compiles here.
#define HOOK(pane, name, ...) \
    void name(__VA_ARGS__) override { log.push_back(pane "." #name); }

struct Table : TablePaneHooks {
    explicit Table(Log& l) : log(l) {}
    // NotifySink asks this before it changes seats; a test sets running to play a hand in
    // progress.
    bool IsClockRunning() const override { return running; }
    HOOK("table", OnPlayerSeated, const SeatRecord&)
    HOOK("table", OnPlayerLeftTable, const SeatRecord&)
    HOOK("table", OnRandomTableAssigned)
    HOOK("table", OnTableChanged, Body)
    HOOK("table", OnMemberAmulet, Body)
    HOOK("table", OnSilverChanged, Body)
    HOOK("table", OnSeatNames)
    HOOK("table", OnShowQrCode, Body)
    HOOK("table", OnClothingChanged, Body)
    HOOK("table", OnMemberChanged, Body)
    HOOK("table", OnLotteryInfo, Body)
    HOOK("table", OnLotteryInfo2, Body)
    HOOK("table", OnLotteryResult, Body)
    HOOK("table", OnLotteryBroadcast, Body)
    void OnSystemMessage(std::string_view text) override {
        // Here the text itself is logged, because the table pane gets it already taken out of the
        // body. The chat and players panes get the raw body and log only their names.
        log.push_back("table.OnSystemMessage " + std::string(text));
    }
    HOOK("table", ResetTable)
    Log& log;
    bool running = false;
};

struct Chat : ChatPaneHooks {
    explicit Chat(Log& l) : log(l) {}
    HOOK("chat", OnLookerLeft, const SeatRecord&)
    HOOK("chat", OnChat, Body)
    HOOK("chat", OnTextMessage, Body)
    HOOK("chat", OnSilverChanged, Body)
    HOOK("chat", OnAward, Body)
    HOOK("chat", OnOtherGameResult, Body)
    HOOK("chat", OnTableChanged, Body)
    HOOK("chat", OnCallPlayer, Body)
    HOOK("chat", OnPlayerSeated, const SeatRecord&)
    HOOK("chat", OnPlayerLeftTable, const SeatRecord&)
    HOOK("chat", OnRandomTableAssigned)
    HOOK("chat", OnMemberAmulet, Body)
    HOOK("chat", OnSeatNames)
    HOOK("chat", OnClothingChanged, Body)
    HOOK("chat", OnMemberChanged, Body)
    HOOK("chat", OnLotteryInfo, Body)
    HOOK("chat", OnLotteryInfo2, Body)
    HOOK("chat", OnLotteryResult, Body)
    HOOK("chat", OnLotteryBroadcast, Body)
    HOOK("chat", OnSystemMessage, Body)
    Log& log;
};

struct Players : PlayerPaneHooks {
    explicit Players(Log& l) : log(l) {}
    // The pane gets the live record by reference and empties it, so the "looker left" case then
    // finds user 0 in that place. The chat pane is called earlier and still sees who left.
    void OnLookerLeft(SeatRecord& looker) override {
        log.push_back("players.OnLookerLeft");
        looker = SeatRecord{};
    }
    HOOK("players", AddOrUpdateUser, const SeatRecord&)
    HOOK("players", OnPlayerLeftTable, const SeatRecord&)
    HOOK("players", OnPlayerScores, Body)
    HOOK("players", OnRandomTableAssigned)
    HOOK("players", OnTableChanged, Body)
    HOOK("players", OnSilverChanged, Body)
    HOOK("players", OnAward, Body)
    HOOK("players", OnOtherGameResult, Body)
    HOOK("players", OnSeatValue, Body)
    HOOK("players", OnClothingChanged, Body)
    HOOK("players", OnMemberChanged, Body)
    HOOK("players", OnLotteryInfo, Body)
    HOOK("players", OnLotteryInfo2, Body)
    HOOK("players", OnLotteryResult, Body)
    HOOK("players", OnLotteryBroadcast, Body)
    HOOK("players", OnSystemMessage, Body)
    Log& log;
};
#undef HOOK

// All three panes share one log, which makes the order of calls across panes visible.
struct Frame : QueueFrame {
    explicit Frame(Log& log) : table(log), chat(log), players(log) {}
    TablePaneHooks* GetTableView() override { return &table; }
    ChatPaneHooks* GetChatView() override { return &chat; }
    PlayerPaneHooks* GetPlayerView() override { return &players; }
    Table table;
    Chat chat;
    Players players;
};

struct Client : CGameClient {
    Client(CGameApp& app, Log& l) : CGameClient(app), log(l) {}
    // Logged in place of a real disconnect, so its position among hooks and boxes can be checked.
    void Disconnect() override { log.push_back("client.Disconnect"); }
    Log& log;
};

struct App : CGameApp {
    // The client is initialised from the parameter l, because the member log is declared after
    // client and is not yet bound at that point.
    App(AppEnvironment environment, Log& l)
        : CGameApp("vemk", 21286, 3, 1, std::move(environment)), client(*this, l), log(l) {}
    CGameClient* GetGameClient() override { return &client; }
    // A sound appears in the log as its id and flags, for example "sound 29012 1".
    int PlayGameSound(unsigned id, unsigned flags) override {
        log.push_back("sound " + std::to_string(id) + " " + std::to_string(flags));
        return 1;
    }
    // Text, duration, style and added height go into one string, so a single comparison covers the
    // whole box.
    void ShowTimedMessage(const TimedBox& box) override {
        log.push_back("box " + box.text + " " + std::to_string(box.seconds) + "s style " + std::to_string(box.style) +
                      " +" + std::to_string(box.extraHeight));
    }
    // Brackets around text and link make an empty one visible, as in the result box without a bar.
    void ShowTimedMessage2(const TimedBox& box) override {
        log.push_back("box2 [" + box.text + "] [" + box.link + "] " + box.okCaption + "/" + box.cancelCaption + " " +
                      std::to_string(box.linkWithSign));
    }
    void OnSeatValueHook(Body) override { log.push_back("app.OnSeatValueHook"); }
    Client client;
    Log& log;
};

struct Sink : CGameNotifySink {
    Sink(CGameApp& app, Log& l) : CGameNotifySink(app), log(l) {}
    // Logs only the size of what is handed over, the bytes left after the seat records of a random
    // table.
    void OnRandomTableData(Body data) override { log.push_back("data " + std::to_string(data.size())); }
    Log& log;
};

// The table: me (1001, chair 0, 甲), 2002 in chair 1 (乙), 3003 watching chair 0 (丙); table 5.
class NotifySinkTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, not in the order of this list: the folder
    // and the log come first because the application takes both.
    NotifySinkTest() : app(TestEnvironment(dir.Folder()), log), sink(app, log), frame(log) {
        SetUpTable();
        app.RegisterMainWindow(frame);
    }

    // Runs again before each case of the big table, so it has to undo whatever a notification may
    // have left: seats, lookers-on, launch data and the frame's enabled state.
    void SetUpTable() {
        // Chairs are emptied first, so a player seated by an earlier case, such as 4004 in chair
        // 3, does not stay behind.
        for (int chair = 0; chair < kSeatCount; ++chair) app.Seat(chair) = SeatRecord{};
        for (int i = 0; i < kLookerOnCount; ++i) app.LookerOn(i) = SeatRecord{};
        LaunchData launch = TestLaunch();
        launch.chair = 0;
        app.SetLaunchData(launch);
        TableData data;
        data.seated = {MakeSeat(kMe, 0, "甲"), MakeSeat(kOther, 1, "乙")};
        data.lookersOn = {MakeSeat(kLooker, 0, "丙", 1)};
        // The notifications of a leave name the table; with 5 here, one for table 5 counts and one
        // for table 6 is ignored.
        for (SeatRecord* seat : {&data.seated[0], &data.seated[1], &data.lookersOn[0]}) seat->tableNo = 5;
        // A value other than 0, so that a change to 7 can be told from a notice repeating the 4
        // already worn.
        data.seated[1].clothingId = 4;
        EXPECT_EQ(app.LoadEnterTableData(data.Bytes()), 1);
        // An aborted game leaves the frame disabled, and the next case must not start that way.
        frame.SetEnabled(1);
    }
    // The frame is the last member and is destroyed first, so the application has to let go of it
    // before that.
    ~NotifySinkTest() override { app.ForgetMainWindow(); }

    // Returns a copy holding only what this one notification caused; lines logged while the table
    // was set up are cleared first.
    Log Dispatch(uint32_t id, const Bytes& body) {
        log.clear();
        sink.DispatchNotification(id, body);
        return log;
    }

    testing_support::TempDir dir;
    Log log;
    App app;
    Sink sink;
    Frame frame;
};

// PutInt lengthens the body where needed, so without a size the last field decides the length: a
// value at offset 28 gives 32 bytes. Several cases use this to hit the least length their handler
// takes, such as 112 + 4 = 116 for an award.
Bytes Ints(std::initializer_list<std::pair<size_t, int32_t>> fields, size_t size = 0) {
    Bytes body(size, 0);
    for (const auto& [offset, value] : fields) PutInt(body, offset, value);
    return body;
}

// Puts the text in as GBK with room for a closing zero. A body that is already long enough keeps
// its length, so fields behind the text stay where they are.
Bytes WithText(Bytes body, size_t offset, const std::string& utf8) {
    const std::string gbk = platform::Utf8ToGbk(utf8);
    if (body.size() < offset + gbk.size() + 1) body.resize(offset + gbk.size() + 1, 0);
    std::copy(gbk.begin(), gbk.end(), body.begin() + offset);
    return body;
}

// A single player's record as it travels on the wire, 136 bytes, which is also the least a seated
// notification may hold.
Bytes WireBody(int userId, int chair, const std::string& name) {
    Bytes body;
    AppendRecord(body, MakeWire(userId, chair, name));
    return body;
}

TEST_F(NotifySinkTest, EachNotificationUpdatesTheTablesAndCallsItsHooksInOrder) {
    struct Case {
        const char* name;
        uint32_t id;
        Bytes body;
        Log expected;
        // Looks at the application's tables after the dispatch; a case that gives none is judged
        // by its log alone.
        std::function<void(const App&)> check = [](const App&) {};
    };
    // Each row lists the complete log, so an extra call fails as much as a missing one, and an
    // empty list means the notification was ignored. Boxes are built from the body: 830 becomes
    // 8点30分, and each opening period adds 12 to the height, so two give +24. A result text is
    // split at its bar into text and link; without a bar it is all link. A silver notice needs a
    // taken chair at offset 4 and a value other than 0 at offset 8.
    const Case cases[] = {
        {"seated",
         NTF_PLAYER_SEATED,
         WireBody(4004, 3, "丁"),
         {"chat.OnPlayerSeated", "players.AddOrUpdateUser", "table.OnPlayerSeated"},
         [](const App& a) { EXPECT_EQ(a.GetSeatName(3), "丁"); }},
        {"seated in no chair", NTF_PLAYER_SEATED, WireBody(4004, 8, "丁"), {}},
        {"player left",
         NTF_PLAYER_LEFT_TABLE,
         Ints({{0, kOther}, {4, 1}, {28, 5}}),
         {"chat.OnPlayerLeftTable", "players.OnPlayerLeftTable", "table.OnPlayerLeftTable"},
         [](const App& a) { EXPECT_EQ(a.GetSeatUserId(1), 0); }},
        {"left another table",
         NTF_PLAYER_LEFT_TABLE,
         Ints({{0, kOther}, {4, 1}, {28, 6}}),
         {},
         [](const App& a) { EXPECT_EQ(a.GetSeatUserId(1), kOther); }},
        {"left another chair", NTF_PLAYER_LEFT_TABLE, Ints({{0, kOther}, {4, 2}, {28, 5}}), {}},
        {"looker left",
         NTF_LOOKER_LEFT,
         Ints({{0, kLooker}}),
         {"chat.OnLookerLeft", "players.OnLookerLeft"},
         [](const App& a) { EXPECT_EQ(a.LookerOn(0).userId, 0); }},
        {"unknown looker left", NTF_LOOKER_LEFT, Ints({{0, 9999}}), {}},
        {"called me", NTF_CALL_PLAYER, Ints({{0, kOther}, {16, kMe}, {20, 0}}), {"chat.OnCallPlayer", "sound 29012 1"}},
        {"called another", NTF_CALL_PLAYER, Ints({{0, kMe}, {16, kOther}, {20, 1}}), {"chat.OnCallPlayer"}},
        {"chat", NTF_CHAT, Ints({{0, kOther}}, 60), {"chat.OnChat"}},
        {"text message", NTF_TEXT_MESSAGE, {}, {"chat.OnTextMessage"}},
        {"aborted", NTF_GAME_ABORTED, {}, {"table.ResetTable", "client.Disconnect"}},
        {"silver low",
         NTF_END_SILVER_LOW,
         Ints({{0, kOther}}),
         {"box 乙的银子不够了，这一桌游戏结束。 30s style 65 +0"}},
        {"score low", NTF_END_SCORE_LOW, Ints({{0, kMe}}), {"box 甲的积分不够了，这一桌游戏结束。 30s style 65 +0"}},
        {"score high of nobody",
         NTF_END_SCORE_HIGH,
         Ints({{0, 9999}}),
         {"box 的积分超出限制，这一桌游戏结束。 30s style 65 +0"}},
        {"player rounds",
         NTF_END_PLAYER_ROUNDS,
         Ints({{0, kMe}, {12, 80}}),
         {"box 甲的总局数超出限制(80局)，这一桌游戏结束。 30s style 65 +0"}},
        {"table rounds",
         NTF_END_TABLE_ROUNDS,
         Ints({{8, 120}}),
         {"box 这一桌的局数超出限制(120局)，游戏结束。 30s style 65 +0"}},
        {"no opening periods",
         NTF_END_TIME_LIMIT,
         Ints({{8, 0}}, 92),
         {"box 已超出限定时间，不能继续游戏。 60s style 65 +0"}},
        {"two opening periods",
         NTF_END_TIME_LIMIT,
         Ints({{8, 2}, {28, 830}, {32, 1905}, {60, 1200}, {64, 2300}}, 92),
         {"box 已超出限定时间，不能继续游戏。下列时间段开放：\r\n\r\n8点30分 ~ 12点00分\r\n19点05分 ~ 23点00分\r\n 60s "
          "style 65 +24"}},
        {"server text", NTF_END_SERVER_TEXT, WithText(Bytes(8), 8, "服务器维护"), {"box 服务器维护 60s style 65 +0"}},
        {"result box",
         NTF_RESULT_BOX,
         WithText(Bytes(32), 32, "本局结束|http://r.example/1"),
         {"client.Disconnect", "box2 [本局结束] [http://r.example/1] 查看成绩/退出 1"}},
        {"result box without a bar",
         NTF_RESULT_BOX,
         WithText(Bytes(32), 32, "http://r.example/2"),
         {"client.Disconnect", "box2 [] [http://r.example/2] 查看成绩/退出 1"}},
        {"silver changed",
         NTF_SILVER_CHANGED,
         Ints({{4, 1}, {8, 1}}),
         {"players.OnSilverChanged", "chat.OnSilverChanged", "table.OnSilverChanged"}},
        {"silver changed, nothing to show", NTF_SILVER_CHANGED, Ints({{4, 1}, {8, 0}}), {}},
        {"silver changed in an empty chair", NTF_SILVER_CHANGED, Ints({{4, 5}, {8, 1}}), {}},
        {"silver changed in no chair", NTF_SILVER_CHANGED, Ints({{4, -1}, {8, 1}}), {}},
        {"scores",
         NTF_PLAYER_SCORES,
         WithText(Ints({{0, 2}, {20, kOther}, {28, 55}, {32, 900}, {36, 3}, {72, 9999}}, 124), 40,
                  "高手级别名字很长很长"),
         {"players.OnPlayerScores"},
         [](const App& a) {
             // Score records are 52 bytes long and start at offset 20, so this body of 124 holds
             // two. The first names user 2002, with the score at 28, silver at 32, level at 36 and
             // its name at 40. The second, at 72, names 9999, who is not at the table, and changes
             // nothing. In the next case the count says 1000 but only the one record in the body
             // is used.
             EXPECT_EQ(a.Seat(1).score, 55);
             EXPECT_EQ(a.Seat(1).silver, 900);
             EXPECT_EQ(a.Seat(1).levelValue, 3);
             // Each of these characters takes two bytes in GBK: seven fill 14, and an eighth would
             // need a sixteenth byte.
             EXPECT_EQ(FieldUtf8(a.Seat(1).levelName), "高手级别名字很");  // 15 bytes, whole characters
         }},
        {"more scores than the body holds",
         NTF_PLAYER_SCORES,
         Ints({{0, 1000}, {20, kOther}, {28, 66}}, 72),
         {"players.OnPlayerScores"},
         [](const App& a) { EXPECT_EQ(a.Seat(1).score, 66); }},
        {"table changed",
         NTF_TABLE_CHANGED,
         [] {
             // Table 6, chair 2 and one seat record, which starts at offset 68.
             Bytes body = Ints({{8, 6}, {12, 2}, {16, 1}}, 68);
             AppendRecord(body, MakeWire(kMe, 2, "甲"));
             return body;
         }(),
         {"chat.OnTableChanged", "table.OnTableChanged", "players.OnTableChanged"},
         [](const App& a) {
             EXPECT_EQ(a.GetMyTable(), 6);
             EXPECT_EQ(a.GetMyChair(), 2);
             EXPECT_EQ(a.GetSeatUserId(2), kMe);
             // The new seat list replaces the old one, so 2002 from the former table is gone. A
             // body that claims three seats but holds one is refused whole, unlike the scores,
             // which take what is there.
             EXPECT_EQ(a.GetSeatUserId(1), 0);
         }},
        {"table changed with more seats than the body holds",
         NTF_TABLE_CHANGED,
         Ints({{8, 6}, {12, 2}, {16, 3}}, 68 + 136),
         {},
         [](const App& a) { EXPECT_EQ(a.GetMyTable(), 5); }},
        {"seat names",
         NTF_SEAT_NAMES,
         WithText(Ints({{52, kOther}}, 416), 56, "新名"),
         {"chat.OnSeatNames", "table.OnSeatNames"},
         [](const App& a) { EXPECT_EQ(a.GetSeatName(1), "新名"); }},
        {"award",
         NTF_AWARD,
         Ints({{0, kOther}, {4, 2}, {8, 0}, {12, 77}, {24, 1234}, {112, 1}}),
         {"players.OnAward", "chat.OnAward"},
         [](const App& a) { EXPECT_EQ(a.Seat(1).silver, 1234); }},
        {"seat value",
         NTF_SEAT_VALUE,
         Ints({{0, kOther}, {4, 2}, {8, 1}, {12, 77}, {24, 88}, {152, 1}}),
         {"players.OnSeatValue", "app.OnSeatValueHook"},
         [](const App& a) { EXPECT_EQ(a.Seat(1).score, 88); }},
        {"other game",
         NTF_OTHER_GAME_RESULT,
         Ints({{0, kOther}, {8, 1}, {12, -5}}),
         {"players.OnOtherGameResult", "chat.OnOtherGameResult"},
         [](const App& a) { EXPECT_EQ(a.Seat(1).score, -5); }},
        {"qr code", NTF_SHOW_QRCODE, {}, {"table.OnShowQrCode"}},
        {"clothing changed",
         NTF_CLOTHING_CHANGED,
         Ints({{0, kOther}, {4, 1}, {8, 7}}),
         {"table.OnClothingChanged", "players.OnClothingChanged", "chat.OnClothingChanged"}},
        {"clothing the same", NTF_CLOTHING_CHANGED, Ints({{0, kOther}, {4, 1}, {8, 4}}), {}},
        {"member changed",
         NTF_MEMBER_CHANGED,
         Ints({{0, kOther}, {4, 1}, {8, 1}}),
         {"table.OnMemberChanged", "players.OnMemberChanged", "chat.OnMemberChanged"}},
        {"member the same", NTF_MEMBER_CHANGED, Ints({{0, kOther}, {4, 1}, {8, 0}}), {}},
        {"amulet", NTF_MEMBER_AMULET, {}, {"chat.OnMemberAmulet", "table.OnMemberAmulet"}},
        {"lottery", NTF_LOTTERY_INFO, {}, {"table.OnLotteryInfo", "players.OnLotteryInfo", "chat.OnLotteryInfo"}},
        {"lottery 2", NTF_LOTTERY_INFO2, {}, {"table.OnLotteryInfo2", "players.OnLotteryInfo2", "chat.OnLotteryInfo2"}},
        {"lottery result",
         NTF_LOTTERY_RESULT,
         {},
         {"table.OnLotteryResult", "players.OnLotteryResult", "chat.OnLotteryResult"}},
        {"lottery broadcast",
         NTF_LOTTERY_BROADCAST,
         {},
         {"table.OnLotteryBroadcast", "players.OnLotteryBroadcast", "chat.OnLotteryBroadcast"}},
        {"system message",
         NTF_SYSTEM_MESSAGE,
         WithText(Bytes(16), 16, "notice"),
         {"table.OnSystemMessage notice", "players.OnSystemMessage", "chat.OnSystemMessage"}},
        {"random table",
         NTF_RANDOM_TABLE,
         [] {
             // Table 9 at offset 4 and two players at 8, whose ids follow from 12 and whose
             // records start at 64.
             Bytes body = Ints({{4, 9}, {8, 2}, {12, 4004}, {16, kMe}}, 64);
             AppendRecord(body, MakeWire(4004, 0, "丁"));
             AppendRecord(body, MakeWire(kMe, 1, "甲"));
             // Ten bytes behind the last record belong to the game; they reach OnRandomTableData
             // as "data 10".
             body.resize(body.size() + 10, 0xEE);
             return body;
         }(),
         {"chat.OnRandomTableAssigned", "players.OnRandomTableAssigned", "table.OnRandomTableAssigned", "data 10"},
         [](const App& a) {
             EXPECT_EQ(a.GetMyTable(), 9);
             EXPECT_EQ(a.GetMyChair(), 1);
             EXPECT_EQ(a.GetSeatName(0), "丁");
         }},
        {"random table with more than eight",
         NTF_RANDOM_TABLE,
         [] {
             // The count says 12, but eight players are the most taken. All eight records are used
             // up, so nothing is left over and the game's part has size 0.
             Bytes body = Ints({{4, 9}, {8, 12}}, 64);
             for (int i = 0; i < 8; ++i) AppendRecord(body, MakeWire(5000 + i, i, "x"));
             return body;
         }(),
         {"chat.OnRandomTableAssigned", "players.OnRandomTableAssigned", "table.OnRandomTableAssigned", "data 0"}},
        {"an id without a handler", 123456, Ints({{0, 1}}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpTable();  // each case starts from the same table
        EXPECT_EQ(Dispatch(c.id, c.body), c.expected);
        // Runs before the next SetUpTable, while the effects of this case are still in place.
        c.check(app);
    }
    // Sent once more outside the loop, because SetUpTable enables the frame again at the start of
    // each case. Its two log lines are the table's reset and the disconnect.
    EXPECT_EQ(Dispatch(NTF_GAME_ABORTED, {}).size(), 2u);
    EXPECT_EQ(frame.IsEnabled(), 0);
}

TEST_F(NotifySinkTest, BodiesShorterThanTheirFieldsAreIgnored) {
    // The least length each handler needs, which is where its last required field ends: a leave
    // reads the table at offset 28 and so needs 32 bytes.
    const std::pair<uint32_t, size_t> minimums[] = {
        {NTF_SYSTEM_MESSAGE, 16},   {NTF_CALL_PLAYER, 20},    {NTF_PLAYER_LEFT_TABLE, 32},
        {NTF_PLAYER_SEATED, 136},   {NTF_LOOKER_LEFT, 4},     {NTF_PASS_TO_HALL, 4},
        {NTF_RANDOM_TABLE, 12},     {NTF_PLAYER_SCORES, 4},   {NTF_END_SILVER_LOW, 4},
        {NTF_END_SCORE_LOW, 4},     {NTF_END_SCORE_HIGH, 4},  {NTF_END_PLAYER_ROUNDS, 16},
        {NTF_END_TABLE_ROUNDS, 12}, {NTF_END_TIME_LIMIT, 12}, {NTF_END_SERVER_TEXT, 8},
        {NTF_RESULT_BOX, 32},       {NTF_SILVER_CHANGED, 12}, {NTF_CLOTHING_CHANGED, 12},
        {NTF_MEMBER_CHANGED, 12},   {NTF_TABLE_CHANGED, 20},  {NTF_SEAT_NAMES, 416},
        {NTF_AWARD, 116},           {NTF_SEAT_VALUE, 156},    {NTF_OTHER_GAME_RESULT, 16},
    };
    for (const auto& [id, minimum] : minimums) {
        SCOPED_TRACE(id);
        Bytes body(minimum - 1, 0);
        // With a known user in front, a handler that skipped its length check would find someone
        // to act on, and the log would show it.
        PutInt(body, 0, kOther);  // a user who is there
        // For a minimum of 4 the body starts with three bytes and PutInt lengthens it to four, so
        // it is cut back to stay one short.
        body.resize(minimum - 1);
        EXPECT_EQ(Dispatch(id, body), Log{});
    }
}

TEST_F(NotifySinkTest, SeatsDoNotChangeWhileAHandRuns) {
    frame.table.running = true;
    EXPECT_EQ(Dispatch(NTF_PLAYER_SEATED, WireBody(4004, 3, "丁")), Log{});
    EXPECT_EQ(Dispatch(NTF_PLAYER_LEFT_TABLE, Ints({{0, kOther}, {4, 1}, {28, 5}})), Log{});
    // This body is complete, 68 bytes with no seats, so it is the running hand and not its length
    // that stops it.
    EXPECT_EQ(Dispatch(NTF_TABLE_CHANGED, Ints({{8, 6}, {12, 2}, {16, 0}}, 68)), Log{});
    EXPECT_EQ(app.GetSeatUserId(3), 0);
    // The player who was said to leave still has the chair, and the new one has none.
    EXPECT_EQ(app.GetSeatUserId(1), kOther);
}

TEST_F(NotifySinkTest, ALookerOnWhosePlayerLeftIsToldWatchingEnds) {
    // Replaces the fixture's launch data: the user now is the looker-on 3003, watching chair 1,
    // where 2002 sits.
    LaunchData launch = TestLaunch();
    launch.chair = 1;
    launch.lookerOn = 1;
    launch.userId = kLooker;
    app.SetLaunchData(launch);
    // The box comes after the hooks and still names the player, although the leave empties the
    // seat. The name therefore has to be taken before the record is cleared.
    EXPECT_EQ(Dispatch(NTF_PLAYER_LEFT_TABLE, Ints({{0, kOther}, {4, 1}, {28, 5}})),
              (Log{"chat.OnPlayerLeftTable", "players.OnPlayerLeftTable", "table.OnPlayerLeftTable",
                   "box 乙 已经离开，旁观结束。 30s style 65 +0"}));
}

TEST_F(NotifySinkTest, OpeningPeriodsAreAtMostEightAndOnlyThoseTheBodyHolds) {
    Bytes nine = Ints({{8, 9}}, 92);
    // The beginnings lie in eight slots from offset 28 and the ends in eight from 60, which is why
    // a full body is 92 bytes. The eighth beginning is 700.
    for (int i = 0; i < 8; ++i) PutInt(nine, 28 + 4 * i, 100 * i);
    const Log eight = Dispatch(NTF_END_TIME_LIMIT, nine);
    ASSERT_EQ(eight.size(), 1u);
    // Finding 7点00分 proves that the eighth period was shown; the height below proves that the
    // ninth claimed was not.
    EXPECT_NE(eight[0].find("7点00分"), std::string::npos);
    EXPECT_NE(eight[0].find("+96"), std::string::npos);                                       // 8 x 12
    // Eight periods are claimed, but the body stops at 64, after the first end. A period needs
    // both its times, so one is shown and the height grows by 12 only.
    const Log cut = Dispatch(NTF_END_TIME_LIMIT, Ints({{8, 8}, {28, 930}, {60, 1130}}, 64));  // room for one end
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_NE(cut[0].find("9点30分 ~ 11点30分\r\n 60s style 65 +12"), std::string::npos);
}

TEST_F(NotifySinkTest, WithoutAMainWindowNoBoxIsShown) {
    app.ForgetMainWindow();
    EXPECT_EQ(Dispatch(NTF_END_SILVER_LOW, Ints({{0, kOther}})), Log{});
    // The disconnect does not depend on the window; only the box falls away.
    EXPECT_EQ(Dispatch(NTF_RESULT_BOX, WithText(Bytes(32), 32, "a|b")), Log{"client.Disconnect"});
    // Puts back the state the fixture set up, before its destructor forgets the window.
    app.RegisterMainWindow(frame);
}

TEST(DeliveryRouteTest, EventsAreToldByTheirFlagAndOnlyTheCurrentConnectionCounts) {
    struct Case {
        // serial is the connection that sent the delivery, current the one the client holds now; 0
        // stands for no connection.
        uint32_t serial, kind, id, current;
        DeliveryRoute route;
    };
    // The serial is decisive before the kind: an event or a message from another connection is
    // stale, and so is anything while current is 0, even if both serials are 0. Among current
    // deliveries the kind decides, not the id, since a notification may carry the same number as
    // an event.
    const Case cases[] = {
        {7, WYD_DELIVERY_MESSAGE, WYD_EVENT_CLOSED, 7, DeliveryRoute::Notification},  // a notification with id 1
        {7, WYD_DELIVERY_EVENT, WYD_EVENT_ERROR, 7, DeliveryRoute::ConnectionLost},
        {6, WYD_DELIVERY_EVENT, WYD_EVENT_CLOSED, 7, DeliveryRoute::Stale},  // an older connection
        {6, WYD_DELIVERY_MESSAGE, NTF_CHAT, 7, DeliveryRoute::Stale},
        // After the disconnect the client's serial is 0: a late event brings no second box.
        {0, WYD_DELIVERY_EVENT, WYD_EVENT_CLOSED, 0, DeliveryRoute::Stale},
        {0, WYD_DELIVERY_MESSAGE, NTF_CHAT, 0, DeliveryRoute::Stale},
        {7, WYD_DELIVERY_EVENT, WYD_EVENT_CLOSED, 0, DeliveryRoute::Stale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.serial << " " << c.kind << " " << c.id << " " << c.current);
        WydDelivery delivery{std::make_unique<WydDeliveryHead>(), std::make_unique<WydMessage>()};
        delivery.head->serial = c.serial;
        delivery.head->kind = c.kind;
        // The route reads the id from the second word of the message's head.
        delivery.message->head[1] = c.id;
        EXPECT_EQ(RouteDelivery(delivery, c.current), c.route);
    }
    // With no message attached there is no id to read, so the route has to be settled without one.
    EXPECT_EQ(RouteDelivery(WydDelivery{std::make_unique<WydDeliveryHead>(), nullptr}, 0), DeliveryRoute::Stale);
}

}  // namespace
