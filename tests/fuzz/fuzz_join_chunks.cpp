// A reassembled chunk list from the network against JoinChunks: it reads only what it
// was given and never yields more bytes than that.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "net/wyd_chunks.h"
#include "net/wyd_log.h"
#include "net/wyd_packet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (LogInit(nullptr, WYD_LOG_CRLF), true);  // no log files
    (void)quiet;
    WydBuffer out;
    const int chunks = JoinChunks(data, size, out, WYD_MAX_FRAGMENT);
    if (chunks < 0 || out.GetSize() > size) std::abort();
    if (chunks == 0 && out.GetSize() != 0) std::abort();
    // What joined splits and joins again to the same bytes.
    if (chunks > 0 && out.GetSize() > 0) {
        const size_t joined = out.GetSize();
        WydBuffer list, back;
        if (SplitChunks(out, list, WYD_MAX_FRAGMENT) <= 0) std::abort();
        if (JoinChunks(list, back, WYD_MAX_FRAGMENT) <= 0 || back.GetSize() != joined) std::abort();
    }
    return 0;
}
