#pragma once
// A runtime folder of the test's own (mode 0700) as $XDG_RUNTIME_DIR, where the hall
// link's endpoints of this process and of the programs it starts lie.
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

namespace testing_support {

class RuntimeFolder {
public:
    RuntimeFolder() : path_(dir_.Folder() + "run/") {
        ::mkdir(path_.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
    }
    // Ends in '/'.
    const std::string& Path() const { return path_; }

private:
    TempDir dir_;
    std::string path_;
};

}  // namespace testing_support
