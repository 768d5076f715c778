#pragma once
// Wraps a message body in the codec's two layers and takes them off again: first a
// compression layer, then a cipher layer, each a WydLayerHeader, the payload size and
// the payload. Built on the caller's stack for one message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/wyd_buffer.h"
#include "net/wyd_cipher.h"
#include "net/wyd_codec.h"
#include "net/wyd_compressor.h"

class WydTransform {
public:
    static constexpr int kEncode = 1;
    static constexpr int kDecode = 2;

    // The key is not copied: it is read where it lives at every call. The flags say
    // how this side encodes (0 stores a layer); decoding follows each layer's header.
    WydTransform(const uint8_t* key, int keyBits, uint32_t cipherFlags, uint32_t compressFlags);
    virtual ~WydTransform() = default;

    // kEncode: compression layer, then cipher layer; kDecode: the reverse. Works in
    // place; 1 when both layers succeeded, 0 at the first that failed or for any
    // other direction (the buffer is then not to be used).
    virtual int Apply(WydBuffer& buffer, int direction);
    virtual int Set(const uint8_t* key, int keyBits, uint32_t cipherFlags, uint32_t compressFlags);

    // Add (WYD_CODEC_ENCODE) or remove (WYD_CODEC_DECODE) one layer in place; 1 or 0.
    // Removing refuses a buffer too short for the layer's header, a payload size other
    // than the bytes that follow, header flags that are non-zero but lack the layer's
    // own bit, and an inflate that yields nothing or more than kWydMaxMessageSize; a
    // cipher layer also whose payload is not whole blocks or is shorter than its input
    // size, and any cipher layer when no valid key is set. A compression layer whose
    // compressor fails is written stored; a cipher layer without a valid key fails.
    virtual int CompressLayer(WydBuffer& buffer, uint32_t direction);
    virtual int CipherLayer(WydBuffer& buffer, uint32_t direction);

    // Passes a file block by block through the cipher layer alone. An encoded block of
    // b bytes is 20 + b - b mod 16 + 16 bytes long, so a file encoded with block size b
    // is decoded with that block size. 1 when every block went through and was
    // written; 0 when a file could not be opened, a block failed or the block size is 0.
    virtual int TransformFile(const std::string& source, const std::string& destination, size_t blockSize,
                              uint32_t direction);

private:
    const uint8_t* key_;
    int keyBits_;
    uint32_t cipherFlags_;
    uint32_t compressFlags_;
    CWydCompressor compressor_;
    CWydCipher cipher_;
};
