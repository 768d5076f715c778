/*
 * Formats a line, stamps it with the time and appends it to the file of that day. The settings
 * live in one LogState, which the setters change and LogWrite reads, all under logLock. The mutex
 * is not recursive, so a clock function given to LogSetClock must not log or change the settings.
 */
#include "net/wyd_log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "net/wyd_path.h"
#include "platform/core/codepage.h"
#include "platform/core/files.h"

namespace {

// Constant-initialised, so logging works before LogInit and after LogClose.
constinit std::mutex logLock;

struct LogState {
    std::string baseName = kWydLogDefaultName;
    uint32_t flags = kWydLogDefaultFlags;
    LogClock clock = nullptr;
    std::string folder;
};

// Built on first use, so that logging from another file's static initialiser finds its strings
// constructed. Callers hold logLock.
LogState& State() {
    static LogState state;
    return state;
}

bool IsAscii(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

// Cuts UTF-8 text to at most max bytes without splitting a character.
void CutText(std::string& text, size_t max) {
    if (text.size() <= max) return;
    // text[cut] is the first byte to go. If it continues a character, the cut moves back to that
    // character's lead byte: with max 3999 and a three-byte character starting at 3998, 3998 bytes
    // remain.
    size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
}

}  // namespace

void LogInit(const char* baseName, uint32_t flags) {
    std::lock_guard lock(logLock);
    LogState& state = State();
    if (baseName) state.baseName = baseName;
    if (flags != 0) state.flags = flags;
}

void LogClose() {
    // Nothing is held between lines: every line opens and closes the file.
}

void LogSetClock(LogClock clock) {
    std::lock_guard lock(logLock);
    State().clock = clock;
}

void LogSetFolder(const std::string& folder) {
    std::lock_guard lock(logLock);
    State().folder = folder;
}

void LogWrite(const char* format, ...) {
    std::lock_guard lock(logLock);
    const LogState& state = State();
    if (!(state.flags & WYD_LOG_FILE)) return;

    char formatted[4096];
    va_list args;
    va_start(args, format);
    // Truncates at 4095 bytes, perhaps inside a character; CutText then removes that damaged end,
    // as it cuts further forward.
    vsnprintf(formatted, sizeof formatted, format, args);
    va_end(args);
    std::string text(formatted);
    CutText(text, kWydLogMaxText);

    const platform::LocalTime now = state.clock ? state.clock() : platform::LocalNow();
    char stamp[64];
    snprintf(stamp, sizeof stamp, "%04d/%02d/%02d  %02d:%02d:%02d  ", now.year, now.month, now.day,
             now.hour, now.minute, now.second);
    // ASCII bytes are the same in GBK, so plain lines skip the conversion.
    std::string line = stamp + (IsAscii(text) ? text : platform::Utf8ToGbk(text));
    if (state.flags & WYD_LOG_CRLF) line += "\r\n";

    char date[16];
    // Uses the same reading of the clock as the stamp, so a line written around midnight lands in
    // the file of its own date.
    snprintf(date, sizeof date, "%04d%02d%02d", now.year, now.month, now.day);
    const std::string folder = state.folder.empty() ? GetModuleDir() : state.folder;
    // The parts are joined without a separator, so a folder given to LogSetFolder must end with
    // one.
    platform::AppendToFile(folder + state.baseName + date + ".log", line);
}
