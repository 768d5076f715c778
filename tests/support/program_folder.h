#pragma once
// Stand-ins for what the skin settings ask of the program: its folder and ini, pointed at a
// folder of the test's own, and the skin library's load and unload calls, recorded.
#include <string>
#include <vector>

#include "framework/program_paths.h"
#include "framework/skin_settings.h"

namespace testing_support {

class FolderProgramPaths : public ProgramPaths {
public:
    explicit FolderProgramPaths(std::string folder) : folder_(std::move(folder)) {}
    std::string GetExeDir() const override { return folder_; }
    std::string GetIniPath() const override { return folder_ + "vemk.ini"; }

private:
    std::string folder_;
};

class RecordingSkinLoader : public SkinLoader {
public:
    int LoadSkin(const std::string& skinIniPath, int flag) override {
        loads.push_back(skinIniPath);
        flags.push_back(flag);
        return 1;
    }
    void UnloadSkin() override { ++unloads; }

    std::vector<std::string> loads;
    std::vector<int> flags;
    int unloads = 0;
};

}  // namespace testing_support
