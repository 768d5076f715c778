// Received bytes against the packet check: whatever the length, size and CRC fields
// say, validation reads only the packet's own bytes, and a packet it accepts has a
// payload that lies inside them.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "net/wyd_packet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    // The check zeroes the CRC fields while it runs and puts them back.
    std::vector<uint8_t> bytes(input, input + size);
    uint8_t* data = bytes.data();
    for (uint32_t maxFragment : {WYD_MAX_FRAGMENT, 0xFFFFFFFFu}) {
        WydPacketView view;
        if (!ParsePacket(data, size, maxFragment, view)) continue;
        if (!std::equal(bytes.begin(), bytes.end(), input)) std::abort();
        if (view.payloadSize == 0 || view.payload < data || view.payload + view.payloadSize > data + size)
            std::abort();
        unsigned sum = 0;
        for (uint32_t i = 0; i < view.payloadSize; ++i) sum += view.payload[i];
        // A packet built again around the payload is accepted too.
        WydBuffer rebuilt;
        if (view.payloadSize <= WYD_MAX_FRAGMENT &&
            (!BuildPacket(view.payload, view.payloadSize, view.header, sum & 1, 0, rebuilt) ||
             !ValidatePacket(rebuilt.GetData(), rebuilt.GetSize(), WYD_MAX_FRAGMENT)))
            std::abort();
    }
    return 0;
}
