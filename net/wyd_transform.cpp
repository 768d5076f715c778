/*
 * Wraps a message in two nested layers, compression inside and encryption outside, and peels them
 * off again in the reverse order. A layer is a prefix with flags, input size and payload size,
 * followed by the payload; zero flags mean the payload is stored as it is. Apply and the two
 * in-place layer steps replace the caller's buffer, while the Wrap and Peel methods return views
 * into the work buffers or into their input. Such a view lasts until the next step that reuses its
 * buffer. The work buffers and the keyed cipher are shared by the calls without a lock, so one
 * object serves one thread at a time.
 */
#include "net/wyd_transform.h"

#include <cstring>
#include <fstream>
#include <limits>

#include "net/wyd_compressor.h"
#include "net/wyd_le.h"

namespace {

// Masked out of configured and received flags, so that a zero remainder reliably means no codec
// was chosen when wrapping.
constexpr uint32_t kDirectionBits = WYD_CODEC_ENCODE | WYD_CODEC_DECODE;
// The largest layer input whose sizes still fit the 32-bit fields after padding.
constexpr size_t kMaxLayerInput = std::numeric_limits<uint32_t>::max() - 64;

// The input must not lie in the output buffer, which is resized before the copy. An empty input
// still yields a prefix, so an empty result can only mean failure.
WydBytes StoredLayer(WydBuffer& out, WydBytes input) {
    uint8_t* payload = StartLayer(out, 0, input.size(), input.size());
    if (!payload) return {};
    if (!input.empty()) std::memcpy(payload, input.data(), input.size());
    return {out.GetData(), out.GetSize()};
}

// The in-place form of a step: the buffer becomes its result, swapped in when the
// result is the work buffer's whole content, else copied.
int TakeResult(WydBuffer& buffer, WydBuffer& work, WydBytes result, bool refused) {
    if (refused) return 0;
    // A result may be shorter than the work buffer: 20 bytes out of 32 deciphered ones are trimmed
    // by the resize, then swapped in without a copy.
    if (result.data() == work.GetData() && result.size() <= work.GetSize()) {
        work.Resize(result.size());
        buffer.Swap(work);
        return 1;
    }
    return buffer.Assign(result.data(), result.size()) ? 1 : 0;
}

WydBytes View(const WydBuffer& buffer) { return {buffer.GetData(), buffer.GetSize()}; }

}  // namespace

// Returns where the payload goes, right behind the finished prefix, or null when a size is too
// large or the buffer cannot grow. The caller fills exactly the given size.
uint8_t* StartLayer(WydBuffer& out, uint32_t flags, size_t inputSize, size_t size) {
    if (inputSize > kMaxLayerInput || size > kMaxLayerInput) return nullptr;
    uint8_t* layer = out.Resize(kWydLayerPrefixSize + size);
    if (!layer) return nullptr;
    WriteLayerPrefix(layer, flags, inputSize, size);
    return layer + kWydLayerPrefixSize;
}

void WriteLayerPrefix(uint8_t* prefix, uint32_t flags, size_t inputSize, size_t size) {
    // Clears the reserved header words, which are not written below.
    std::memset(prefix, 0, kWydLayerPrefixSize);
    StoreLe32(prefix, flags);
    StoreLe32(prefix + 4, static_cast<uint32_t>(inputSize));
    StoreLe32(prefix + kWydLayerHeaderSize, static_cast<uint32_t>(size));
}

bool ReadLayerPrefix(WydBytes layer, WydLayerHeader& header, size_t& payloadSize) {
    if (layer.size() < kWydLayerPrefixSize) return false;
    const uint8_t* bytes = layer.data();
    header.flags = LoadLe32(bytes);
    header.inputSize = LoadLe32(bytes + 4);
    header.reserved1 = LoadLe32(bytes + 8);
    header.reserved2 = LoadLe32(bytes + 12);
    payloadSize = LoadLe32(bytes + kWydLayerHeaderSize);
    // The payload must fill the layer exactly; both missing and trailing bytes are refused. The
    // length check at the top keeps this subtraction from wrapping.
    return payloadSize == layer.size() - kWydLayerPrefixSize;
}

WydTransform::WydTransform(const uint8_t* key, int keyBits, uint32_t cipherFlags, uint32_t compressFlags)
    : key_(key), keyBits_(keyBits), cipherFlags_(cipherFlags), compressFlags_(compressFlags) {}

// Keeps the key pointer without copying or checking the key. An unusable key shows up only when a
// cipher layer needs it.
int WydTransform::Set(const uint8_t* key, int keyBits, uint32_t cipherFlags, uint32_t compressFlags) {
    key_ = key;
    keyBits_ = keyBits;
    cipherFlags_ = cipherFlags;
    compressFlags_ = compressFlags;
    return 1;
}

// Expands the key only when its length or bytes differ from those last used. Comparing the bytes
// also catches a key changed in place behind the same pointer.
CWydAes* WydTransform::KeyedCipher() {
    const int words = CWydAes::KeyWordsFor(keyBits_);
    if (!key_ || words == 0) return nullptr;
    const size_t keyBytes = static_cast<size_t>(words) * 4;
    if (keyedBits_ != keyBits_ || std::memcmp(keyedWith_, key_, keyBytes) != 0) {
        // Forgets the old key first, so a failed SetKey cannot leave the cache claiming a match on
        // the next call.
        keyedBits_ = 0;
        if (!aes_.SetKey(key_, keyBits_)) return nullptr;
        std::memcpy(keyedWith_, key_, keyBytes);
        keyedBits_ = keyBits_;
    }
    return &aes_;
}

// When the second step fails, the buffer already holds the first step's result, so the caller must
// not reuse it as the original message.
int WydTransform::Apply(WydBuffer& buffer, int direction) {
    if (direction == kEncode)
        return CompressLayer(buffer, WYD_CODEC_ENCODE) && CipherLayer(buffer, WYD_CODEC_ENCODE) ? 1 : 0;
    if (direction == kDecode)
        return CipherLayer(buffer, WYD_CODEC_DECODE) && CompressLayer(buffer, WYD_CODEC_DECODE) ? 1 : 0;
    return 0;
}

// If both direction bits are set, encoding wins; with neither the call fails.
int WydTransform::CompressLayer(WydBuffer& buffer, uint32_t direction) {
    if (direction & WYD_CODEC_ENCODE) {
        const WydBytes layer = WrapCompressLayer(View(buffer));
        return TakeResult(buffer, compressWork_, layer, layer.empty());
    }
    if (direction & WYD_CODEC_DECODE) {
        WydBytes payload;
        const bool peeled = PeelCompressLayer(View(buffer), payload);
        return peeled && buffer.Assign(payload.data(), payload.size()) ? 1 : 0;
    }
    return 0;
}

int WydTransform::CipherLayer(WydBuffer& buffer, uint32_t direction) {
    if (direction & WYD_CODEC_ENCODE) {
        const WydBytes layer = WrapCipherLayer(View(buffer));
        return TakeResult(buffer, cipherWork_, layer, layer.empty());
    }
    if (direction & WYD_CODEC_DECODE) {
        WydBytes payload;
        const bool peeled = PeelCipherLayer(View(buffer), payload);
        return TakeResult(buffer, cipherWork_, payload, !peeled);
    }
    return 0;
}

WydBytes WydTransform::WrapCompressLayer(WydBytes input) {
    const uint32_t flags = compressFlags_ & ~kDirectionBits;
    if (flags != 0) {
        CWydCompressor compressor;
        // The compressed size is known only afterwards, so the output goes to a separate buffer
        // and is copied behind its prefix.
        if (compressor.Transform(input.data(), input.size(), compressOutput_, flags | WYD_CODEC_ENCODE)) {
            uint8_t* payload = StartLayer(compressWork_, flags, input.size(), compressOutput_.size());
            if (!payload) return {};
            std::memcpy(payload, compressOutput_.data(), compressOutput_.size());
            return View(compressWork_);
        }
        // The message still goes out, uncompressed.
    }
    return StoredLayer(compressWork_, input);
}

// Unlike compression, a missing key or a failed encryption fails the call; it never falls back to
// a stored layer.
WydBytes WydTransform::WrapCipherLayer(WydBytes input) {
    const uint32_t flags = cipherFlags_ & ~kDirectionBits;
    if (flags == 0) return StoredLayer(cipherWork_, input);
    CWydAes* aes = KeyedCipher();
    if (!aes) return {};
    const size_t outLength = CWydAes::EcbOutputLength(input.size());
    uint8_t* payload = StartLayer(cipherWork_, flags, input.size(), outLength);
    if (!payload) return {};
    // A whole-block input leaves the reported last block unwritten: it goes out as zeros.
    std::memset(payload + outLength - CWydAes::kBlock, 0, CWydAes::kBlock);
    if (!aes->EncryptEcb(input.data(), input.size(), payload, nullptr)) return {};
    return View(cipherWork_);
}

bool WydTransform::PeelCompressLayer(WydBytes layer, WydBytes& payload) {
    WydLayerHeader header;
    size_t size = 0;
    if (!ReadLayerPrefix(layer, header, size)) return false;
    // A stored payload stays a view into the layer, so it is valid only as long as the caller's
    // bytes are.
    payload = layer.subspan(kWydLayerPrefixSize);
    if (header.flags == 0) return true;
    // Direction bits in a received header mean nothing; this call decodes.
    CWydCompressor compressor;
    const uint32_t flags = (header.flags & ~kDirectionBits) | WYD_CODEC_DECODE;
    if (!compressor.Transform(payload.data(), size, compressOutput_, flags)) return false;
    payload = {compressOutput_.data(), compressOutput_.size()};
    return true;
}

bool WydTransform::PeelCipherLayer(WydBytes layer, WydBytes& payload) {
    WydLayerHeader header;
    size_t size = 0;
    if (!ReadLayerPrefix(layer, header, size)) return false;
    payload = layer.subspan(kWydLayerPrefixSize);
    if (header.flags == 0) return true;
    // Only whole deciphered blocks may become the result, and they must cover the
    // input size; a header without the cipher's own bit names no cipher we have.
    if (!(header.flags & WYD_CIPHER_AES) || size % CWydAes::kBlock != 0 || size < header.inputSize) return false;
    CWydAes* aes = KeyedCipher();
    uint8_t* out = aes ? cipherWork_.Resize(size) : nullptr;
    if (!out || !aes->DecryptEcb(payload.data(), size, out, nullptr)) return false;
    // The input size from the header cuts off the padding: with 16-byte blocks, an input of 20
    // arrives as 32 bytes and only the first 20 are returned.
    payload = {out, header.inputSize};
    return true;
}

// Each block becomes a cipher layer of its own, without compression. For decoding, blockSize must
// therefore be the full size of one written layer, prefix and padding included, not the plain
// block size used for encoding. A failure leaves the blocks written so far in the destination.
int WydTransform::TransformFile(const std::string& source, const std::string& destination, size_t blockSize,
                                uint32_t direction) {
    if (blockSize == 0) return 0;
    std::ifstream in(source, std::ios::binary);
    if (!in) return 0;
    // Truncates the destination before anything is read, so it must not be the source file.
    std::ofstream out(destination, std::ios::binary | std::ios::trunc);
    if (!out) return 0;
    std::vector<char> block(blockSize);
    WydBuffer buffer;
    while (true) {
        in.read(block.data(), static_cast<std::streamsize>(blockSize));
        const auto got = static_cast<size_t>(in.gcount());
        // An empty source, or one that ends exactly on a block boundary, finishes here with
        // success.
        if (got == 0) break;
        if (!buffer.Assign(reinterpret_cast<const uint8_t*>(block.data()), got) || !CipherLayer(buffer, direction))
            return 0;
        out.write(reinterpret_cast<const char*>(buffer.GetData()), static_cast<std::streamsize>(buffer.GetSize()));
        if (!out) return 0;
        if (got < blockSize) break;
    }
    return 1;
}
