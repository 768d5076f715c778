#pragma once
// Wraps a message body in the codec's two layers and takes them off again: first a
// compression layer, then a cipher layer, each a WydLayerHeader, the payload size and
// the payload. A transform keeps its cipher contexts and work buffers between calls,
// so one that lives as long as its connection costs no set-up per message.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/wyd_aes.h"
#include "net/wyd_buffer.h"
#include "net/wyd_codec.h"

using WydBytes = std::span<const uint8_t>;

// Writes a layer's header and payload size at prefix (kWydLayerPrefixSize bytes).
void WriteLayerPrefix(uint8_t* prefix, uint32_t flags, size_t inputSize, size_t size);

// A layer of `size` payload bytes behind its prefix, made the whole of out; answers
// where the payload goes, or null when the sizes do not fit.
uint8_t* StartLayer(WydBuffer& out, uint32_t flags, size_t inputSize, size_t size);

// A layer's header and payload size; false unless the payload is exactly the bytes
// that follow them.
bool ReadLayerPrefix(WydBytes layer, WydLayerHeader& header, size_t& payloadSize);

class WydTransform {
public:
    static constexpr int kEncode = 1;
    static constexpr int kDecode = 2;

    // The key is not copied: it is read where it lives at every call (the contexts
    // are keyed again when its bytes change). The flags say how this side encodes
    // (0 stores a layer); decoding follows each layer's header.
    WydTransform(const uint8_t* key, int keyBits, uint32_t cipherFlags, uint32_t compressFlags);
    virtual ~WydTransform() = default;
    WydTransform(const WydTransform&) = delete;
    WydTransform& operator=(const WydTransform&) = delete;

    // kEncode: compression layer, then cipher layer; kDecode: the reverse. Works in
    // place; 1 when both layers succeeded, 0 at the first that failed or for any
    // other direction (the buffer is then not to be used).
    virtual int Apply(WydBuffer& buffer, int direction);
    virtual int Set(const uint8_t* key, int keyBits, uint32_t cipherFlags, uint32_t compressFlags);

    // Add (WYD_CODEC_ENCODE) or remove (WYD_CODEC_DECODE) one layer in place; 1 or 0.
    virtual int CompressLayer(WydBuffer& buffer, uint32_t direction);
    virtual int CipherLayer(WydBuffer& buffer, uint32_t direction);

    // Passes a file block by block through the cipher layer alone. An encoded block of
    // b bytes is 20 + b - b mod 16 + 16 bytes long, so a file encoded with block size b
    // is decoded with that block size. 1 when every block went through and was
    // written; 0 when a file could not be opened, a block failed or the block size is 0.
    virtual int TransformFile(const std::string& source, const std::string& destination, size_t blockSize,
                              uint32_t direction);

    // The layer steps on bytes that stay where they are. Wrapping answers the layer,
    // held by the transform until its next call of the same layer; empty when it
    // failed (a layer is never empty). A compression layer whose compressor fails is
    // written stored; a cipher layer without a valid key fails.
    WydBytes WrapCompressLayer(WydBytes input);
    WydBytes WrapCipherLayer(WydBytes input);
    // Peeling answers the payload: the input's own bytes for a stored layer, else
    // bytes the transform holds until its next call of the same layer. Refused are: a
    // buffer too short for the layer's header, a payload size other than the bytes
    // that follow, header flags that are non-zero but lack the layer's own bit, an
    // inflate that yields nothing or more than kWydMaxMessageSize, and a cipher layer
    // whose payload is not whole blocks or is shorter than its input size, or that
    // comes when no valid key is set.
    bool PeelCompressLayer(WydBytes layer, WydBytes& payload);
    bool PeelCipherLayer(WydBytes layer, WydBytes& payload);

private:
    // The cipher keyed with the key's current bytes, or null without a valid key.
    CWydAes* KeyedCipher();

    const uint8_t* key_;
    int keyBits_;
    uint32_t cipherFlags_;
    uint32_t compressFlags_;

    CWydAes aes_;
    uint8_t keyedWith_[32] = {};
    int keyedBits_ = 0;  // 0 until aes_ holds a key

    WydBuffer compressWork_;               // the wrapped compression layer
    WydBuffer cipherWork_;                 // the wrapped cipher layer, or a deciphered payload
    std::vector<uint8_t> compressOutput_;  // deflated or inflated bytes
};
