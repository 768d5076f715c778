/*
 * Runs zlib over a whole message in memory, feeding it piece by piece and collecting the output
 * through a fixed window into a vector. CWydCompressor only picks the direction from the flags.
 * Each call sets up and ends its own z_stream, so no dictionary or other state carries over from
 * one message to the next.
 */
#include "net/wyd_compressor.h"

#include <zlib.h>

namespace {

constexpr size_t kDeflatePiece = 32768;
constexpr size_t kDeflateWindow = 4096;
constexpr size_t kInflatePiece = 4096;
constexpr size_t kInflateWindow = 32768;

}  // namespace

int ZlibCompress(const uint8_t* input, size_t length, std::vector<uint8_t>& out) {
    out.clear();
    if (!input || length == 0) return 0;
    // Zeroed fields make zlib use its default allocator.
    z_stream stream{};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) return 0;
    uint8_t window[kDeflateWindow];
    for (size_t offset = 0; offset < length;) {
        const size_t piece = length - offset < kDeflatePiece ? length - offset : kDeflatePiece;
        stream.next_in = const_cast<Bytef*>(input + offset);
        stream.avail_in = static_cast<uInt>(piece);
        offset += piece;
        // A full window means deflate may have more of the flushed piece to give.
        int result = Z_OK;
        do {
            stream.next_out = window;
            stream.avail_out = sizeof window;
            // Each piece is flushed to a byte boundary: 40000 bytes go in as 32768 and 7232, with
            // a flush after each. The receiver can thus inflate everything without a final block.
            result = deflate(&stream, Z_SYNC_FLUSH);
            out.insert(out.end(), window, window + (sizeof window - stream.avail_out));
        } while (result == Z_OK && stream.avail_out == 0);
    }
    // Without Z_FINISH the stream counts as unfinished and deflateEnd may report that; the memory
    // is released all the same, so its answer is not used.
    deflateEnd(&stream);
    if (out.empty()) return 0;
    return 1;
}

int ZlibDecompress(const uint8_t* input, size_t length, std::vector<uint8_t>& out, size_t maxOutput) {
    out.clear();
    if (!input || length == 0) return 0;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return 0;
    std::vector<uint8_t> window(kInflateWindow);
    bool tooLarge = false;
    // The inner result does not stop this loop. After the stream's end or a data error, later
    // pieces still reach inflate, which repeats its answer and produces nothing.
    for (size_t offset = 0; offset < length && !tooLarge;) {
        const size_t piece = length - offset < kInflatePiece ? length - offset : kInflatePiece;
        stream.next_in = const_cast<Bytef*>(input + offset);
        stream.avail_in = static_cast<uInt>(piece);
        offset += piece;
        // The stream's end, a data error or no progress all end the piece.
        int result = Z_OK;
        do {
            stream.next_out = window.data();
            stream.avail_out = static_cast<uInt>(window.size());
            result = inflate(&stream, Z_SYNC_FLUSH);
            const size_t produced = window.size() - stream.avail_out;
            // out never exceeds maxOutput, so the subtraction cannot wrap. With a limit of
            // 1048576, 32 full windows fit and one more byte fails.
            if (produced > maxOutput - out.size()) {
                tooLarge = true;
                break;
            }
            out.insert(out.end(), window.data(), window.data() + produced);
        } while (result == Z_OK && stream.avail_out == 0);
    }
    inflateEnd(&stream);
    // The end of the stream is not required, since what ZlibCompress writes never has one.
    if (tooLarge || out.empty()) {
        out.clear();
        return 0;
    }
    return 1;
}

int CWydCompressor::Transform(const uint8_t* input, size_t length, std::vector<uint8_t>& out, uint32_t flags) {
    if (!(flags & WYD_COMPRESS_ZLIB)) return 0;
    if (flags & WYD_CODEC_ENCODE) return ZlibCompress(input, length, out);
    if (flags & WYD_CODEC_DECODE) return ZlibDecompress(input, length, out);
    return 0;
}
