// The table layer: seating, starting a hand, turns, sides and the phase.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/codepage.h"
#include "rules/level_tables.h"
#include "rules/table_logic.h"
#include "test_tables.h"

namespace {

using rules_test::ParamsWithOptions;
using rules_test::SeatAll;
using rules_test::User;

// Checks the table layer through its public calls: users are seated, a hand is started from a
// StartSettings record, and the tests then read back return codes, seats, sides and phase. The
// fixture hands its table a manual clock and a seeded random source, so time moves when a test
// advances it and draws repeat from run to run. Tests that need other rule options, fees or table
// numbers build a table of their own. A start needs a user on every chair, which is why most tests
// that start a hand call SeatAll first; it puts user 101 + c on chair c with score 100 and, unless
// told otherwise, 1000 silver.
class TableLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        table.SetTickSource(&ticks);
        table.SetRandomSource(&random);
    }
    // Both sources stand before the table, so they are built first and destroyed last; the table
    // keeps reading them through the pointers given in SetUp. With 5000 as the first tick, a hand
    // started without any Advance reports 5000 as its start.
    CManualTicks ticks{5000};
    CSeededRandom random{99};
    CTableLogic table{kGameTableParams};
};

TEST_F(TableLogicTest, SeatingKeepsOneUserPerChairAndOneChairPerUser) {
    EXPECT_EQ(table.SeatUser(0, User(7)), 1);
    EXPECT_EQ(table.SeatUser(1, User(7)), 0);  // already seated elsewhere
    EXPECT_EQ(table.SeatUser(0, User(8)), 0);  // chair taken
    EXPECT_EQ(table.SeatUser(4, User(8)), 0);  // no such chair
    EXPECT_EQ(table.SeatUser(-1, User(8)), 0);
    EXPECT_EQ(table.SeatUser(1, User(0)), 0);  // no user id

    // Seating the same user again updates the table's copy in place.
    TableUser* seated = table.GetChairUser(0);
    // The pointer goes to the table's own entry. Seating user 7 again has to keep that address,
    // because code that holds the pointer would otherwise read a stale score.
    ASSERT_NE(seated, nullptr);
    EXPECT_EQ(table.SeatUser(0, User(7, 555)), 1);
    EXPECT_EQ(table.GetChairUser(0), seated);
    EXPECT_EQ(seated->score, 555);

    // An onlooker belongs to the chair without taking the seat: the id list shows the seated user
    // 7 first and then 9, yet 9 has no chair of its own and the seated count stays at 1.
    EXPECT_EQ(table.AddChairUser(0, User(9)), 1);  // looks on at chair 0
    EXPECT_EQ(table.ChairUserIds(0), (std::vector<int>{7, 9}));
    EXPECT_EQ(table.GetUserChair(9), -1);
    EXPECT_EQ(table.CountSeatedUsers(), 1);
    EXPECT_EQ(table.HasUsers(), 1);

    // Writing through the pointer changes what the lookups see. User 9 is still active here, yet
    // the active count drops to 0, so that count covers seated users and not onlookers.
    seated->inactive = 1;
    EXPECT_EQ(table.IsUserInactive(7), 1);
    EXPECT_EQ(table.IsUserActive(9), 1);
    EXPECT_EQ(table.FindActiveUser(7), nullptr);
    EXPECT_EQ(table.CountActiveUsers(), 0);
}

TEST_F(TableLogicTest, RemovingUsersNeverLeavesASeatPointingAtAFreedEntry) {
    SeatAll(table);
    table.SetChairOptions(2, CHAIROPT_BONUS);
    // The result is the chair the user sat on, 2 for user 103. Once the seat is empty the same
    // call gives -1, even though the user's entry was kept.
    EXPECT_EQ(table.RemoveSeatedUser(103, 0), 2);
    EXPECT_EQ(table.GetChairUser(2), nullptr);
    EXPECT_EQ(table.GetChairOptions(2), 0);  // the chair is emptied entirely
    EXPECT_NE(table.FindUser(103), nullptr);  // still known without the delete flag
    EXPECT_EQ(table.RemoveSeatedUser(103, 1), -1);

    EXPECT_EQ(table.RemoveSeatedUser(104, 1), 3);
    EXPECT_EQ(table.FindUser(104), nullptr);

    // Forgetting a user and removing an entry directly must clear the seat as well; a seat still
    // pointing at the entry would be left dangling.
    table.ForgetUser(101, 1);
    EXPECT_EQ(table.GetChairUser(0), nullptr);
    EXPECT_EQ(table.FindUser(101), nullptr);

    table.RemoveUserEntry(102, 1);
    EXPECT_EQ(table.GetChairUser(1), nullptr);
    EXPECT_EQ(table.CountSeatedUsers(), 0);

    // The steps above have emptied all four chairs, so they are filled again; otherwise the check
    // after Reset would pass on a table that was empty anyway.
    SeatAll(table);
    table.Reset(1);
    EXPECT_EQ(table.HasUsers(), 0);
    EXPECT_EQ(table.GetChairUser(0), nullptr);
}

TEST_F(TableLogicTest, StartRunsTheHandHooks) {
    SeatAll(table);
    // Starting from -1 shows that a successful start leaves the chair number alone; it is filled
    // in when a chair turns out to be empty.
    int bad = -1;
    ASSERT_EQ(table.StartGame(&bad, OpenStartSettings()), 1);
    EXPECT_EQ(bad, -1);
    EXPECT_EQ(table.GetHandNumber(), 1);
    EXPECT_EQ(table.GetSetNumber(), 1);
    EXPECT_EQ(table.GetPhase(), PHASE_IN_GAME);
    EXPECT_EQ(table.HandStartTick(), 5000u);
    EXPECT_EQ(std::strlen(table.HandId()), 30u);
    // Without a partnership set up, each chair forms its own side, numbered like the chair, and
    // the start counts the hand for every seated user.
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(table.GetSide(c), c);
        EXPECT_EQ(table.GetChairUser(c)->handCount, 1);
    }
    int a = 0, b = 0;
    // Only the range of the dice is checked, not the values the seed gives, so a change in the
    // order of random draws does not break the test.
    table.GetDice(1, &a, &b);
    EXPECT_TRUE(a >= 1 && a <= 6 && b >= 1 && b <= 6);
    // With no score setting the base score comes from the lowest score's level.
    EXPECT_EQ(table.BaseScore(), LevelValues[GetScoreLevelIndex(100, 1)]);
    EXPECT_EQ(table.SilverBase(), 0);  // not a silver table

    // HandId returns a character pointer, so the text is copied before the next start; comparing
    // two pointers into the same buffer would find no difference.
    const std::string firstId = table.HandId();
    // A null result with size 0 moves the table on to the next hand without any result to carry
    // over, so the next start counts hand 2.
    table.ContinueFromResult(nullptr, 0);
    ASSERT_EQ(table.StartGame(&bad, OpenStartSettings()), 1);
    EXPECT_EQ(table.GetHandNumber(), 2);
    EXPECT_NE(firstId, table.HandId());
}

// Each refusal comes with nothing changed: same status record, same users.
TEST(TableStart, EveryRefusalLeavesTheTableAsItWas) {
    // Each row seats a full table that could start, then lets prepare spoil it. The lambda runs
    // after the default settings are filled in and before the snapshot, so its own changes do not
    // count as changes made by StartGame.
    struct Case {
        const char* name;
        int ruleOptions;
        int chairOptions;
        std::function<void(CTableLogic&, StartSettings&)> prepare;
        int expected;
    } cases[] = {
        {"empty chair", 0, 0, [](CTableLogic& t, StartSettings&) { t.RemoveSeatedUser(103, 1); },
         ERR_START_EMPTY_CHAIR},
        {"silver low", 0, CHAIROPT_SILVER_GAME, [](CTableLogic&, StartSettings& s) { s.minSilver = 1001; },
         ERR_START_SILVER_LOW},
        {"silver before score", 0, CHAIROPT_SILVER_GAME,
         [](CTableLogic&, StartSettings& s) {
             // Both limits are missed here, 1000 silver against 1001 and score 100 against 1000.
             // Expecting the silver error fixes the order of the two checks.
             s.minSilver = 1001;
             s.minScore = 1000;
         },
         ERR_START_SILVER_LOW},
        {"score low", 0, 0,
         [](CTableLogic& t, StartSettings& s) {
             // One chair below the minimum is enough: 49 against 50 refuses the start although the
             // other three have 100.
             s.minScore = 50;
             t.GetChairUser(3)->score = 49;
         },
         ERR_START_SCORE_LOW},
        {"score high", 0, 0, [](CTableLogic&, StartSettings& s) { s.maxScore = 99; }, ERR_START_SCORE_HIGH},
        {"player rounds", 0, 0,
         [](CTableLogic& t, StartSettings& s) {
             // Reaching the limit already refuses: 5 hands played with a limit of 5 leaves no room
             // for a sixth.
             s.playerHandLimit = 5;
             t.GetChairUser(1)->handCount = 5;
         },
         ERR_START_PLAYER_ROUNDS},
        {"table rounds", 0, 0, [](CTableLogic&, StartSettings& s) { s.tableHandLimit = 0; }, ERR_START_TABLE_ROUNDS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CManualTicks ticks(7000);
        CTableLogic table(ParamsWithOptions(c.ruleOptions));
        table.SetTickSource(&ticks);
        SeatAll(table, c.chairOptions);
        StartSettings settings = OpenStartSettings();
        // Non-zero values make a leak visible: if a refused start stored its settings, the base
        // score setting read back below would be 7 instead of 0.
        settings.silverBaseSetting = 3;
        settings.baseScoreSetting = 7;
        c.prepare(table, settings);

        std::vector<char> before(static_cast<size_t>(table.GetStatusSize())), after(before.size());
        table.FillStatus(before.data(), before.size(), 0, 0);
        // The entries are copied by value, since pointers would show the state after the start on
        // both sides of the comparison. In the empty chair case user 103 is already gone, so three
        // are kept and the later lookup never asks for him.
        std::vector<TableUser> usersBefore;
        for (int chair = 0; chair < 4; ++chair)
            if (table.GetChairUser(chair)) usersBefore.push_back(*table.GetChairUser(chair));

        int bad = -1;
        EXPECT_EQ(table.StartGame(&bad, settings), c.expected);
        // Chair 2 is the one that lost user 103. The other refusals concern settings or limits and
        // leave the number at -1.
        EXPECT_EQ(bad, c.expected == ERR_START_EMPTY_CHAIR ? 2 : -1);
        table.FillStatus(after.data(), after.size(), 0, 0);
        EXPECT_EQ(before, after);
        EXPECT_EQ(table.Settings().baseScoreSetting, 0);
        for (const TableUser& user : usersBefore) {
            const TableUser* now = table.FindUser(user.userId);
            EXPECT_EQ(std::memcmp(now, &user, sizeof user), 0);
        }
    }
}

// Skipping the check must not skip the calculation: the base still comes from the setting of 3
// times the factor for the users' silver.
TEST(TableStart, SilverTablesGetTheirSilverBaseEvenWithoutTheSilverCheck) {
    CTableLogic table(ParamsWithOptions(OPT_NO_SILVER_CHECK));
    SeatAll(table, CHAIROPT_SILVER_GAME | CHAIROPT_PLAIN_STAKE, 250);
    StartSettings settings = OpenStartSettings();
    settings.minSilver = 100000;  // not checked
    settings.silverBaseSetting = 3;
    int bad = -1;
    ASSERT_EQ(table.StartGame(&bad, settings), 1);
    EXPECT_EQ(table.SilverBase(), 3 * 2);  // 250 silver: factor 2, k = 0
}

TEST(TableStart, SilverBaseFollowsTheFeeModeCap) {
    // Setting 5 times factor 8 gives 40 for 1000 silver. In the modes that cap, a cap of 30 brings
    // this down to 30, a cap of 50 leaves it, and a cap of 0 means no cap, as the base would
    // otherwise fall to 0.
    struct Case {
        int feeMode, stakeCap, silver, expected;
    } cases[] = {
        {FEE_NONE, 0, 1000, 40},     // 5 x factor 8
        {FEE_NONE, 30, 1000, 30},    // capped
        {FEE_PER_CHAIR, 50, 1000, 40},    // below the cap
        {FEE_TABLE_FLAT, 30, 1000, 30},    // everyone has at least the cap
        {FEE_TABLE_RATE_OF_LOWEST, 2000, 1000, 40},  // the poorest has less than the cap: computed
        {FEE_ON_WINNINGS, 30, 1000, 40},    // other modes never cap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feeMode);
        CTableLogic table(kGameTableParams);
        SeatAll(table, CHAIROPT_SILVER_GAME | CHAIROPT_PLAIN_STAKE, c.silver);
        StartSettings settings = OpenStartSettings();
        settings.silverBaseSetting = 5;
        settings.feeMode = c.feeMode;
        settings.stakeCap = c.stakeCap;
        int bad = -1;
        ASSERT_EQ(table.StartGame(&bad, settings), 1);
        EXPECT_EQ(table.SilverBase(), c.expected);
    }
    // Without every chair on plain stakes the table number steers the factor.
    TableParams params = kGameTableParams;
    // Silver and setting match the rows above, so the extra factor of 3 comes from the table
    // number: 120 instead of 40.
    params.tableNo = 25;
    CTableLogic table(params);
    SeatAll(table, CHAIROPT_SILVER_GAME, 1000);
    StartSettings settings = OpenStartSettings();
    settings.silverBaseSetting = 5;
    int bad = -1;
    ASSERT_EQ(table.StartGame(&bad, settings), 1);
    EXPECT_EQ(table.SilverBase(), 5 * 8 * 3);
}

TEST_F(TableLogicTest, ElapsedTimeOfTheHandCountsForTheFirstTenHands) {
    SeatAll(table);
    StartSettings settings = OpenStartSettings();
    int bad = -1;
    ASSERT_EQ(table.StartGame(&bad, settings), 1);
    // Seconds hold the whole elapsed time and not the rest after the minutes: 125 seconds read as
    // 125 and 125 / 60 = 2 minutes. The window check is strict, so 125 is within 126 but not
    // within 125.
    ticks.Advance(125'000);
    int minutes = 0, seconds = 0;
    EXPECT_EQ(table.GetElapsedTime(&minutes, &seconds), 1);
    EXPECT_EQ(seconds, 125);
    EXPECT_EQ(minutes, 2);
    EXPECT_EQ(table.IsWithinSeconds(126), 1);
    EXPECT_EQ(table.IsWithinSeconds(125), 0);
    EXPECT_EQ(table.IsWithinSeconds(0), 0);

    settings.timeLimitSeconds = 100;
    // Hand 1 is already started, so ten more bring the table to hand 11. The clock stands still in
    // the loop, and the 50 seconds below count from the last start.
    for (int hand = 2; hand <= 11; ++hand) {
        table.ContinueFromResult(nullptr, 0);
        ASSERT_EQ(table.StartGame(&bad, settings), 1);
    }
    ticks.Advance(50'000);
    // The return value says whether the hand is among the first ten; the seconds are filled in
    // either way.
    EXPECT_EQ(table.GetElapsedTime(&minutes, &seconds), 0);  // hand 11
    EXPECT_EQ(seconds, 50);
    // 50 + 51 = 101 seconds, just over the limit of 100 set for this hand.
    ticks.Advance(51'000);
    table.GetElapsedTime(&minutes, &seconds);
    EXPECT_EQ(seconds, 0);  // above the hand's time limit
}

TEST_F(TableLogicTest, TurnsRunBackwardsAndCountThinkTime) {
    EXPECT_EQ(table.GetNextChair(0), 3);
    EXPECT_EQ(table.GetNextChair(3), 2);
    EXPECT_EQ(table.GetPrevChair(3), 0);
    EXPECT_EQ(table.GetPrevChair(0), 1);
    // Play goes down by one and wraps into 0 to 3: -1 gives -2 and -9 gives -10, and both wrap to
    // 2.
    EXPECT_EQ(table.GetNextChair(-1), 2);
    EXPECT_EQ(table.GetNextChair(-9), 2);  // stays a chair whatever it is given

    // Passing the turn books the time since the last change on the chair that gives it up, so
    // chair 1 gets 4200 ticks and chair 2 then 800.
    table.SetCurrentChair(1);
    ticks.Advance(4200);
    table.SetCurrentChair(2);
    EXPECT_EQ(table.GetThinkTimeUsed(1), 4200);
    ticks.Advance(800);
    table.SetCurrentChair(1);
    EXPECT_EQ(table.GetThinkTimeUsed(2), 800);

    // Chair 1 has had the turn since the last SetCurrentChair. While nobody is over the limit,
    // WhoTimedOut gives back the chair passed in, here 3; after that it names the chair on turn.
    ticks.Advance(10'000);
    EXPECT_EQ(table.WhoTimedOut(3, 10), 3);  // exactly 10 s is not more than 10 s
    ticks.Advance(1);
    EXPECT_EQ(table.WhoTimedOut(3, 10), 1);
    EXPECT_EQ(table.WhoTimedOut(1, 10), 1);
    table.RestartTurnClock();
    EXPECT_EQ(table.WhoTimedOut(3, 10), 3);
}

TEST_F(TableLogicTest, SidesAndShares) {
    SeatAll(table);
    // Chairs 0, 1 and 3 form side 1 and chair 2 stands alone on side 0.
    for (int c = 0; c < 4; ++c) table.SetSide(c, c == 2 ? 0 : 1);
    EXPECT_EQ(table.CountSides(), 2);
    EXPECT_EQ(table.SideSize(1), 3);
    EXPECT_EQ(table.OtherSidesSize(1), 1);
    EXPECT_EQ(table.NextChairOfSide(2, 0), 2);  // a full circle ends at the chair itself
    EXPECT_EQ(table.NextChairNotOfSide(2, 0), 1);
    EXPECT_EQ(table.NextChairOfSide(2, 5), -1);
    // The first two arguments are chairs: the same chair twice gives the third value negated,
    // chairs on different sides give 1 and two chairs of one side 0.
    EXPECT_EQ(table.CompareSides(1, 1, 7), -7);
    EXPECT_EQ(table.CompareSides(1, 2, 7), 1);
    EXPECT_EQ(table.CompareSides(1, 3, 7), 0);

    // The base sides are the chairs themselves: 100 from chair 2 to the three others,
    // the first after the giver in play order (chair 1) also gets the remainder.
    EXPECT_EQ(table.ShareOfSide(2, 100, 2), 0);
    // 100 / 3 is 33 with 1 left over, and 34 + 33 + 33 makes 100 again. The sides set above play
    // no part, or chairs 0, 1 and 3 would not be paid separately.
    EXPECT_EQ(table.ShareOfSide(1, 100, 2), 34);
    EXPECT_EQ(table.ShareOfSide(0, 100, 2), 33);
    EXPECT_EQ(table.ShareOfSide(3, 100, 2), 33);
}

TEST_F(TableLogicTest, PhaseBitsAndReadiness) {
    // The phase calls return the phase as it stands afterwards, so each line checks the change and
    // the result at once.
    EXPECT_EQ(table.AddPhaseBits(PHASE_IN_GAME | PHASE_BIDDING), 3);
    EXPECT_EQ(table.ClearPhaseBits(PHASE_BIDDING), PHASE_IN_GAME);
    EXPECT_EQ(table.SetPhaseMark(), PHASE_IN_GAME | PHASE_MARKED);
    EXPECT_EQ(table.ClearPhaseMark(), PHASE_IN_GAME);
    EXPECT_EQ(table.IsOutsideHand(), 0);
    EXPECT_EQ(table.IsInGame(0), 1);
    EXPECT_EQ(table.SetPhaseBits(0), 0);

    EXPECT_EQ(table.FlagChairReady(2), 2);
    EXPECT_EQ(table.GetChairStatus(2), CHAIRSTATUS_READY);
    // The chair comes back even when it does not exist, so the return value does not tell whether
    // a flag was set.
    EXPECT_EQ(table.FlagChairReady(9), 9);  // no such chair: nothing flagged
    // The limit is inclusive here, unlike IsWithinSeconds: 3000 ticks after the flag still count
    // as within 3 seconds. A chair that was never flagged is not recently ready.
    ticks.Advance(3000);
    EXPECT_EQ(table.IsRecentlyReady(2, 3), 1);
    EXPECT_EQ(table.IsRecentlyReady(2, 2), 0);
    EXPECT_EQ(table.IsRecentlyReady(1, 3), 0);

    EXPECT_EQ(table.RaiseChairCounter(0), 1);
    EXPECT_EQ(table.RaiseChairCounter(0), 1);
    EXPECT_EQ(table.RaiseChairCounter(0), 1);
    EXPECT_EQ(table.RaiseChairCounter(0), 0);  // limit 3
    EXPECT_EQ(table.GetChairCounter(0), 3);
}

// The names reach beyond the four chairs in use, up to index 7; an index outside the list gets a
// dash in place of the letter.
TEST(TableNames, GenericSeatNamesInChairOrder) {
    CTableLogic table(kGameTableParams);
    EXPECT_EQ(table.GetGenericSeatName(0), "游戏玩家【甲】");
    EXPECT_EQ(table.GetGenericSeatName(7), "游戏玩家【辛】");
    EXPECT_EQ(table.GetGenericSeatName(9), "游戏玩家【-】");
    EXPECT_EQ(table.GetGenericSeatName(-1), "游戏玩家【-】");
}

TEST(TableRandomSeats, InventedPlayersKeepTheirIdentityFieldsAndStoredLooks) {
    CSeededRandom random(5);
    CTableLogic table(kGameTableParams);
    table.SetRandomSource(&random);
    SeatAll(table);
    EXPECT_EQ(table.GetRandomTableSize(), 4 * 4 * 32);

    RandomSeatEntry seats[4] = {};
    // The 77 wins mark what was there before: an invented entry loses them, the viewer's own entry
    // keeps them. Entry 3 stays zero, and user id 0 makes it unused.
    for (int c = 0; c < 3; ++c) {
        seats[c].userId = 101 + c;
        seats[c].chair = c;
        seats[c].tableNo = 12;
        seats[c].wins = 77;
    }
    EXPECT_EQ(table.FillRandomSeats(seats, 4, 0), 2);  // not chair 0, not the unused entry
    EXPECT_EQ(seats[0].wins, 77);
    EXPECT_EQ(seats[3].userId, 0);
    for (int c = 1; c < 3; ++c) {
        EXPECT_EQ(seats[c].userId, 101 + c);
        EXPECT_EQ(seats[c].tableNo, 12);
        EXPECT_EQ(seats[c].wins, 0);
        // Silver and score match what SeatAll gave the users, while the wins are replaced.
        EXPECT_EQ(seats[c].silver, 1000);
        EXPECT_EQ(seats[c].score, 100);
        EXPECT_EQ(seats[c].levelValue, 4);
        EXPECT_TRUE(seats[c].netSpeed >= 10 && seats[c].netSpeed <= 100);
        EXPECT_LT(seats[c].portraitId, 107);
    }
    // The entry holds the name in GBK, so it is converted before it is compared with the UTF-8
    // literal.
    EXPECT_EQ(platform::GbkToUtf8(seats[1].name), "游戏玩家【乙】");

    // Storing under viewer 0 is what makes the looks repeat: the record filled for the same viewer
    // must show the stored portrait and clothing, not newly drawn ones.
    table.StoreRandomSeats(0, seats, 4);
    RandomTableRecord record{};
    const int bytes = table.FillRandomTable(&record, sizeof record, 0);
    EXPECT_EQ(bytes, 64 + 4 * 136);
    EXPECT_EQ(record.count, 4);
    EXPECT_EQ(record.userIds[2], 103);
    EXPECT_EQ(record.seats[1].portraitId, seats[1].portraitId);  // the same looks again
    EXPECT_EQ(record.seats[2].clothingId, seats[2].clothingId);
    EXPECT_EQ(record.seats[0].silver, 0);  // the viewer's own seat is not invented
}

}  // namespace
