// The hall's launch record and the record a relaunch writes.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/game_app.h"
#include "framework/launch_record.h"
#include "platform/core/codepage.h"
#include "support/temp_dir.h"

namespace {

TEST(LaunchRecordTest, ReadsTheFieldsTheHallWrites) {
    // The record carries the title in GBK, while the parsed windowTitle is UTF-8.
    const std::string gbkTitle = platform::Utf8ToGbk("升级·房间");
    // All fifteen fields, parted by bars and wrapped in quotes. The values differ enough that most
    // fields read from a neighbour's place would fail below.
    const LaunchParse parsed =
        ParseLaunchRecord("\"77|game.example|300|7001|4|1001|5|2|0|1|" + gbkTitle + "|21300|4|64|9\"");
    ASSERT_EQ(parsed.status, LaunchStatus::Ok);
    const LaunchData& launch = parsed.launch;
    EXPECT_EQ(launch.gameId, 77);
    EXPECT_EQ(launch.serverHost, "game.example");
    EXPECT_EQ(launch.roomId, 300);
    EXPECT_EQ(launch.hallWindow, 7001u);
    EXPECT_EQ(launch.launchValue4, 4);
    EXPECT_EQ(launch.userId, 1001);
    EXPECT_EQ(launch.table, 5);
    EXPECT_EQ(launch.chair, 2);
    EXPECT_EQ(launch.lookerOn, 0);
    // This field and those after it may be missing from a record; the nine-field case in the next
    // test still parses.
    EXPECT_EQ(launch.relaunched, 1);
    EXPECT_EQ(launch.windowTitle, "升级·房间");
    EXPECT_EQ(launch.serverPort, 21300);
    EXPECT_EQ(launch.roomOptions, 4);
    EXPECT_EQ(launch.roomFlags, 64);
    EXPECT_EQ(launch.launchValue14, 9);
}

TEST(LaunchRecordTest, EdgesOfTheRecord) {
    // Longer than the 127 bytes a title may keep.
    const std::string longTitle(200, 'a');
    // 126 ASCII bytes, then a two-byte character that would end at byte 128.
    const std::string gbkEdge = std::string(126, 'b') + platform::Utf8ToGbk("房间");
    // Nine fields are the least accepted, and the surrounding quotes are optional. A missing port
    // reads as 0. The port is checked at its full value: 4294988582 is 2^32 + 21286, so cut to 32
    // bits it would pass for the ordinary port 21286.
    struct Case {
        const char* name;
        std::string line;
        LaunchStatus status;
        int32_t port;
        std::string title;
    } cases[] = {
        {"nine fields without quotes", "77|h|300|7001|4|1001|5|2|0", LaunchStatus::Ok, 0, ""},
        {"eight fields", "\"77|h|300|7001|4|1001|5|2\"", LaunchStatus::TooFewFields, 0, ""},
        {"a lone quote", "\"", LaunchStatus::TooFewFields, 0, ""},
        {"nothing", "", LaunchStatus::TooFewFields, 0, ""},
        {"port 0", "\"77|h|300|7001|4|1001|5|2|0|0|t|0\"", LaunchStatus::Ok, 0, "t"},
        {"the highest port", "\"77|h|300|7001|4|1001|5|2|0|0|t|65535\"", LaunchStatus::Ok, 65535, "t"},
        {"a port above 65535", "\"77|h|300|7001|4|1001|5|2|0|0|t|65536\"", LaunchStatus::BadPort, 0, "t"},
        {"a negative port", "\"77|h|300|7001|4|1001|5|2|0|0|t|-1\"", LaunchStatus::BadPort, 0, "t"},
        {"a port that would wrap", "\"77|h|300|7001|4|1001|5|2|0|0|t|4294988582\"", LaunchStatus::BadPort, 0, "t"},
        {"a long title", "\"77|h|300|7001|4|1001|5|2|0|0|" + longTitle + "\"", LaunchStatus::Ok, 0,
         std::string(127, 'a')},
        {"a title cut between characters", "\"77|h|300|7001|4|1001|5|2|0|0|" + gbkEdge + "\"", LaunchStatus::Ok, 0,
         std::string(126, 'b')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LaunchParse parsed = ParseLaunchRecord(c.line);
        EXPECT_EQ(parsed.status, c.status);
        // Only an accepted record has its fields compared; port and title in the refused rows are
        // not looked at.
        if (c.status != LaunchStatus::Ok) continue;
        EXPECT_EQ(parsed.launch.serverPort, c.port);
        EXPECT_EQ(parsed.launch.windowTitle, c.title);
        // The accepted rows either hold 0 in this field or end before it, and both must read as
        // not relaunched.
        EXPECT_EQ(parsed.launch.relaunched, 0);
    }
}

TEST(LaunchRecordTest, TheCommandLineIsTheArgumentsJoinedWithBlanks) {
    // A blank in the title makes the shell split the record into two arguments; joining them with
    // one blank restores it.
    const char* argv[] = {"/opt/vemk", "\"77|h|300|7001|4|1001|5|2|0|0|two", "words|0\""};
    EXPECT_EQ(JoinCommandLine(3, argv), "\"77|h|300|7001|4|1001|5|2|0|0|two words|0\"");
    EXPECT_EQ(ParseLaunchRecord(JoinCommandLine(3, argv)).launch.windowTitle, "two words");
    // The program's own name is never part of the command line, so with no further argument it is
    // empty.
    EXPECT_EQ(JoinCommandLine(1, argv), "");
}

TEST(LaunchRecordTest, TheRelaunchRecordWatchesNoMoreAndSaysItWasRelaunched) {
    const LaunchData launch =
        ParseLaunchRecord("\"77|h|300|7001|4|1001|5|2|1|0|" + platform::Utf8ToGbk("房间") + "|0|4|64|9\"").launch;
    // Three things change from the record read: looker-on 1 becomes 0, relaunched 0 becomes 1, and
    // the port is the 21286 passed in, not the record's 0. The title goes back to GBK.
    const std::string record = MakeRelaunchRecord(launch, 21286, 4, 64, 9);
    EXPECT_EQ(record, "\"77|h|300|7001|4|1001|5|2|0|1|" + platform::Utf8ToGbk("房间") + "|21286|4|64|9\"");
    // Reading the written record again shows that the title survives the way from GBK to UTF-8 and
    // back.
    const LaunchData again = ParseLaunchRecord(record).launch;
    EXPECT_EQ(again.lookerOn, 0);
    EXPECT_EQ(again.relaunched, 1);
    EXPECT_EQ(again.windowTitle, "房间");
}

// The application's side: the box that offers the hall, and a relaunch at exit.
class LaunchAppTest : public ::testing::Test {
protected:
    // The temporary folder serves as program folder and as system folder, and ExePath in zomt.ini
    // is the hall program the tests expect to be started. The environment has to be complete
    // before a test builds its CGameApp from it.
    LaunchAppTest() {
        std::ofstream(dir.File("zomt.ini")) << "[SYSTEM]\nExePath=/opt/hall/GameHall\n";
        environment.programFolder = dir.Folder();
        environment.programPath = "/opt/vemk/vemk";
        environment.machine.systemFolder = dir.Folder();
        // Writes down what would be started and reports success, so no process is launched.
        environment.startProgram = [this](const std::string& program, const std::vector<std::string>& arguments) {
            started.push_back({program, arguments});
            return true;
        };
    }
    // The handler is global and captures locals of the test by reference, so it must not outlive
    // the test.
    ~LaunchAppTest() override { platform::SetMessageBoxHandler({}); }

    testing_support::TempDir dir;
    AppEnvironment environment;
    std::vector<std::pair<std::string, std::vector<std::string>>> started;
};

TEST_F(LaunchAppTest, EightFieldsOfferTheHallAndEndTheStartEitherWay) {
    for (const int answer : {platform::IDYES, platform::IDNO}) {
        SCOPED_TRACE(answer);
        // started belongs to the fixture and would carry the hall's start from the yes pass into
        // the no pass.
        started.clear();
        std::vector<std::pair<std::string, unsigned>> asked;
        // Set anew on each pass, because it refers to that pass's asked and answer.
        platform::SetMessageBoxHandler([&](const std::string& text, unsigned type) {
            asked.emplace_back(text, type);
            return answer;
        });
        CGameApp app("vemk", 21286, 3, 1, environment);
        app.SetCommandLine("\"77|h|300|7001|4|1001|5|2\"");
        // The result is 0 whichever button was chosen: starting the hall does not let this start
        // go on.
        EXPECT_EQ(app.ParseLaunchRecord(), 0);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].first, "该程序必须从游戏大厅中启动,是否启动游戏大厅？");
        EXPECT_EQ(asked[0].second, platform::MB_YESNO | platform::MB_ICONINFORMATION);
        if (answer == platform::IDYES) {
            ASSERT_EQ(started.size(), 1u);
            EXPECT_EQ(started[0].first, "/opt/hall/GameHall");
            // The hall is started without arguments; the faulty record is not passed on.
            EXPECT_TRUE(started[0].second.empty());
        } else {
            EXPECT_TRUE(started.empty());
        }
    }
}

TEST_F(LaunchAppTest, ThePortOfTheRecordOrTheDefault) {
    CGameApp app("vemk", 21286, 3, 1, environment);
    app.SetCommandLine("77|h|300|7001|4|1001|5|2|0|0|t|0");
    ASSERT_EQ(app.ParseLaunchRecord(), 1);
    // Port 0 in the record means none was given, so the 21286 from the constructor is used.
    EXPECT_EQ(app.GetServerPort(), 21286);
    app.SetCommandLine("77|h|300|7001|4|1001|5|2|0|0|t|70000");
    // 70000 is above 65535, so the record is refused and the default port does not step in.
    EXPECT_EQ(app.ParseLaunchRecord(), 0);
}

TEST_F(LaunchAppTest, ARelaunchAskedForStartsThisProgramAtExitAndReportsNoLeave) {
    CGameApp app("vemk", 21286, 3, 1, environment);
    // The player starts as a looker-on, so that the change to 0 in the relaunch record shows.
    app.SetCommandLine("\"77|h|300|7001|4|1001|5|2|1|0|t|21300|4|64|9\"");
    ASSERT_EQ(app.ParseLaunchRecord(), 1);
    app.SetRelaunchAtExit();
    app.ReportLeaveToHall(0);  // no hall here either way; with the flag nothing is even tried
    // The relaunch happens inside ExitInstance, which is why started is looked at only after it.
    EXPECT_EQ(app.ExitInstance(), 0);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, "/opt/vemk/vemk");
    // The whole record is one argument, quotes included, and keeps the port 21300 it was launched
    // with.
    EXPECT_EQ(started[0].second, std::vector<std::string>{"\"77|h|300|7001|4|1001|5|2|0|1|t|21300|4|64|9\""});
    // The application's own launch data has changed along with the record it wrote.
    EXPECT_EQ(app.IsLookerOn(), 0);
    EXPECT_EQ(app.IsRelaunched(), 1);
}

}  // namespace
