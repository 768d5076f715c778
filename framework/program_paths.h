#pragma once
// Where the program keeps its own files. The application object answers these; tests point
// them at a folder of their own.
#include <string>

class ProgramPaths {
public:
    virtual ~ProgramPaths() = default;
    // The program folder, ending in '/' (GetExeDir).
    virtual std::string GetExeDir() const = 0;
    // The program's own ini: the program folder, the internal name and ".ini".
    virtual std::string GetIniPath() const = 0;
};
