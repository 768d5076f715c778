// The face pictures of the picker: which files of the face folder are faces, in what
// order, and face numbers read from names without overflow.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/face_files.h"
#include "support/temp_dir.h"

namespace {

// Lists a real temporary folder and compares the number and file name of each entry, then feeds
// bare names to the number reader. Entries come in the order of their names, not of their numbers,
// so 10.BMP stands before 2.bmp. The names abc.bmp, 0.bmp and -4.bmp read as 0, 0 and -4 and are
// left out.
TEST(FaceFilesTest, NumberedBitmapsInNameOrderWithoutReadOnlyOnes) {
    testing_support::TempDir dir;
    for (const char* name : {"2.bmp", "1.bmp", "abc.bmp", "0.bmp", "3.bmp", "10.BMP", "-4.bmp", "5.png", "face.ini"})
        testing_support::WriteFile(dir.File(name), "x");
    ::chmod(dir.File("3.bmp").c_str(), 0444);
    // A folder whose name fits must not be listed as a picture.
    std::filesystem::create_directory(dir.File("6.bmp"));
    std::vector<std::string> found;
    for (const FaceFile& face : ListFaceFiles(dir.Folder()))
        found.push_back(std::to_string(face.number) + " " + std::filesystem::path(face.path).filename().string());
    EXPECT_EQ(found, (std::vector<std::string>{"1 1.bmp", "10 10.BMP", "2 2.bmp"}));
    EXPECT_TRUE(ListFaceFiles(dir.Folder() + "missing/").empty());
}

TEST(FaceFilesTest, FaceNumbersAreReadAsAtoiReadsThemHeldAtTheIntsBounds) {
    struct Case {
        const char* name;
        int number;
    };
    // Twenty digits pass the int's range and end at its bounds, while 2147483647 just fits.
    for (const Case& c : {Case{"12.bmp", 12}, Case{" +7x.bmp", 7}, Case{"abc.bmp", 0}, Case{"-3.bmp", -3},
                          Case{"99999999999999999999.bmp", INT_MAX}, Case{"-99999999999999999999.bmp", INT_MIN},
                          Case{"2147483647.bmp", INT_MAX}, Case{"", 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FaceNumberOfName(c.name), c.number);
    }
}

}  // namespace
