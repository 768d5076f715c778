#pragma once
// The program's one log: printf-style lines appended to a daily file beside the
// program, "<folder><base name><yyyymmdd>.log". Text is UTF-8 here and GBK on disk.
#include <cstdint>
#include <string>

#include "platform/core/clock.h"

enum : uint32_t {
    WYD_LOG_CRLF = 0x8,      // end every line with CR LF
    WYD_LOG_FILE = 0x80000,  // append every line to the daily file
};

inline constexpr uint32_t kWydLogDefaultFlags = 0x80008;
inline constexpr const char* kWydLogDefaultName = "WYDLog";
inline constexpr int kWydLogMaxText = 3999;

// Sets the base name (when given) and the flags (when not 0).
void LogInit(const char* baseName, uint32_t flags);
void LogWrite(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Lines written after this still follow the last settings.
void LogClose();

// Where the time and the folder come from; tests replace them. A null clock or an
// empty folder restores the system clock or the program folder.
using LogClock = platform::LocalTime (*)();
void LogSetClock(LogClock clock);
void LogSetFolder(const std::string& folder);
