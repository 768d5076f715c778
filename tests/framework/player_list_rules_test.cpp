// The player list's rules without the list: who is listed and where, what a hand's result
// and the money notifications change, and whom I may call.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "framework/player_list_rules.h"
#include "framework_fixtures.h"
#include "support/temp_dir.h"

namespace {

using namespace framework_test;
using Bytes = std::vector<uint8_t>;

// The rules must take kMe for myself, so it has to be the id of the user that Launch puts into the
// app.
constexpr int kMe = 1001, kLooker = 3003;

// Every test starts as a player at an open table and calls Launch again to change the room or to
// become a looker-on. Seats filled before such a call keep their values, which the scores test
// relies on when it still finds 99 silver afterwards.
class PlayerListRulesTest : public ::testing::Test {
protected:
    PlayerListRulesTest() { Launch(0, 0); }

    // Me in chair 2 of table 5, in a room with the flags.
    void Launch(int roomFlags, int lookerOn) {
        LaunchData launch = TestLaunch();
        launch.lookerOn = lookerOn;
        app.SetLaunchData(launch);
        LoadTable(app, roomFlags, 0, {}, {});
    }

    // Seats the user in the chair (a looker-on watches it) and lists them as the pane does.
    void Arrive(int userId, int chair, int lookerOn = 0) {
        SeatRecord user = MakeSeat(userId, chair, "u" + std::to_string(userId), lookerOn);
        // Lookers-on take the next free slot of their own table, whatever chair they watch; a
        // player's slot is the chair itself.
        SeatRecord& record = lookerOn ? app.LookerOn(lookers++) : app.Seat(chair);
        record = user;
        // The record is stored in the app before its position is asked for, and the row goes in
        // last. The position depends on the chairs of the users already in rows, which are found
        // through the app, so a listed user must be stored there too.
        rows.insert(rows.begin() + PlayerRowPosition(app, rows, record), userId);
    }

    testing_support::TempDir dir;
    CGameApp app{"vemk", 21286, 3, 1, TestEnvironment(dir.Folder())};
    std::vector<int> rows;
    int lookers = 0;
};

TEST_F(PlayerListRulesTest, PlayersAreListedByChairAndLookersOnAfterThem) {
    // The looker-on watches chair 2, yet the player of chair 3 still goes in front: being a
    // looker-on outweighs the chair number.
    Arrive(kLooker, 2, 1);  // before any player
    Arrive(2222, 2);
    Arrive(1000, 0);
    Arrive(3333, 3);
    EXPECT_EQ(rows, (std::vector<int>{1000, 2222, 3333, kLooker}));
    Arrive(1111, 1);
    Arrive(4444, 4, 1);
    EXPECT_EQ(rows, (std::vector<int>{1000, 1111, 2222, 3333, kLooker, 4444}));
}

TEST_F(PlayerListRulesTest, RowsOfUsersWithoutAChairArePassedOver) {
    rows = {5555};  // a row whose user is in neither table: no chair
    Arrive(2222, 2);
    // Lands in front of 2222, whose chair is higher, and not in front of 5555, which has no chair
    // to compare with.
    Arrive(1000, 0);
    EXPECT_EQ(rows, (std::vector<int>{5555, 1000, 2222}));
}

TEST_F(PlayerListRulesTest, EmptyRecordsNamelessUsersAndOthersAtAHiddenTableAreNotListed) {
    // Neither record is put into the app's seats; the rule judges the record it is handed together
    // with the room and my own role.
    const SeatRecord other = MakeSeat(2002, 0, "乙"), me = MakeSeat(kMe, 2, "甲");
    EXPECT_TRUE(IsListedUser(app, other));
    EXPECT_FALSE(IsListedUser(app, SeatRecord{}));
    EXPECT_FALSE(IsListedUser(app, MakeSeat(2002, 0, "")));
    Launch(ROOM_FLAG_HIDE_TABLE_NUMBERS, 0);
    EXPECT_FALSE(IsListedUser(app, other));
    EXPECT_TRUE(IsListedUser(app, me));
    Launch(ROOM_FLAG_HIDE_TABLE_NUMBERS, 1);  // a looker-on sees everyone
    EXPECT_TRUE(IsListedUser(app, other));
}

TEST_F(PlayerListRulesTest, ALookerOnsRowNamesTheWatchedPlayer) {
    app.Seat(2) = MakeSeat(kMe, 2, "甲");
    SeatRecord looker = MakeSeat(kLooker, 2, "丙", 1);
    // The record holds its text in GBK, while the row built from it is compared in UTF-8.
    SetFieldText(looker.levelName, platform::Utf8ToGbk("新手"));
    looker.score = -5;
    looker.silver = 1200;
    const PlayerRow row = PlayerRowOf(app, looker);
    EXPECT_EQ(row.name, "丙");
    EXPECT_EQ(row.level, "新手");
    EXPECT_EQ(row.score, "-5");
    EXPECT_EQ(row.silver, "1200");
    // Found through the chair: the looker-on's record says chair 2, and the name is that of the
    // player seated there.
    EXPECT_EQ(row.watched, "甲");
    EXPECT_TRUE(row.lookerOn);
    EXPECT_EQ(PlayerRowOf(app, app.Seat(2)).watched, "");
}

// The count is only what the record claims; all chairs are filled whatever it says, so a test can
// claim too many or too few. For chair 2 the values work out as level 12, title L2, score 100 + 2
// = 102 and silver 1000 - 2 = 998.
HandResultRecord ResultOfChairs(int chairCount) {
    HandResultRecord result{};
    result.chairCount = chairCount;
    for (int chair = 0; chair < kMaxChairs; ++chair) {
        result.levelIndexAfter[chair] = 10 + chair;
        std::snprintf(result.levelTitles[chair], kTitleBytes, "L%d", chair);
        result.scoreBefore[chair] = 100;
        result.scoreRow[chair] = chair;
        result.silverBefore[chair] = 1000;
        result.silverRow[chair] = -chair;
    }
    return result;
}

TEST_F(PlayerListRulesTest, AHandsResultFindsEachChairsRowByItsUserAndStopsAtEightChairs) {
    app.Seat(0) = MakeSeat(1000, 0, "a");
    app.Seat(2) = MakeSeat(kMe, 2, "甲");  // chair 1 is empty: chair 2's row is the second row
    app.Seat(3) = MakeSeat(3000, 3, "c");
    // The claimed 100 chairs are cut to the eight that exist. Updates carry the user's id and not
    // a row number, so the empty chair 1 gives no update and shifts nobody.
    const PlayerCellUpdates updates = ApplyRoundResult(app, ResultOfChairs(100));
    EXPECT_EQ(updates, (PlayerCellUpdates{{1000, "L0", "100", "1000"}, {kMe, "L2", "102", "998"},
                                          {3000, "L3", "103", "997"}}));
    EXPECT_EQ(app.Seat(2).levelValue, 12);
    EXPECT_EQ(FieldUtf8(app.Seat(2).levelName), "L2");
    // Nobody sits in chair 7, so it has no update above, but its record still takes 100 + 7.
    EXPECT_EQ(app.Seat(7).score, 107);  // every chair's seat takes its values
    EXPECT_EQ(ApplyRoundResult(app, ResultOfChairs(-3)), PlayerCellUpdates{});

    // Sums past the int's range are held at its bounds.
    HandResultRecord huge = ResultOfChairs(1);
    huge.scoreBefore[0] = INT_MAX;
    huge.silverBefore[0] = INT_MIN;
    // One below the smallest int, so the sum has to be held at INT_MIN instead of wrapping round.
    huge.silverRow[0] = -1;
    ApplyRoundResult(app, huge);
    EXPECT_EQ(app.Seat(0).score, INT_MAX);
    EXPECT_EQ(app.Seat(0).silver, INT_MIN);
}

TEST_F(PlayerListRulesTest, AHandsResultAtAHiddenTableChangesOnlyMine) {
    Launch(ROOM_FLAG_HIDE_TABLE_NUMBERS, 0);
    app.Seat(0) = MakeSeat(1000, 0, "a");
    app.Seat(2) = MakeSeat(kMe, 2, "甲");
    EXPECT_EQ(ApplyRoundResult(app, ResultOfChairs(4)), (PlayerCellUpdates{{kMe, "L2", "102", "998"}}));
    // The other player's seat is left alone as well, not just missing from the updates.
    EXPECT_EQ(app.Seat(0).score, 0);
    EXPECT_EQ(ApplyRoundResult(app, ResultOfChairs(2)), PlayerCellUpdates{});  // my chair is not in it
}

// A header of 20 bytes with the count at its start, then 52 bytes for each user with the id first.
// The count is passed apart from the users so that the two can disagree.
Bytes ScoresBody(int count, const std::vector<int>& users) {
    Bytes body(20 + 52 * users.size(), 0);
    PutInt(body, 0, count);
    for (size_t i = 0; i < users.size(); ++i) PutInt(body, 20 + 52 * i, users[i]);
    return body;
}

TEST_F(PlayerListRulesTest, ScoresAreBoundedByTheBodyAndAtAHiddenTableTakeMyChairsRecordWhenItIsMine) {
    app.Seat(0) = MakeSeat(1000, 0, "a");
    app.Seat(0).score = 7;
    app.Seat(2) = MakeSeat(kMe, 2, "甲");
    app.Seat(2).silver = 99;
    // A million records are claimed but the body holds two. User 5555 has no seat and is passed
    // over. The texts come from the seat, score 7 and silver 0, as the body holds nothing but the
    // count and the ids.
    EXPECT_EQ(PlayerScoresUpdates(app, ScoresBody(1000000, {1000, 5555})),
              (PlayerCellUpdates{{1000, "", "7", "0"}}));
    EXPECT_EQ(PlayerScoresUpdates(app, ScoresBody(-1, {1000})), PlayerCellUpdates{});
    EXPECT_EQ(PlayerScoresUpdates(app, ScoresBody(0, {})), PlayerCellUpdates{});
    // Too short to hold even the count.
    EXPECT_EQ(PlayerScoresUpdates(app, Bytes(3, 0)), PlayerCellUpdates{});

    Launch(ROOM_FLAG_HIDE_TABLE_NUMBERS, 0);
    EXPECT_EQ(PlayerScoresUpdates(app, ScoresBody(3, {1000, 1000, kMe})), (PlayerCellUpdates{{kMe, "", "0", "99"}}));
    EXPECT_EQ(PlayerScoresUpdates(app, ScoresBody(3, {1000, kMe, 1000})), PlayerCellUpdates{});
    // Only two records: none at my chair.
    EXPECT_EQ(PlayerScoresUpdates(app, ScoresBody(3, {1000, kMe})), PlayerCellUpdates{});
}

TEST_F(PlayerListRulesTest, MoneyNotificationsShowTheSeatsValuesInTheNamedUsersRow) {
    app.Seat(3) = MakeSeat(3000, 3, "c");
    app.Seat(3).score = 40;
    app.Seat(3).silver = 500;
    // Builds a zeroed body of the given size and writes each value at its byte offset, so a test
    // names only the fields that matter to it.
    const auto body = [](size_t size, std::initializer_list<std::pair<size_t, int32_t>> fields) {
        Bytes bytes(size, 0);
        for (const auto& [offset, value] : fields) PutInt(bytes, offset, value);
        return bytes;
    };
    // The user is at 0, the chair at 4 and the new silver at 16. An update without a value,
    // nullopt, stands for a column that is left as it is, unlike an empty text.
    EXPECT_EQ(ApplySilverChanged(app, body(28, {{0, 3000}, {4, 3}, {16, 650}})),
              (PlayerCellUpdates{{3000, std::nullopt, std::nullopt, "650"}}));
    EXPECT_EQ(app.Seat(3).silver, 650);
    // Chair 8 is one past the last, and a body of 19 bytes cuts off the last byte of the silver.
    EXPECT_EQ(ApplySilverChanged(app, body(28, {{0, 3000}, {4, 8}, {16, 1}})), PlayerCellUpdates{});
    EXPECT_EQ(ApplySilverChanged(app, body(19, {{0, 3000}, {4, 3}})), PlayerCellUpdates{});

    // The seat is named by the int at 112, always chair 3 here. Kind 1 shows its score and kind 0
    // its silver, which is 650 since the change above. Another target, another game or a user who
    // is not in that seat gives no update.
    const auto award = [&](int user, int target, int kind, int game) {
        return AwardUpdates(app, body(116, {{0, user}, {4, target}, {8, kind}, {12, game}, {112, 3}}));
    };
    EXPECT_EQ(award(3000, 2, 1, 77), (PlayerCellUpdates{{3000, std::nullopt, "40", std::nullopt}}));
    EXPECT_EQ(award(3000, 2, 0, 77), (PlayerCellUpdates{{3000, std::nullopt, std::nullopt, "650"}}));
    EXPECT_EQ(award(3000, 0, 0, 77), PlayerCellUpdates{});
    EXPECT_EQ(award(3000, 2, 0, 78), PlayerCellUpdates{});
    EXPECT_EQ(award(1000, 2, 0, 77), PlayerCellUpdates{});

    EXPECT_EQ(OtherGameResultUpdates(app, body(16, {{0, 3000}, {8, 3}})),
              (PlayerCellUpdates{{3000, std::nullopt, "40", std::nullopt}}));
    EXPECT_EQ(OtherGameResultUpdates(app, body(16, {{0, 3000}, {8, -1}})), PlayerCellUpdates{});
    EXPECT_EQ(SeatValueUpdates(app, body(156, {{0, 3000}, {152, 3}})),
              (PlayerCellUpdates{{3000, std::nullopt, "40", "650"}}));
    // One byte short of the whole chair field at 152.
    EXPECT_EQ(SeatValueUpdates(app, body(155, {{0, 3000}})), PlayerCellUpdates{});
}

TEST_F(PlayerListRulesTest, NoCallOnMyselfAsALookerOnOrOnALookerOnAndNoneAtAHiddenTable) {
    app.Seat(0) = MakeSeat(2002, 0, "乙");
    app.Seat(2) = MakeSeat(kMe, 2, "甲");
    app.LookerOn(0) = MakeSeat(kLooker, 2, "丙", 1);
    EXPECT_TRUE(CanCallPlayer(app, 2002));
    EXPECT_FALSE(CanCallPlayer(app, kMe));
    EXPECT_FALSE(CanCallPlayer(app, kLooker));
    EXPECT_TRUE(MayCallPlayer(app, 2002));
    // User 5555 is not at the table, so there is nobody to call.
    EXPECT_FALSE(MayCallPlayer(app, 5555));

    const CallPlayerRequest record = MakeCallRecord(app, 2002);
    // Six ints fill the first 24 bytes and the other 16 must be zero. The whole record is compared
    // byte by byte, so any field left unset would show.
    uint8_t expected[40] = {};
    const int32_t ints[] = {kMe, 300, 5, 2, 2002, 0};
    std::memcpy(expected, ints, sizeof ints);
    EXPECT_EQ(std::memcmp(&record, expected, sizeof expected), 0);

    Launch(ROOM_FLAG_HIDE_TABLE_NUMBERS, 0);
    EXPECT_FALSE(MayCallPlayer(app, 2002));
    // An open table again, so it is my being a looker-on that forbids the call.
    Launch(0, 1);
    EXPECT_FALSE(CanCallPlayer(app, 2002));
}

}  // namespace
