/*
 * Turns the hall's command line into a LaunchData and writes one back for a relaunch.
 * JoinCommandLine rebuilds the single line, ParseLaunchRecord strips the quotes, splits and
 * converts the fields, and MakeRelaunchRecord puts out the same fifteen fields in the same order,
 * so its text can be parsed again.
 */
#include "framework/launch_record.h"

#include <cstdlib>
#include <vector>

#include "framework/text_utils.h"
#include "net/wyd_util.h"
#include "platform/core/codepage.h"

namespace {

constexpr int kMaxFields = 30;

// The leading decimal number (atoi's reading) as a 64-bit value, so no field wraps.
int64_t Number(const char* field) { return std::strtoll(field, nullptr, 10); }

// Keeps the low 32 bits, so 4294967295 is read as -1.
int32_t Int(const char* field) { return static_cast<int32_t>(Number(field)); }

}  // namespace

std::string JoinCommandLine(int argc, const char* const* argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

LaunchParse ParseLaunchRecord(std::string_view commandLine) {
    std::string text(commandLine);
    // A leading quote takes the last character away with it: "1|2" in quotes becomes 1|2, and a
    // lone quote becomes empty text.
    if (!text.empty() && text.front() == '"') text = text.size() >= 2 ? text.substr(1, text.size() - 2) : "";
    std::vector<char*> fields(kMaxFields);
    const int count = SplitFields(text.data(), fields.data(), kMaxFields, nullptr);
    LaunchParse result;
    // The status is still TooFewFields from its initializer.
    if (count < kLaunchRequiredFields) return result;

    LaunchData& launch = result.launch;
    launch.gameId = Int(fields[0]);
    launch.serverHost = fields[1];
    launch.roomId = Int(fields[2]);
    launch.hallWindow = static_cast<uint32_t>(Number(fields[3]));
    launch.launchValue4 = Int(fields[4]);
    launch.userId = Int(fields[5]);
    launch.table = Int(fields[6]);
    launch.chair = Int(fields[7]);
    launch.lookerOn = Int(fields[8]);
    if (count > 9) launch.relaunched = Int(fields[9]);
    if (count > 10) {
        // The limit counts GBK bytes, so the cut has to come before the conversion to UTF-8.
        const std::string_view title = fields[10];
        launch.windowTitle = platform::GbkToUtf8(title.substr(0, platform::GbkFitLength(title, kMaxWindowTitleBytes)));
    }
    if (count > 11) {
        // Tested at 64 bits: 65537 is refused here rather than wrapping to port 1 when it is later
        // narrowed to 16 bits.
        const int64_t port = Number(fields[11]);
        if (port < 0 || port > 65535) {
            result.status = LaunchStatus::BadPort;
            return result;
        }
        launch.serverPort = static_cast<int32_t>(port);
    }
    if (count > 12) launch.roomOptions = Int(fields[12]);
    if (count > 13) launch.roomFlags = Int(fields[13]);
    if (count > 14) launch.launchValue14 = Int(fields[14]);
    result.status = LaunchStatus::Ok;
    return result;
}

std::string MakeRelaunchRecord(const LaunchData& launch, uint16_t port, int32_t roomOptions, int32_t roomFlags,
                               int32_t launchValue14) {
    // The title goes back to GBK, undoing the conversion made when parsing.
    return "\"" +
           FormatText("%d|%s|%d|%u|%d|%d|%d|%d|%d|%d|", launch.gameId, launch.serverHost.c_str(), launch.roomId,
                      launch.hallWindow, launch.launchValue4, launch.userId, launch.table, launch.chair, 0, 1) +
           platform::Utf8ToGbk(launch.windowTitle) +
           FormatText("|%d|%d|%d|%d\"", port, roomOptions, roomFlags, launchValue14);
}
