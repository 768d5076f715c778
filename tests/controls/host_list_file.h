#pragma once
// Writing allow-list files the way the platform does: each host in a 64-byte record,
// NUL-padded, AES-128-ECB enciphered. Tests use the FIPS-197 example key.
#include <cstring>
#include <string>
#include <vector>

#include "controls/host_allow_list.h"
#include "net/wyd_cipher.h"
#include "net/wyd_codec.h"

namespace testing_support {

inline constexpr HostListKey kFipsKey{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                      0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f};

// One record of up to 64 bytes of text (a text of 64 bytes has no NUL).
inline std::string HostRecord(const std::string& host, const HostListKey& key = kFipsKey) {
    uint8_t plain[kHostRecordBytes] = {};
    std::memcpy(plain, host.data(), std::min(host.size(), kHostRecordBytes));
    uint8_t sealed[kHostRecordBytes + 16] = {};
    size_t length = 0;
    CWydCipher().Transform(key.data(), 128, plain, kHostRecordBytes, sealed, &length,
                           WYD_CIPHER_AES | WYD_CODEC_ENCODE);
    return std::string(reinterpret_cast<const char*>(sealed), kHostRecordBytes);
}

inline std::string HostListBytes(const std::vector<std::string>& hosts, const HostListKey& key = kFipsKey) {
    std::string bytes;
    for (const std::string& host : hosts) bytes += HostRecord(host, key);
    return bytes;
}

}  // namespace testing_support
