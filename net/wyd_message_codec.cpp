/*
 * Joins the body layout with the two transform layers. Encode works from the inside out (body,
 * compression, cipher) and Decode from the outside in. Both go through the same transform and stop
 * at the first step that refuses.
 */
#include "net/wyd_message_codec.h"

CWydMessageCodec::CWydMessageCodec(const uint8_t* key, int keyBits)
    : key_(key), keyBits_(keyBits), transform_(key, keyBits, 0, 0) {}

void CWydMessageCodec::SetKey(const uint8_t* key, int keyBits) {
    key_ = key;
    keyBits_ = keyBits;
}

WydBytes CWydMessageCodec::Encode(const WydMessageHead& head, const void* data, size_t length, uint32_t cipherFlags,
                                  uint32_t compressFlags) {
    // SetKey only stores the pointer and the bit count; they reach the transform here, so a new
    // key counts from the next call on.
    transform_.Set(key_, keyBits_, cipherFlags, compressFlags);
    WydBytes inner;
    if (compressFlags == 0) {
        // A stored compression layer is the body behind its prefix: both are written in
        // one go instead of the body being copied behind the prefix.
        const size_t bodySize = kWydMessageBodyPrefix + length;
        uint8_t* payload = length <= kWydMaxBodyData ? StartLayer(body_, 0, bodySize, bodySize) : nullptr;
        if (!payload || !StoreMessageBody(payload, head, data, length)) return {};
        inner = {body_.GetData(), body_.GetSize()};
    } else {
        if (!WriteMessageBody(head, data, length, body_)) return {};
        inner = transform_.WrapCompressLayer({body_.GetData(), body_.GetSize()});
    }
    // In the stored case inner points into body_, so body_ must stay untouched until the cipher
    // layer is made.
    return inner.empty() ? inner : transform_.WrapCipherLayer(inner);
}

bool CWydMessageCodec::Decode(WydBytes encoded, WydMessageHead& head, std::vector<uint8_t>& data) {
    data.clear();
    transform_.Set(key_, keyBits_, 0, 0);
    WydBytes inner, body;
    return transform_.PeelCipherLayer(encoded, inner) && transform_.PeelCompressLayer(inner, body) &&
           ReadMessageBody(body.data(), body.size(), head, data);
}
