// Launch texts and records cut at '|' against SplitFields: the fields it hands out lie
// inside the text, end at a NUL, and put back together give the text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "net/wyd_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int maxFields = data[0] % 20;
    std::string original(reinterpret_cast<const char*>(data + 1), size - 1);
    original = original.substr(0, original.find('\0'));
    std::vector<char> text(original.begin(), original.end());
    text.push_back('\0');
    std::vector<char*> fields(static_cast<size_t>(maxFields) + 1, nullptr);
    char* rest = nullptr;
    const int count = SplitFields(text.data(), fields.data(), maxFields, &rest);
    if (count < 0 || count > maxFields) std::abort();
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    std::string joined;
    for (int i = 0; i < count; ++i) {
        if (fields[i] < begin || fields[i] >= end) std::abort();
        if (i > 0) joined += '|';
        joined += fields[i];
    }
    if (rest) {
        if (rest < begin || rest >= end) std::abort();
        joined += '|';
        joined += rest;
    }
    if (count > 0 && joined != original) std::abort();
    return 0;
}
