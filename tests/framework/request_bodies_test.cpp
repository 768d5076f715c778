// Every framework request: its id, whether it waits, and its body byte for byte.
#include <gtest/gtest.h>

#include <functional>

#include "framework_fixtures.h"
#include "scripted_client.h"
#include "support/temp_dir.h"

namespace {

using namespace framework_test;

// Expected bytes, written by offset and independent of the request structs.
class Golden {
public:
    // Starts with zeros, so a byte that a case does not name is expected to be zero in the
    // request, reserved space included.
    explicit Golden(size_t size) : bytes_(size, 0) {}
    // Returns the object so that writes can be chained. A later write at the same offset replaces
    // the earlier one, which lets a case start from a copy of another body and change a few
    // numbers.
    Golden& Int(size_t at, int32_t value) {
        PutInt(bytes_, at, value);
        return *this;
    }
    // Copies the bytes without a NUL or a length check. The terminator comes from the zeroed
    // buffer, and the caller must keep the offset plus the text inside the size given to the
    // constructor.
    Golden& Text(size_t at, const std::string& gbk) {
        std::memcpy(bytes_.data() + at, gbk.data(), gbk.size());
        return *this;
    }
    // user 1001, room 300, table 5, chair 2
    Golden& Head() { return Int(0, 1001).Int(4, 300).Int(8, 5).Int(12, 2); }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// Must equal the machine id that the fixture's application reports, because the bodies are
// compared byte for byte.
const std::string kMachineId = "001a2b3c4d5e0000000000000000000";

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// An application with me, user 1001, on chair 2 of table 5 and bob, user 2002, on chair 0, and a
// client that records what it sends.
class RequestBodiesTest : public ::testing::Test {
protected:
    RequestBodiesTest() {
        app.SetLaunchData(TestLaunch());
        TableData data;
        data.room.roomValue = 4242;
        // The silver option and the transfer flag have to be set here, or the two safe-box
        // transfers in the table below would send nothing.
        data.room.roomOptions = ROOM_OPTION_SILVER;
        data.room.roomFlags = ROOM_FLAG_SAFE_BOX_TRANSFERS;
        SeatRecord me = MakeSeat(1001, 2, "我");
        me.flags = SEAT_FLAG_MEMBER;
        // Silver, score, flags and second name have values of their own, so each can be recognised
        // at its offset in the expected bodies.
        me.silver = 700;
        me.score = 33;
        me.tableNo = 5;
        SetFieldText(me.secondName, "two");
        data.seated = {me, MakeSeat(2002, 0, "bob")};
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_EQ(app.LoadEnterTableData(data.Bytes()), 1);
    }

    testing_support::TempDir dir;
    RecordingApp app{"vemk", 21286, 3, 1, TestEnvironment(dir.Folder())};
    ScriptedClient client{app};
};

TEST_F(RequestBodiesTest, EveryRequestSendsItsIdWaitFlagAndBytes) {
    std::string text;
    int amount = 0, code = 0;
    uint8_t box[32], query[24], config[124];
    const std::string me = platform::Utf8ToGbk("我");
    // The call is stored as a function, so it runs inside the loop after the record of sent
    // requests has been cleared.
    struct Case {
        const char* name;
        std::function<void()> call;
        uint32_t id;
        int wantsReply;
        std::vector<uint8_t> body;
    };
    // The four numbers of the head fill 16 bytes; the other 16 are expected to be zero.
    const Golden plain = Golden(32).Head();
    // Serves both LeaveSeat for myself and LeaveGame. The case for another player copies it and
    // replaces the user, the chair and the number at 16.
    const Golden leaveMine = Golden(96).Int(0, 1001).Int(4, 300).Int(8, 5).Int(12, 2).Int(16, 0)
                                 .Int(20, 5).Int(24, 2).Int(28, 1001).Text(32, kMachineId);
    // Shared by both transfer directions: the amount 55 at 20 and my silver of 700 at 80. The
    // cases add the direction at 84, 1 for into the safe box and 2 for out of it, and the second
    // also puts its password text at 24.
    const Golden transfer = Golden(112).Int(0, 1001).Int(4, 77).Int(8, 300).Int(12, 5).Int(16, 2).Int(20, 55)
                                .Text(48, kMachineId).Int(80, 700);
    // The chat cases show the limit of 61 bytes: 70 letters are cut to 61, while 31 Chinese
    // characters, 62 bytes in GBK, are cut to 30, because byte 61 would be half a character. A
    // called player is looked up at the table: 2002 gives 0 at offset 20, and the absent user 9
    // gives -1.
    const std::vector<Case> cases = {
        {"version check", [&] { int a = 0, b = 0; client.CheckVersion(text, a, b); }, REQ_VERSION_CHECK, 1, {}},
        {"query running", [&] { client.QueryGameRunning(); }, REQ_QUERY_GAME_RUNNING, 1, plain.Bytes()},
        {"game state", [&] { client.GetGameState(); }, REQ_GET_GAME_STATE, 1, plain.Bytes()},
        {"start", [&] { client.SendStart(); }, REQ_START, 0, plain.Bytes()},
        {"start checked", [&] { client.SendStartChecked(text); }, REQ_START_CHECKED, 1, plain.Bytes()},
        {"change table", [&] { client.ChangeTable(text); }, REQ_CHANGE_TABLE, 1, plain.Bytes()},
        {"leave seat, mine", [&] { client.LeaveSeat(1001, 2); }, REQ_LEAVE_SEAT, 0, leaveMine.Bytes()},
        {"leave seat, another's", [&] { client.LeaveSeat(2002, 0); }, REQ_LEAVE_SEAT, 0,
         Golden(leaveMine).Int(0, 2002).Int(12, 0).Int(16, 1).Bytes()},
        {"leave game", [&] { client.LeaveGame(text, 1001, 2); }, REQ_LEAVE_GAME, 1, leaveMine.Bytes()},
        {"table value", [&] { client.SendTableValue(-9); }, REQ_TABLE_VALUE, 0, Golden(36).Head().Int(16, -9).Bytes()},
        {"call player", [&] { client.CallPlayer(2002); }, REQ_CALL_PLAYER, 0,
         Golden(40).Head().Int(16, 2002).Int(20, 0).Bytes()},
        {"call an absent player", [&] { client.CallPlayer(9); }, REQ_CALL_PLAYER, 0,
         Golden(40).Head().Int(16, 9).Int(20, -1).Bytes()},
        {"chat", [&] { client.SendChat("hi 你好"); }, REQ_CHAT, 0,
         Golden(128).Head().Text(16, kMachineId).Text(48, platform::Utf8ToGbk("hi 你好")).Bytes()},
        {"chat, no echo", [&] { client.SendChatNoEcho(std::string(70, 'c')); }, REQ_CHAT_NOECHO, 0,
         Golden(128).Head().Text(16, kMachineId).Text(48, std::string(61, 'c')).Bytes()},
        {"chat cut between two characters", [&] { client.SendChat(Repeat("你", 31)); }, REQ_CHAT, 0,
         Golden(128).Head().Text(16, kMachineId).Text(48, platform::Utf8ToGbk(Repeat("你", 30))).Bytes()},
        {"lottery", [&] { client.SendLottery(); }, REQ_LOTTERY, 0,
         Golden(428).Head().Text(28, me).Text(60, kMachineId).Bytes()},
        {"lottery 2", [&] { client.SendLottery2(); }, REQ_LOTTERY2, 0,
         Golden(428).Head().Text(28, me).Text(60, kMachineId).Bytes()},
        {"reward", [&] { client.ClaimSilverReward(text, 500); }, REQ_CLAIM_SILVER_REWARD, 1,
         Golden(192).Int(0, 1001).Int(4, 77).Int(8, 300).Int(12, 5).Int(16, 2).Int(20, 500).Text(28, kMachineId)
             .Bytes()},
        {"open safe box", [&] { client.OpenSafeBox(text, box); }, REQ_SAFEBOX_OPEN, 1,
         Golden(76).Int(0, 1001).Int(4, 77).Text(8, kMachineId).Bytes()},
        {"query safe box", [&] { client.QuerySafeBox(text, query, code); }, REQ_SAFEBOX_QUERY, 1,
         Golden(76).Int(0, 1001).Int(4, 77).Text(8, kMachineId).Bytes()},
        {"into the safe box", [&] { amount = 55; client.MoveSilverToSafeBox(text, amount, code); },
         REQ_GAME_TO_SAFEBOX, 1, Golden(transfer).Int(84, 1).Bytes()},
        {"out of the safe box", [&] { client.MoveSilverFromSafeBox(text, 55, "8317"); }, REQ_SAFEBOX_TO_GAME, 1,
         Golden(transfer).Text(24, "8317").Int(84, 2).Bytes()},
        {"relief configuration", [&] { client.GetReliefConfig(text, 6, config); }, REQ_RELIEF_CONFIG, 1,
         Golden(320).Head().Int(20, 6).Bytes()},
        {"relief", [&] { client.ClaimRelief(text, 7, 1, amount); }, REQ_CLAIM_RELIEF, 1,
         Golden(104).Head().Text(16, me).Int(52, 7).Int(56, 1).Bytes()},
        {"relief with id", [&] { client.ClaimReliefWithId(text, 8, 0, amount); }, REQ_CLAIM_RELIEF_ID, 1,
         Golden(136).Head().Text(16, me).Int(56, 8).Int(60, 0).Text(72, kMachineId).Bytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that entry 0 is the request of this call.
        client.sent.clear();
        c.call();
        // Stops the test if nothing was sent, since the lines below read entry 0. It also catches
        // a call that sends twice.
        ASSERT_EQ(client.sent.size(), 1u);
        EXPECT_EQ(client.sent[0].id, c.id);
        EXPECT_EQ(client.sent[0].wantsReply, c.wantsReply);
        EXPECT_EQ(client.sent[0].body, c.body);
    }
}

TEST_F(RequestBodiesTest, EnterSendsMyUserBlockAndInRandomSeatRoomsMySeat) {
    std::string text;
    client.EnterGame(text);
    // The block is 108 bytes, with the room value 4242 from the fixture at 88. The explicit zeros
    // at 56, 72 and 88's neighbours change nothing in the buffer; they mark positions that must
    // stay zero.
    const Golden user = Golden(108).Int(0, 1001).Int(4, SEAT_FLAG_MEMBER).Int(8, 77).Int(12, 300).Int(16, 5)
                            .Int(20, 2).Text(24, kMachineId).Int(56, 0).Int(72, 0).Int(88, 4242);
    ASSERT_EQ(client.sent.size(), 1u);
    EXPECT_EQ(client.sent[0].id, REQ_ENTER_GAME);
    EXPECT_EQ(client.sent[0].body, user.Bytes());

    LaunchData random = TestLaunch();
    // The flag and a launch as a player, not a looker-on, are both set for the case in which the
    // seat follows the block.
    random.roomFlags = ROOM_FLAG_RANDOM_SEATS;
    random.lookerOn = 0;
    app.SetLaunchData(random);
    client.EnterGame(text);
    // The wire record behind the block, by the wire record's own offsets.
    std::vector<uint8_t> expected = user.Bytes();
    // Laid out like SeatWireRecord: name at 36, second name at 68, silver at 84, score at 92.
    // Together with the block the body is 108 + 136 = 244 bytes.
    const std::vector<uint8_t> seat = Golden(136).Int(0, 1001).Int(4, SEAT_FLAG_MEMBER).Int(12, 5).Int(16, 2)
                                          .Text(36, platform::Utf8ToGbk("我")).Text(68, "two").Int(84, 700)
                                          .Int(92, 33).Bytes();
    expected.insert(expected.end(), seat.begin(), seat.end());
    ASSERT_EQ(client.sent.size(), 2u);
    EXPECT_EQ(client.sent[1].body, expected);
}

TEST_F(RequestBodiesTest, NetStatsWithNothingMeasuredCarryZeros) {
    EXPECT_EQ(client.ReportNetStats(), 1);
    EXPECT_EQ(client.sent.back().body, Golden(16).Int(0, 1001).Bytes());  // nothing measured: 0 and 0
    EXPECT_EQ(client.sent.back().wantsReply, 0);
}

TEST_F(RequestBodiesTest, WithoutMyRecordNothingIsEnteredAndNamesStayEmpty) {
    // No table data is loaded into this application, so user 555 has no seat record to fill a
    // block from.
    CGameApp stranger("vemk", 21286, 3, 1, TestEnvironment(dir.Folder()));
    LaunchData launch = TestLaunch();
    launch.userId = 555;
    stranger.SetLaunchData(launch);
    ScriptedClient lonely(stranger);
    std::string text = "before";
    EnterUserBlock block;
    // A pattern other than zero, so that a block cleared by the failing call would be noticed.
    std::memset(&block, 0x5A, sizeof block);
    EXPECT_EQ(lonely.FillEnterUserBlock(block), 0);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(&block)[0], 0x5A);  // left untouched
    EXPECT_EQ(lonely.EnterGame(text), 0);
    EXPECT_EQ(text, "对象不存在。");
    EXPECT_TRUE(lonely.sent.empty());
    int amount = 0;
    lonely.ClaimRelief(text, 1, 0, amount);
    // Unlike entering, a relief claim is sent without a seat record. The name starts at 16 in this
    // body, so a zero there means empty text.
    EXPECT_EQ(lonely.sent[0].body[16], 0);  // no name
}

}  // namespace
