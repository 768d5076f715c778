#pragma once
// The face pictures of the chat pane's picker: the "*.bmp" files of the hall's face folder
// whose names read as a face number above 0, in name order, without read-only files.
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kMaxFaces = 256;

struct FaceFile {
    int number = 0;
    std::string path;
};

// The number a file name starts with, as atoi reads it (blanks, a sign, digits), held at
// the int's bounds instead of overflowing.
int FaceNumberOfName(std::string_view fileName);

// Every candidate in name order (the picker takes at most kMaxFaces that load). Read-only
// means that nobody may write the file.
std::vector<FaceFile> ListFaceFiles(const std::string& folder);
