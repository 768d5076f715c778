// Received codec layers against the decoder (a stored cipher layer lets the bytes
// reach the compression layer and the body), and the same bytes as a message's data
// through a full encode and decode, which must give them back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "net/wyd_message_body.h"
#include "net/wyd_message_codec.h"
#include "net/wyd_transform.h"

namespace {

// The key of the FIPS-197 AES-128 example.
constexpr uint8_t kKey[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WydBuffer buffer;
    if (size > 0) buffer.Append(data, size);
    WydTransform transform(kKey, 128, 0, 0);
    if (transform.Apply(buffer, WydTransform::kDecode)) {
        if (buffer.GetSize() > (size > kWydMaxMessageSize ? size : kWydMaxMessageSize)) std::abort();
        WydMessageHead head;
        std::vector<uint8_t> body;
        if (ReadMessageBody(buffer.GetData(), buffer.GetSize(), head, body) &&
            body.size() + kWydMessageBodyPrefix > buffer.GetSize())
            std::abort();
    }

    if (size == 0) return 0;
    const uint32_t cipher = (data[0] & 1) ? WYD_CIPHER_AES : 0;
    const uint32_t compress = (data[0] & 2) ? WYD_COMPRESS_ZLIB : 0;
    const WydMessageHead head = {data[0], 2, 3, 4, 5, 6};
    static CWydMessageCodec sender(kKey, 128), receiver(kKey, 128);
    const WydBytes encoded = sender.Encode(head, data + 1, size - 1, cipher, compress);
    if (encoded.empty()) std::abort();
    WydMessageHead backHead{};
    std::vector<uint8_t> back;
    if (!receiver.Decode(encoded, backHead, back)) std::abort();
    if (backHead != head || back.size() != size - 1 || (size > 1 && std::memcmp(back.data(), data + 1, size - 1) != 0))
        std::abort();
    return 0;
}
