/*
 * Converts between a plain run of bytes and a list of chunks, each led by its little-endian
 * length. SplitChunks consumes its input once the whole list is built; JoinChunks checks each
 * length before it copies, and drops its partial output on failure.
 */
#include "net/wyd_chunks.h"

#include "net/wyd_le.h"
#include "net/wyd_log.h"
#include "net/wyd_packet.h"

int SplitChunks(WydBuffer& input, WydBuffer& output, uint32_t max) {
    output.Clear();
    if (max == 0 || max > WYD_MAX_FRAGMENT) return 0;
    int count = 0;
    size_t offset = 0;
    const size_t size = input.GetSize();
    while (offset < size) {
        const size_t left = size - offset;
        // With max 4, ten bytes give chunks of 4, 4 and 2, and a count of 3.
        const uint32_t n = left > max ? max : static_cast<uint32_t>(left);
        uint8_t length[4];
        StoreLe32(length, n);
        if (output.Append(length, 4) != 4 || output.Append(input.GetData(offset), n) != n) {
            output.Clear();
            return 0;
        }
        offset += n;
        ++count;
    }
    input.Clear();
    return count;
}

int JoinChunks(const uint8_t* input, size_t size, WydBuffer& output, uint32_t max) {
    output.Clear();
    if (!input) return 0;
    int count = 0;
    size_t offset = 0;
    // Five bytes are a length and at least one byte of content. The checks below keep offset
    // within size, so the subtraction cannot wrap.
    while (size - offset >= 5) {
        const auto n = static_cast<int32_t>(LoadLe32(input + offset));
        offset += 4;
        if (n > 0 && static_cast<uint32_t>(n) > max) {
            LogWrite("packet length error! len = %ld", static_cast<long>(n));
            output.Clear();
            return 0;
        }
        // Negative lengths pass the test above, which looks at positive ones only, and are caught
        // here before the cast could turn them into huge sizes.
        if (n < 0 || static_cast<size_t>(n) > size - offset) {
            LogWrite("packet decompose error! len = %ld", static_cast<long>(n));
            output.Clear();
            return 0;
        }
        if (n > 0 && output.Append(input + offset, static_cast<size_t>(n)) != static_cast<size_t>(n)) {
            output.Clear();
            return 0;
        }
        offset += static_cast<size_t>(n);
        ++count;
    }
    return count;
}

int JoinChunks(const WydBuffer& input, WydBuffer& output, uint32_t max) {
    return JoinChunks(input.GetData(), input.GetSize(), output, max);
}
