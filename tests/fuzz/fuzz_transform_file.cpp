// A file of any bytes through the block reader of TransformFile: deciphering block by
// block with any block size never fails loudly, and enciphering and deciphering again
// gives the file back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "net/wyd_codec.h"
#include "net/wyd_transform.h"

namespace {

constexpr uint8_t kKey[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

std::string Folder() {
    static const std::string folder = [] {
        char pattern[] = "/dev/shm/fuzz-transform-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        return std::string(pattern) + "/";
    }();
    return folder;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A few dozen blocks say what the reader does; more only cost file writes.
    if (size < 1 || size > 1024) return 0;
    const size_t block = 8 + data[0] % 64;
    const std::string source = Folder() + "source", middle = Folder() + "middle", back = Folder() + "back";
    const std::string content(reinterpret_cast<const char*>(data + 1), size - 1);
    std::ofstream(source, std::ios::binary | std::ios::trunc) << content;

    WydTransform transform(kKey, 128, WYD_CIPHER_AES, 0);
    transform.TransformFile(source, middle, block, WYD_CODEC_DECODE);

    const size_t encodedBlock = 20 + block - block % 16 + 16;
    if (!transform.TransformFile(source, middle, block, WYD_CODEC_ENCODE)) std::abort();
    if (!transform.TransformFile(middle, back, encodedBlock, WYD_CODEC_DECODE)) std::abort();
    if (Read(back) != content) std::abort();
    return 0;
}
