#include "net/wyd_transform.h"

#include <cstring>
#include <fstream>
#include <limits>
#include <vector>

#include "net/wyd_aes.h"
#include "net/wyd_le.h"

namespace {

constexpr uint32_t kDirectionBits = WYD_CODEC_ENCODE | WYD_CODEC_DECODE;
// The largest layer input whose sizes still fit the 32-bit fields after padding.
constexpr size_t kMaxLayerInput = std::numeric_limits<uint32_t>::max() - 64;

void StorePrefix(uint8_t* prefix, uint32_t flags, size_t inputSize, size_t size) {
    std::memset(prefix, 0, kWydLayerPrefixSize);
    StoreLe32(prefix, flags);
    StoreLe32(prefix + 4, static_cast<uint32_t>(inputSize));
    StoreLe32(prefix + kWydLayerHeaderSize, static_cast<uint32_t>(size));
}

// The stored form: the input unchanged behind a header with flags 0.
int StoreLayer(WydBuffer& buffer) {
    const size_t size = buffer.GetSize();
    if (size > kMaxLayerInput) return 0;
    uint8_t prefix[kWydLayerPrefixSize];
    StorePrefix(prefix, 0, size, size);
    return buffer.Prepend(prefix, sizeof prefix) == sizeof prefix ? 1 : 0;
}

int ReplaceWithLayer(WydBuffer& buffer, uint32_t flags, size_t inputSize, const uint8_t* payload, size_t size) {
    if (size > kMaxLayerInput) return 0;
    uint8_t prefix[kWydLayerPrefixSize];
    StorePrefix(prefix, flags, inputSize, size);
    buffer.Clear();
    if (buffer.Append(prefix, sizeof prefix) != sizeof prefix) return 0;
    if (size > 0 && buffer.Append(payload, size) != size) return 0;
    return 1;
}

// Reads the header and payload size; false unless the payload is exactly the bytes
// that follow them.
bool ReadPrefix(const WydBuffer& buffer, WydLayerHeader& header, size_t& size) {
    if (buffer.GetSize() < kWydLayerPrefixSize) return false;
    const uint8_t* bytes = buffer.GetData();
    header.flags = LoadLe32(bytes);
    header.inputSize = LoadLe32(bytes + 4);
    header.reserved1 = LoadLe32(bytes + 8);
    header.reserved2 = LoadLe32(bytes + 12);
    size = LoadLe32(bytes + kWydLayerHeaderSize);
    return size == buffer.GetSize() - kWydLayerPrefixSize;
}

int Replace(WydBuffer& buffer, const uint8_t* bytes, size_t size) {
    buffer.Clear();
    return size == 0 || buffer.Append(bytes, size) == size ? 1 : 0;
}

}  // namespace

WydTransform::WydTransform(const uint8_t* key, int keyBits, uint32_t cipherFlags, uint32_t compressFlags)
    : key_(key), keyBits_(keyBits), cipherFlags_(cipherFlags), compressFlags_(compressFlags) {}

int WydTransform::Set(const uint8_t* key, int keyBits, uint32_t cipherFlags, uint32_t compressFlags) {
    key_ = key;
    keyBits_ = keyBits;
    cipherFlags_ = cipherFlags;
    compressFlags_ = compressFlags;
    return 1;
}

int WydTransform::Apply(WydBuffer& buffer, int direction) {
    if (direction == kEncode)
        return CompressLayer(buffer, WYD_CODEC_ENCODE) && CipherLayer(buffer, WYD_CODEC_ENCODE) ? 1 : 0;
    if (direction == kDecode)
        return CipherLayer(buffer, WYD_CODEC_DECODE) && CompressLayer(buffer, WYD_CODEC_DECODE) ? 1 : 0;
    return 0;
}

int WydTransform::CompressLayer(WydBuffer& buffer, uint32_t direction) {
    if (direction & WYD_CODEC_ENCODE) {
        const uint32_t flags = compressFlags_ & ~kDirectionBits;
        if (flags == 0) return StoreLayer(buffer);
        std::vector<uint8_t> out;
        const size_t size = buffer.GetSize();
        if (compressor_.Transform(buffer.GetData(), size, out, flags | WYD_CODEC_ENCODE))
            return ReplaceWithLayer(buffer, flags, size, out.data(), out.size());
        // The message still goes out, uncompressed.
        return StoreLayer(buffer);
    }
    if (direction & WYD_CODEC_DECODE) {
        WydLayerHeader header;
        size_t size = 0;
        if (!ReadPrefix(buffer, header, size)) return 0;
        if (header.flags == 0) return buffer.Discard(kWydLayerPrefixSize) == kWydLayerPrefixSize ? 1 : 0;
        // Direction bits in a received header mean nothing; this call decodes.
        std::vector<uint8_t> out;
        const uint32_t flags = (header.flags & ~kDirectionBits) | WYD_CODEC_DECODE;
        if (!compressor_.Transform(buffer.GetData(kWydLayerPrefixSize), size, out, flags)) return 0;
        return Replace(buffer, out.data(), out.size());
    }
    return 0;
}

int WydTransform::CipherLayer(WydBuffer& buffer, uint32_t direction) {
    if (direction & WYD_CODEC_ENCODE) {
        const uint32_t flags = cipherFlags_ & ~kDirectionBits;
        if (flags == 0) return StoreLayer(buffer);
        const size_t size = buffer.GetSize();
        if (size > kMaxLayerInput) return 0;
        size_t outLength = 0;
        if (!cipher_.Transform(key_, keyBits_, buffer.GetData(), size, nullptr, &outLength, flags | WYD_CODEC_ENCODE))
            return 0;
        // Zero-filled: a whole-block input leaves the last block unwritten and zero.
        std::vector<uint8_t> layer(kWydLayerPrefixSize + outLength);
        if (!cipher_.Transform(key_, keyBits_, buffer.GetData(), size, layer.data() + kWydLayerPrefixSize,
                               &outLength, flags | WYD_CODEC_ENCODE))
            return 0;
        StorePrefix(layer.data(), flags, size, outLength);
        return Replace(buffer, layer.data(), layer.size());
    }
    if (direction & WYD_CODEC_DECODE) {
        WydLayerHeader header;
        size_t size = 0;
        if (!ReadPrefix(buffer, header, size)) return 0;
        if (header.flags == 0) return buffer.Discard(kWydLayerPrefixSize) == kWydLayerPrefixSize ? 1 : 0;
        // Only whole deciphered blocks may become the result, and they must cover the
        // input size.
        if (size % CWydAes::kBlock != 0 || size < header.inputSize) return 0;
        const uint32_t flags = (header.flags & ~kDirectionBits) | WYD_CODEC_DECODE;
        const uint8_t* payload = buffer.GetData(kWydLayerPrefixSize);
        size_t outLength = 0;
        if (!cipher_.Transform(key_, keyBits_, payload, size, nullptr, &outLength, flags)) return 0;
        std::vector<uint8_t> out(outLength);
        if (!cipher_.Transform(key_, keyBits_, payload, size, out.data(), &outLength, flags)) return 0;
        return Replace(buffer, out.data(), header.inputSize);
    }
    return 0;
}

int WydTransform::TransformFile(const std::string& source, const std::string& destination, size_t blockSize,
                                uint32_t direction) {
    if (blockSize == 0) return 0;
    std::ifstream in(source, std::ios::binary);
    if (!in) return 0;
    std::ofstream out(destination, std::ios::binary | std::ios::trunc);
    if (!out) return 0;
    std::vector<char> block(blockSize);
    WydBuffer buffer;
    while (true) {
        in.read(block.data(), static_cast<std::streamsize>(blockSize));
        const auto got = static_cast<size_t>(in.gcount());
        if (got == 0) break;
        buffer.Clear();
        if (buffer.Append(block.data(), got) != got || !CipherLayer(buffer, direction)) return 0;
        out.write(reinterpret_cast<const char*>(buffer.GetData()), static_cast<std::streamsize>(buffer.GetSize()));
        if (!out) return 0;
        if (got < blockSize) break;
    }
    return 1;
}
