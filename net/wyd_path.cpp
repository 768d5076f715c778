/*
 * Splits paths by their last slash and last dot, and asks the platform layer about entries and the
 * program's folder.
 */
#include "net/wyd_path.h"

#include "platform/core/files.h"

std::string GetPathParts(std::string_view path, unsigned flags) {
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::string_view dir = path.substr(0, nameStart);
    const std::string_view file = path.substr(nameStart);
    // The dot is looked for in the file part only, so one in a folder name does not count.
    // "/a.b/c.tar.gz" gives "/a.b/", "c.tar" and ".gz"; ".cfg" has an empty name and is all
    // extension.
    const size_t dot = file.rfind('.');
    const std::string_view name = dot == std::string_view::npos ? file : file.substr(0, dot);
    const std::string_view ext = dot == std::string_view::npos ? std::string_view{} : file.substr(dot);

    std::string out;
    if (flags & WYD_PATH_DIR) out += dir;
    if (flags & WYD_PATH_NAME) out += name;
    if (flags & WYD_PATH_EXT) out += ext;
    return out;
}

int PathExists(const std::string& path, int kind) {
    const platform::EntryKind found = platform::FindFirstEntry(path);
    if (found == platform::EntryKind::None) return 0;
    const bool isDirectory = found == platform::EntryKind::Directory;
    return (kind == 0 ? !isDirectory : isDirectory) ? 1 : 0;
}

std::string GetModuleDir() { return platform::ProgramFolder(); }
