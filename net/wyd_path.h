#pragma once
// Path helpers. Paths use '/', there is no drive part, and folders end in '/'.
#include <string>
#include <string_view>

enum : unsigned {
    WYD_PATH_DRIVE = 1,  // always empty here
    WYD_PATH_DIR = 2,    // the folder with its leading and trailing '/'
    WYD_PATH_NAME = 4,   // the file name without its extension
    WYD_PATH_EXT = 8,    // the extension with its dot
};

// The chosen parts of the path, in the order drive, folder, name, extension.
std::string GetPathParts(std::string_view path, unsigned flags);

// Kind 0: 1 when the path (or the first match of a wildcard pattern) is a file;
// any other kind: 1 when it is a folder. 0 when nothing is found.
int PathExists(const std::string& path, int kind);

// The folder of the running program, ending in '/'.
std::string GetModuleDir();
