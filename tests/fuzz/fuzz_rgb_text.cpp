// Colour texts from ini files: any bytes give a colour, never an overflow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/text_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const platform::ColorRef color = ParseRgbText({reinterpret_cast<const char*>(data), size}, 0x123456);
    if (color > 0xFFFFFF) std::abort();
    return 0;
}
