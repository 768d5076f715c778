/*
 * Finds the program's and the user's folders, looks up entries, and reads, replaces or appends to
 * files. File system failures are answered with false, None or an empty string. Both writing
 * functions go through WriteAll, and the folder and pattern checks share KindOf. No state is kept,
 * so each call looks at the disk or the environment anew.
 */
#include "platform/core/files.h"

#include <fcntl.h>
#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

// A write may take only part of the bytes or be interrupted by a signal, so it goes on from where
// it stopped. After a failure some bytes may already be in the file.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// stat follows symbolic links, so a link to a folder is a Directory; whatever else exists counts
// as a File.
EntryKind KindOf(const char* path) {
    struct stat st{};
    if (::stat(path, &st) != 0) return EntryKind::None;
    return S_ISDIR(st.st_mode) ? EntryKind::Directory : EntryKind::File;
}

}  // namespace

std::string ProgramPath() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink adds no NUL, so the string is built from the returned length.
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

std::string ProgramFolder() {
    std::string folder = ProgramPath();
    if (folder.empty()) return "./";
    // Drops the name and keeps the slash: "/opt/hall/game" becomes "/opt/hall/".
    folder.erase(folder.rfind('/') + 1);
    return folder;
}

std::string SystemFolder() {
    std::string folder;
    if (const char* chosen = std::getenv("WYD_SYSTEM_FOLDER"); chosen && *chosen) {
        folder = chosen;
    } else {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        const char* home = std::getenv("HOME");
        // An empty XDG_CONFIG_HOME counts as unset; HOME "/home/u" then leads to
        // "/home/u/.config/zomt/".
        folder = config && *config ? std::string(config) : std::string(home ? home : ".") + "/.config";
        folder += "/zomt";
    }
    if (folder.back() != '/') folder += '/';
    return folder;
}

bool EnsureFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // This check decides, not the error: a folder that was already there is a success, a file of
    // that name is not.
    return KindOf(path.c_str()) == EntryKind::Directory;
}

EntryKind FindFirstEntry(const std::string& pattern) {
    if (pattern.find_first_of("*?[") == std::string::npos) return KindOf(pattern.c_str());
    glob_t matches{};
    // GLOB_NOSORT keeps the matches unsorted, so with several of them the first need not be the
    // first by name.
    EntryKind kind = EntryKind::None;
    if (::glob(pattern.c_str(), GLOB_NOSORT, nullptr, &matches) == 0 && matches.gl_pathc > 0)
        kind = KindOf(matches.gl_pathv[0]);
    ::globfree(&matches);
    return kind;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool ReplaceFile(const std::string& path, std::string_view bytes) {
    // The temporary file lies beside the target because rename cannot move a file to another file
    // system.
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The bytes are flushed before the rename, so the name is not switched to contents that are
    // still unwritten.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

bool AppendToFile(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes);
    return (::close(fd) == 0) && ok;
}

std::string ResolveInFolder(std::string_view folder, std::string_view relative) {
    if (relative.empty() || relative.find('\0') != std::string_view::npos) return {};
    std::string path(relative);
    // Done before the checks, so "\x" is refused as absolute and "..\x" for its ".." part.
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.front() == '/') return {};
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        // Whole parts are compared: "a/.." is refused, "a..b" passes.
        if (std::string_view(path).substr(start, end - start) == "..") return {};
        start = end + 1;
    }
    return std::string(folder) + path;
}

}  // namespace platform
