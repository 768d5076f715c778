#pragma once
// The hall's launch record, the program's whole command line: one text in double
// quotes of fifteen fields separated by "|" (game id, server host, room id, hall
// window, launch value 4, user id, table, chair, looker-on, relaunched, then the
// optional window title, server port, room options, room flags and launch value 14).
// The text is GBK as the hall wrote it.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/launch_data.h"

inline constexpr int kLaunchRequiredFields = 9;
inline constexpr size_t kMaxWindowTitleBytes = 127;

enum class LaunchStatus {
    Ok,
    TooFewFields,  // not started by the hall
    BadPort,       // a port outside 0..65535
};

struct LaunchParse {
    LaunchStatus status = LaunchStatus::TooFewFields;
    LaunchData launch;
};

// The arguments after the program's name joined with blanks, as one command line.
std::string JoinCommandLine(int argc, const char* const* argv);

// A port of 0 or none stays 0 (the program's default port); a title longer than 127
// bytes is cut between two characters.
LaunchParse ParseLaunchRecord(std::string_view commandLine);

// The record a relaunch starts the program with: fields 0 to 7 as held, looker-on 0,
// relaunched 1, then the title, the port in use and the three room words, in quotes.
std::string MakeRelaunchRecord(const LaunchData& launch, uint16_t port, int32_t roomOptions, int32_t roomFlags,
                               int32_t launchValue14);
