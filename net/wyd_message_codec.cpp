#include "net/wyd_message_codec.h"

#include "net/wyd_chunks.h"
#include "net/wyd_transform.h"

int EncodeMessageChunks(const WydMessageHead& head, const void* data, size_t length, const uint8_t* key, int keyBits,
                        uint32_t cipherFlags, uint32_t compressFlags, uint32_t maxFragment, WydBuffer& chunks) {
    chunks.Clear();
    WydBuffer buffer;
    if (!WriteMessageBody(head, data, length, buffer)) return 0;
    WydTransform transform(key, keyBits, cipherFlags, compressFlags);
    if (!transform.Apply(buffer, WydTransform::kEncode)) return 0;
    return SplitChunks(buffer, chunks, maxFragment);
}

int DecodeMessageChunks(const uint8_t* chunks, size_t size, const uint8_t* key, int keyBits, uint32_t maxFragment,
                        WydMessageHead& head, std::vector<uint8_t>& data) {
    data.clear();
    WydBuffer buffer;
    if (!JoinChunks(chunks, size, buffer, maxFragment)) return 0;
    WydTransform transform(key, keyBits, 0, 0);
    if (!transform.Apply(buffer, WydTransform::kDecode)) return 0;
    return ReadMessageBody(buffer.GetData(), buffer.GetSize(), head, data);
}
