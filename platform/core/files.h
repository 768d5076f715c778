#pragma once
// The program folder and looking up files. Paths use '/'; folders end in '/'.
#include <string>
#include <string_view>

namespace platform {

// The running program's file, and its folder ending in '/'.
std::string ProgramPath();
std::string ProgramFolder();

// The folder of the platform's shared files (what the system folder was to the hall):
// $WYD_SYSTEM_FOLDER when set, else "zomt/" in the user's configuration folder.
// Ends in '/'; it need not exist yet.
std::string SystemFolder();

// Makes the folder and any missing parents; true when it exists afterwards.
bool EnsureFolder(const std::string& path);

enum class EntryKind { None, File, Directory };

// The kind of the path's entry; a pattern with wildcards gives the kind of its
// first match.
EntryKind FindFirstEntry(const std::string& pattern);

// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
// Replaces a file's contents through a temporary file, so a reader never sees half
// of it and a failed write leaves the old file.
bool ReplaceFile(const std::string& path, std::string_view bytes);
// Appends bytes to a file, creating it when missing.
bool AppendToFile(const std::string& path, std::string_view bytes);

// The file a value from a settings file names inside `folder` (which ends in '/'), with
// backslashes read as '/'. Empty when the value is empty, absolute, holds a NUL or has a ".." part,
// so no value can name a file outside the folder.
std::string ResolveInFolder(std::string_view folder, std::string_view relative);

}  // namespace platform
