#pragma once
// The two portrait image lists (32 and 16 pixels), index-aligned: whatever is added
// goes into both at the same index.
#include <string>

class PortraitLists {
public:
    virtual ~PortraitLists() = default;
    // The picture file, its mask colour made transparent; the new index, or -1 when
    // the file is missing or does not load.
    virtual int AddFile(const std::string& path) = 0;
    // The program's icon (resource 151); the new index, or -1.
    virtual int AddIcon() = 0;
    virtual int Count() const = 0;
};
