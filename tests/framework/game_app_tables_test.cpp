// The application's seat, looker-on and room tables as the hall's table data and the
// server's notifications fill them.
#include <gtest/gtest.h>

#include <array>

#include "framework_fixtures.h"
#include "support/temp_dir.h"

namespace {

using namespace framework_test;

// An application with a game-data buffer of its own, as the game has.
class TestApp : public CGameApp {
public:
    using CGameApp::CGameApp;
    // LoadSeatRefresh writes the bytes behind the seat records into this span. It is kept to eight
    // bytes so that a test can see both the first byte taken and the cut at the buffer's end.
    std::span<uint8_t> GetGameDataBuffer() override { return gameData; }
    std::array<uint8_t, 8> gameData{};
};

// The launch data is set in the constructor because LoadEnterTableData checks my record against
// it. No table is loaded yet: a test that needs seats loads them itself, usually from a changed
// copy of Usual().
class GameAppTablesTest : public ::testing::Test {
protected:
    GameAppTablesTest() { app.SetLaunchData(TestLaunch()); }

    // Me in my launch chair 2 and a second player in chair 0.
    TableData Usual() const {
        TableData data;
        data.room.roomCount = 0;
        data.table.tableNo = 5;
        // The index here is the order in the payload, not the chair: seated[0] is me in chair 2
        // and seated[1] is bob in chair 0. Tests that alter one record rely on this order.
        data.seated = {MakeSeat(1001, 2, "me"), MakeSeat(2002, 0, "bob")};
        return data;
    }

    // Declared before app, since members are built in this order and app takes its environment
    // from the folder. It is also destroyed after app, so the folder outlasts its user.
    testing_support::TempDir dir;
    TestApp app{"vemk", 21286, 3, 1, TestEnvironment(dir.Folder())};
};

TEST_F(GameAppTablesTest, TableDataFillsSeatsLookersOnAndTable) {
    TableData data = Usual();
    data.lookersOn = {MakeSeat(3003, 0, "carol", 1)};
    // A second name is added to the display name in brackets, so bob becomes "bob[b2]". My own
    // record has none and shows the plain name.
    SetFieldText(data.seated[1].secondName, "b2");
    ASSERT_EQ(app.LoadEnterTableData(data.Bytes()), 1);
    EXPECT_EQ(app.GetSeatUserId(0), 2002);
    EXPECT_EQ(app.GetSeatName(2), "me");
    EXPECT_EQ(app.GetSeatDisplayName(0), "bob[b2]");
    EXPECT_EQ(app.GetUserDisplayName(1001), "me");
    // LookerOn is indexed by slot in order of arrival, not by the chair being watched. A looker-on
    // is found by IsLookerOnUser but does not raise seatedCount, which stays at 2 below.
    EXPECT_EQ(app.LookerOn(0).userId, 3003);
    EXPECT_EQ(app.IsLookerOnUser(3003), 1);
    EXPECT_EQ(app.IsLookerOnUser(2002), 0);
    EXPECT_EQ(app.GetUserChair(4004), -1);
    EXPECT_EQ(app.GetTableInfo().seatedCount, 2);
    EXPECT_EQ(app.GetTableInfo().tableNo, 5);
}

// The load is refused with 0 when the record carrying my user id disagrees with the launch data in
// either the chair or the looker-on flag. Agreement in just one of them is not enough.
TEST_F(GameAppTablesTest, MyRecordMustMatchMyLaunchChairAndLookerOnFlag) {
    struct Case {
        const char* what;
        int chair;
        int lookerOn;
        int result;
    } cases[] = {{"as launched", 2, 0, 1}, {"another chair", 3, 0, 0}, {"as a looker-on", 2, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own application, so a table accepted in one case cannot influence the
        // result of the next.
        TestApp fresh{"vemk", 21286, 3, 1, TestEnvironment(dir.Folder())};
        fresh.SetLaunchData(TestLaunch());
        TableData data = Usual();
        data.seated[0] = MakeSeat(1001, c.chair, "me", c.lookerOn);
        EXPECT_EQ(fresh.LoadEnterTableData(data.Bytes()), c.result);
    }
}

TEST_F(GameAppTablesTest, RandomSeatRoomsWithoutFlag1HideOtherUsersOfType12) {
    TableData data = Usual();
    // Assigned, not or-ed, so ROOM_FLAG_1 is certainly clear for the first load; the second load
    // adds it and nothing else.
    data.room.roomFlags = ROOM_FLAG_RANDOM_SEATS;
    data.seated[0].userType = USER_TYPE_HIDDEN_IN_RANDOM_ROOMS;  // mine: stays
    data.seated[1].userType = USER_TYPE_HIDDEN_IN_RANDOM_ROOMS;  // another chair: dropped
    ASSERT_EQ(app.LoadEnterTableData(data.Bytes()), 1);
    EXPECT_EQ(app.GetSeatUserId(0), 0);
    EXPECT_EQ(app.GetSeatUserId(2), 1001);
    // The hidden user is left out of the count as well as of the seat: two records arrive, one is
    // kept.
    EXPECT_EQ(app.GetTableInfo().seatedCount, 1);

    // The same records are loaded again into the same application. With this flag bob returns to
    // chair 0, so hiding depends on the room's flags at each load and leaves no lasting mark on
    // the user.
    data.room.roomFlags |= ROOM_FLAG_1;
    ASSERT_EQ(app.LoadEnterTableData(data.Bytes()), 1);
    EXPECT_EQ(app.GetSeatUserId(0), 2002);
}

TEST_F(GameAppTablesTest, LevelNamesStopAtTheFirstEmptyName) {
    TableData data = Usual();
    data.room.hasLevelNames = 1;
    // The names travel as GBK separated by '|', and the getter returns UTF-8. The second name is
    // empty, so reading ends there and the two names behind it appear neither at their own index
    // nor moved up.
    data.levelNames = platform::Utf8ToGbk("新手||高手|大师");
    ASSERT_EQ(app.LoadEnterTableData(data.Bytes()), 1);
    EXPECT_EQ(app.GetLevelName(0), "新手");
    EXPECT_EQ(app.GetLevelName(1), "");
    EXPECT_EQ(app.GetLevelName(2), "");

    // Here the gap comes later: indexes 0 and 1 are filled, 2 is empty, and "d" at index 3 is not
    // reached. The load also replaces the names of the one before.
    data.levelNames = "a|b||d";
    ASSERT_EQ(app.LoadEnterTableData(data.Bytes()), 1);
    EXPECT_EQ(app.GetLevelName(1), "b");
    EXPECT_EQ(app.GetLevelName(3), "");
}

TEST_F(GameAppTablesTest, AFullLevelBlockWithoutNulStillEndsInsideIt) {
    TableData data = Usual();
    data.room.hasLevelNames = 1;
    // "first|" takes 6 bytes and the z's take the remaining kLevelNameBlockSize - 6, so the block
    // is full to its last byte with no NUL to stop a reader. A reader that ran on would end the
    // second name with y's.
    data.levelNames = "first|" + std::string(kLevelNameBlockSize - 6, 'z');
    std::vector<uint8_t> bytes = data.Bytes();
    bytes.insert(bytes.end(), 8, 'y');  // bytes behind the block are no part of a name
    ASSERT_EQ(app.LoadEnterTableData(bytes), 1);
    EXPECT_EQ(app.GetLevelName(0), "first");
    EXPECT_EQ(app.GetLevelName(1), std::string(kLevelNameBlockSize - 6, 'z'));
}

// A mismatch between the two counts does not fail the load: the seats are still accepted with
// result 1, and the list of the previous load stays in place instead of being emptied.
TEST_F(GameAppTablesTest, RoomListIsTakenOnlyWhenItsCountMatchesTheRoomBlock) {
    TableData data = Usual();
    data.room.roomCount = 2;
    data.roomListForm = 1;
    data.rooms = {MakeRoom(300, 0, 0), MakeRoom(301, 0, 0)};
    ASSERT_EQ(app.LoadEnterTableData(data.Bytes()), 1);
    EXPECT_EQ(app.GetRoomList().size(), 2u);
    EXPECT_EQ(app.GetRoomListForm(), 1);

    data.rooms = {MakeRoom(400, 0, 0), MakeRoom(401, 0, 0), MakeRoom(402, 0, 0)};
    data.roomListCount = 3;  // the room block still says 2
    ASSERT_EQ(app.LoadEnterTableData(data.Bytes()), 1);
    // Room 300 comes from the first load. Had the mismatched list been taken, even cut to two
    // rooms, this would be 400.
    EXPECT_EQ(app.GetRoomList()[0].roomId, 300);
}

TEST_F(GameAppTablesTest, BadTableDataIsReadOnlyInsideItsPayload) {
    struct Case {
        const char* what;
        // A function instead of ready bytes, so each payload is built when its case runs; those
        // that start from Usual() capture the fixture for it.
        std::function<std::vector<uint8_t>()> bytes;
        int result;
        int roomsKept;
    };
    const std::vector<Case> cases = {
        {"shorter than the two blocks", [] { return std::vector<uint8_t>(600, 0); }, 0, 0},
        {"a seated count past the payload",
         [this] {
             std::vector<uint8_t> b = Usual().Bytes();
             // The table block follows the room block, and its seated count lies 8 bytes in. The
             // payload carries two seated records, so 3 claims one more than was sent.
             PutInt(b, sizeof(RoomInfo) + 8, 3);
             return b;
         },
         0, 0},
        {"a huge looker-on count",
         [this] {
             std::vector<uint8_t> b = Usual().Bytes();
             // Multiplied by the size of a record, this count no longer fits in 32 bits, so a
             // length check done in 32-bit arithmetic could wrap round and pass.
             PutInt(b, sizeof(RoomInfo) + 12, 0x7FFFFFFF);
             return b;
         },
         0, 0},
        {"a negative count",
         [this] {
             std::vector<uint8_t> b = Usual().Bytes();
             // A check against an upper bound alone would let -1 through, so the sign needs a test
             // of its own.
             PutInt(b, sizeof(RoomInfo) + 12, -1);
             return b;
         },
         0, 0},
        {"no level-name block", [this] { std::vector<uint8_t> b = Usual().Bytes(); b.resize(b.size() - 1); return b; },
         0, 0},
        {"a room list cut short",
         [this] {
             TableData d = Usual();
             d.room.roomCount = 2;
             d.rooms = {MakeRoom(1, 0, 0), MakeRoom(2, 0, 0)};
             std::vector<uint8_t> b = d.Bytes();
             // Ten bytes less cut into the second room. Unlike the blocks before it, the room list
             // may be missing or broken without failing the load: the result is 1 and no room is
             // kept, not even the complete first one.
             b.resize(b.size() - 10);
             return b;
         },
         1, 0},
    };
    // The cases share one application. None of them delivers a usable room list, so its size stays
    // 0 from start to end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(app.LoadEnterTableData(c.bytes()), c.result);
        EXPECT_EQ(app.GetRoomList().size(), static_cast<size_t>(c.roomsKept));
    }
}

TEST_F(GameAppTablesTest, ChairsOutsideTheTableAreSkippedAndLookersOnStopAt64) {
    TableData data = Usual();
    // Chairs run from 0 to 7, so 8 and -1 are the nearest values outside on either side. Their
    // records are skipped singly: the load succeeds and the two usual seats still count.
    data.seated.push_back(MakeSeat(5005, 8, "outside"));
    data.seated.push_back(MakeSeat(6006, -1, "before"));
    // The ids run from 10000 to 10069. Slot 63 is the last and holds 10063; 10064 is the first one
    // left out.
    for (int i = 0; i < 70; ++i) data.lookersOn.push_back(MakeSeat(10000 + i, 0, "l", 1));
    ASSERT_EQ(app.LoadEnterTableData(data.Bytes()), 1);
    EXPECT_EQ(app.GetTableInfo().seatedCount, 2);
    EXPECT_EQ(app.FindUser(5005), nullptr);
    EXPECT_EQ(app.LookerOn(63).userId, 10063);
    EXPECT_EQ(app.FindUser(10064), nullptr);
}

TEST_F(GameAppTablesTest, UserZeroIsNobodyThoughEmptySeatsAndLookerOnSlotsCarryIt) {
    ASSERT_EQ(app.LoadEnterTableData(Usual().Bytes()), 1);
    // Establishes that an empty seat really holds user id 0. A plain comparison of ids would
    // therefore find "user 0" here, which is why the lookups must turn 0 away beforehand.
    ASSERT_EQ(app.Seat(7).userId, 0);
    EXPECT_EQ(app.FindUser(0), nullptr);
    EXPECT_EQ(app.IsLookerOnUser(0), 0);
}

// Builds a refresh reply: a 60-byte head with the record count at offset 8, then the records, then
// extra bytes counting up from 0xA0. The count is given apart from the records so that a test can
// make the two disagree.
std::vector<uint8_t> SeatRefresh(int count, const std::vector<SeatWireRecord>& wires, size_t extra) {
    std::vector<uint8_t> reply(60, 0);
    PutInt(reply, 8, count);
    for (const SeatWireRecord& w : wires) AppendRecord(reply, w);
    for (size_t i = 0; i < extra; ++i) reply.push_back(static_cast<uint8_t>(0xA0 + i));
    return reply;
}

TEST_F(GameAppTablesTest, SeatRefreshTakesAtMostEightRecordsInsideTheReply) {
    ASSERT_EQ(app.LoadEnterTableData(Usual().Bytes()), 1);
    // My record carries a new name, so a copy of it would show up. It stands second in the reply
    // though its chair is 2, which lets the checks tell a copy by position from a copy by chair.
    SeatWireRecord mine = MakeWire(1001, 2, "changed");
    // A count of 1000 with only two records present: both are read, nothing past them.
    app.LoadSeatRefresh(SeatRefresh(1000, {MakeWire(7007, 0, "g"), mine}, 0));
    EXPECT_EQ(app.GetSeatUserId(0), 7007);
    EXPECT_EQ(app.GetSeatName(1), "");  // my record is not copied, not even to seat 1
    EXPECT_EQ(app.GetSeatName(2), "me");
    EXPECT_EQ(app.IsJoinedAsPlayer(), 0);

    std::vector<SeatWireRecord> nine;
    // Ids 8000 to 8008 for chairs 0 to 8, one more than the table has.
    for (int i = 0; i < 9; ++i) nine.push_back(MakeWire(8000 + i, i, "n"));
    app.LoadSeatRefresh(SeatRefresh(9, nine, 0));
    EXPECT_EQ(app.GetSeatUserId(7), 8007);
    // The ninth record is not a seat; read as game data it would set the joined flag.
    EXPECT_EQ(app.IsJoinedAsPlayer(), 1);
    // What lies behind the eighth record counts as game data, here the ninth record itself. Its
    // first byte is the low byte of user id 8008 (0x1F48), that is 0x48.
    EXPECT_EQ(app.gameData[0], 8008 & 0xFF);
}

TEST_F(GameAppTablesTest, SeatRefreshPassesTheRestToTheGameData) {
    // Twelve extra bytes, 0xA0 to 0xAB, meet a buffer of eight: 0xA7 is the last one stored and
    // four are dropped.
    app.LoadSeatRefresh(SeatRefresh(1, {MakeWire(7007, 0, "g")}, 12));
    EXPECT_EQ(app.IsJoinedAsPlayer(), 1);
    EXPECT_EQ(app.gameData[0], 0xA0);
    EXPECT_EQ(app.gameData[7], 0xA7);  // at most the buffer's size

    // Cleared first, because the refresh above set it; otherwise the empty reply could not show
    // that it leaves the flag unset.
    app.SetJoinedAsPlayer(0);
    app.LoadSeatRefresh({});
    EXPECT_EQ(app.IsJoinedAsPlayer(), 0);
}

TEST_F(GameAppTablesTest, RandomAndChangedTablesReplaceTheSeats) {
    ASSERT_EQ(app.LoadEnterTableData(Usual().Bytes()), 1);
    std::vector<uint8_t> random(64, 0);
    PutInt(random, 4, 9);     // table
    PutInt(random, 8, 2);     // count
    PutInt(random, 12, 4004);
    PutInt(random, 16, 1001);  // I am the second
    AppendRecord(random, MakeWire(4004, 0, "d"));
    AppendRecord(random, MakeWire(1001, 1, "me"));
    app.LoadRandomTableSeats(random);
    EXPECT_EQ(app.GetMyChair(), 1);
    EXPECT_EQ(app.GetMyTable(), 9);
    EXPECT_EQ(app.GetTableInfo().tableNo, 9);
    EXPECT_EQ(app.GetSeatUserId(1), 1001);
    EXPECT_EQ(app.GetSeatUserId(2), 0);

    std::vector<uint8_t> changed(68, 0);
    PutInt(changed, 8, 11);
    // Offset 12 holds my new chair and offset 16 the number of records; both happen to be 3 here.
    PutInt(changed, 12, 3);
    PutInt(changed, 16, 3);
    AppendRecord(changed, MakeWire(1001, 3, "me"));
    // A chair outside the table costs only its own record: 6006 behind it is still read and
    // seated.
    AppendRecord(changed, MakeWire(5005, 12, "outside"));
    AppendRecord(changed, MakeWire(6006, 0, "f"));
    app.LoadChangedTableSeats(changed);
    EXPECT_EQ(app.GetMyChair(), 3);
    EXPECT_EQ(app.GetMyTable(), 11);
    EXPECT_EQ(app.GetSeatUserId(3), 1001);
    EXPECT_EQ(app.GetSeatUserId(0), 6006);
    EXPECT_EQ(app.GetSeatUserId(1), 0);
    EXPECT_EQ(app.FindUser(5005), nullptr);

    changed.resize(changed.size() - 1);  // the last record cut: ignored whole
    // My chair is altered in the cut message too. If the head were applied before the records were
    // found incomplete, GetMyChair would now give 0.
    PutInt(changed, 12, 0);
    app.LoadChangedTableSeats(changed);
    EXPECT_EQ(app.GetMyChair(), 3);
}

TEST_F(GameAppTablesTest, SeatNotificationsChangeOnlyTheNamedUsersSeat) {
    TableData data = Usual();
    data.seated[1].score = 2'000'000'000;
    data.seated[1].flags = SEAT_FLAG_MEMBER;
    ASSERT_EQ(app.LoadEnterTableData(data.Bytes()), 1);

    // Eight entries of 52 bytes, one for each chair: the user id first, the name 4 bytes in. Chair
    // 1 therefore starts at offset 52.
    std::vector<uint8_t> names(8 * 52, 0);
    PutInt(names, 0, 2002);
    std::string longName = platform::Utf8ToGbk("名字名字名字名字名字名字名字名字x");  // 33 bytes
    std::memcpy(names.data() + 4, longName.data(), longName.size());
    PutInt(names, 52, 9999);  // chair 1 is empty: nothing
    app.UpdateSeatNames(names);
    EXPECT_EQ(app.GetSeatName(0), "名字名字名字名字名字名字名字名");  // 30 bytes: the cut falls on a boundary

    // Both money messages share these fields but keep the chair at different offsets, 112 or 152.
    // The body ends right behind the chair, so chairAt also sets its length.
    auto award = [](int user, int kind, int which, int game, int value, size_t chairAt, int chair) {
        std::vector<uint8_t> b(chairAt + 4, 0);
        PutInt(b, 0, user);
        PutInt(b, 4, kind);
        PutInt(b, 8, which);
        PutInt(b, 12, game);
        PutInt(b, 24, value);
        PutInt(b, chairAt, chair);
        return b;
    };
    app.SetSeatMoneyFromAward(award(2002, 2, 0, 77, 500, 112, 0));
    EXPECT_EQ(app.Seat(0).silver, 500);
    app.SetSeatMoney(award(2002, 2, 1, 77, 42, 152, 0));
    // The value replaces the old one and is not added: 2,000,000,000 becomes 42. The field at
    // offset 8 picks the target, 0 for silver and 1 for score.
    EXPECT_EQ(app.Seat(0).score, 42);
    // Each of the next five would set silver to 1 if accepted, so the single check after them
    // covers them together. The last has 116 bytes and ends before offset 152.
    app.SetSeatMoney(award(2002, 3, 0, 77, 1, 152, 0));   // another kind
    app.SetSeatMoney(award(2002, 2, 0, 78, 1, 152, 0));   // another game
    app.SetSeatMoney(award(1001, 2, 0, 77, 1, 152, 0));   // not the user of chair 0
    app.SetSeatMoney(award(2002, 2, 0, 77, 1, 152, 9));   // no such chair
    app.SetSeatMoney(award(2002, 2, 0, 77, 1, 112, 0));   // too short for its chair
    EXPECT_EQ(app.Seat(0).silver, 500);

    std::vector<uint8_t> result(16, 0);
    PutInt(result, 0, 2002);
    PutInt(result, 12, 2'000'000'000);
    app.Seat(0).score = 2'000'000'000;
    app.AddSeatScore(result);
    // The sum is 4,000,000,000, which a 32-bit score cannot hold, so it stops at the largest
    // value. The -5 that follows counts from that limit.
    EXPECT_EQ(app.Seat(0).score, 2147483647);  // summed in 64 bits, kept in range
    PutInt(result, 12, -5);
    app.AddSeatScore(result);
    EXPECT_EQ(app.Seat(0).score, 2147483642);

    std::vector<uint8_t> change(12, 0);
    PutInt(change, 0, 2002);
    PutInt(change, 8, 6);
    // The setters return 1 only when the seat really changed, so repeating the same message gives
    // 0. The chair lies at offset 4 and is 0 here from the zeroed body.
    EXPECT_EQ(app.SetSeatClothing(change), 1);
    EXPECT_EQ(app.SetSeatClothing(change), 0);  // unchanged
    EXPECT_EQ(app.Seat(0).clothingId, 6);
    PutInt(change, 8, 1);
    EXPECT_EQ(app.SetSeatMember(change), 0);  // already a member
    PutInt(change, 8, 0);
    EXPECT_EQ(app.SetSeatMember(change), 1);
    EXPECT_EQ(app.IsMember(2002), 0);
    PutInt(change, 4, 1);  // the user does not sit in chair 1
    PutInt(change, 8, 1);
    EXPECT_EQ(app.SetSeatMember(change), 0);
}

TEST_F(GameAppTablesTest, AdjacentRoomsFollowTheListFormsBounds) {
    TableData data = Usual();
    // FindAdjacentRoom(1) looks for the room before mine in the list and FindAdjacentRoom(0) for
    // the one behind. With this score and silver, room 299 is open to me under each of the three
    // forms, room 301 under form 2 alone.
    data.seated[0].score = 50;
    data.seated[0].silver = 900;
    data.room.roomCount = 3;
    data.rooms = {MakeRoom(299, 0, 50, 800, 50), MakeRoom(300, 0, 0), MakeRoom(301, 50, 100, 900, 100)};
    struct Case {
        int form;
        int expectPrevious;
        int expectNext;
    } cases[] = {{0, 299, -1}, {1, 299, -1}, {2, 299, 301}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        data.roomListForm = c.form;
        ASSERT_EQ(app.LoadEnterTableData(data.Bytes()), 1);
        EXPECT_EQ(app.FindAdjacentRoom(1), c.expectPrevious);
        EXPECT_EQ(app.FindAdjacentRoom(0), c.expectNext);
    }
    LaunchData first = TestLaunch();
    first.roomId = 299;
    app.SetLaunchData(first);
    EXPECT_EQ(app.FindAdjacentRoom(1), -1);
    // A room that is not in the list has no neighbours. The list is not loaded again here: the
    // search takes my room from the launch data at the time of the call.
    first.roomId = 12345;
    app.SetLaunchData(first);
    EXPECT_EQ(app.FindAdjacentRoom(0), -1);
}

// Stands in for the real image lists. Only portrait 7 has a file that loads; others give -1. Files
// and icons draw their indexes from the same counter, as they share one list.
class CountingPortraits : public PortraitLists {
public:
    int AddFile(const std::string& path) override {
        files.push_back(path);
        return path.find("/7_0.bmp") != std::string::npos ? count++ : -1;
    }
    int AddIcon() override {
        ++icons;
        return count++;
    }
    int Count() const override { return count; }
    std::vector<std::string> files;
    int icons = 0;
    int count = 0;
};

TEST_F(GameAppTablesTest, PortraitsLoadOnceAndFallBackToTheIcon) {
    auto lists = std::make_unique<CountingPortraits>();
    // The application takes ownership in the next line. The object itself does not move, so this
    // reference stays good while the application holds the lists.
    CountingPortraits& portraits = *lists;
    app.SetPortraitLists(std::move(lists));
    app.LoadPortrait(7);
    app.LoadPortrait(8);
    // The second load of 8 must do nothing: two file attempts and one icon in total. Portrait 7
    // gets index 0 from its file, portrait 8 index 1 from the icon, and 9, never loaded, gives -1.
    app.LoadPortrait(8);
    EXPECT_EQ(portraits.files.size(), 2u);
    EXPECT_EQ(portraits.icons, 1);
    EXPECT_EQ(app.GetPortraitImage(7), 0);
    EXPECT_EQ(app.GetPortraitImage(8), 1);
    EXPECT_EQ(app.GetPortraitImage(9), -1);
    EXPECT_EQ(portraits.files[0], app.GetPortraitDir() + "7_0.bmp");
}

}  // namespace
