// The hall link's frames: any datagram decodes without reading past it, and one that
// decodes is written back as the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/core/hall_link_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<platform::HallFrame> frame = platform::DecodeHallFrame({data, size});
    if (!frame) return 0;
    const std::vector<uint8_t> again = platform::EncodeHallFrame(*frame);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
    return 0;
}
