/*
 * Judges a URL by looking its host up among names read from an enciphered file of fixed-size
 * records. Deciphering yields lower-cased names in a HostList, and the URL check gets its list
 * through a callback and searches it by exact comparison. The host is lower-cased as well, so
 * names from another source must already be in lower case to match. No list is kept between
 * checks.
 */
#include "controls/host_allow_list.h"

#include <algorithm>
#include <cstring>

#include "platform/core/ascii_case.h"
#include "net/wyd_cipher.h"
#include "net/wyd_codec.h"
#include "platform/core/files.h"

namespace {

bool Holds(const HostList& list, std::string_view host) {
    return std::find(list.begin(), list.end(), host) != list.end();
}

}  // namespace

void AppendHostRecords(std::string_view bytes, const HostListKey& key, HostList& list) {
    CWydCipher cipher;
    // With 130 bytes the loop takes the records at 0 and 64 and stops, since 128 + 64 is past the
    // end.
    for (size_t at = 0; at + kHostRecordBytes <= bytes.size(); at += kHostRecordBytes) {
        uint8_t plain[kHostRecordBytes] = {};
        size_t plainLength = 0;
        cipher.Transform(key.data(), 128, reinterpret_cast<const uint8_t*>(bytes.data() + at), kHostRecordBytes,
                         plain, &plainLength, WYD_CIPHER_AES | WYD_CODEC_DECODE);
        const auto* text = reinterpret_cast<const char*>(plain);
        // A name may fill all 64 bytes without a NUL, so the search for its end is bounded.
        list.push_back(AsciiLowered(std::string_view(text, strnlen(text, kHostRecordBytes))));
    }
}

int LoadHostList(const std::string& path, const HostListKey& key, HostList& list) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) return 0;
    AppendHostRecords(bytes, key, list);
    return static_cast<int>(list.size());
}

std::string_view UrlHostPart(std::string_view url) {
    if (StartsWithNoCase(url, "http://")) url.remove_prefix(7);
    // Beside '/', the query, the fragment and a backslash end the host as well: the browser
    // reads "a.test?x=.b.test" as the host a.test.
    return url.substr(0, url.find_first_of("/?#\\"));
}

bool IsUrlAllowedByHostList(std::string_view url, const std::function<int(HostList&)>& loadHostList) {
    const std::string_view hostPart = UrlHostPart(url);
    if (hostPart.empty()) return false;
    if (StartsWithNoCase(hostPart, "javascript:")) return true;

    HostList list;
    if (loadHostList(list) == 0) return false;
    const std::string host = AsciiLowered(hostPart);
    if (Holds(list, host)) return true;
    const size_t firstDot = host.find('.');
    if (firstDot == std::string::npos) return false;
    // For "a.b.c.test" this looks up "b.c.test", and the last step looks up "c.test".
    if (Holds(list, std::string_view(host).substr(firstDot + 1))) return true;
    // The last two labels; with a single '.' that is the whole host again.
    const size_t lastDot = host.rfind('.');
    // With the last dot at 0, lastDot - 1 would wrap round and rfind would search the whole host
    // again.
    const size_t secondLastDot = lastDot == 0 ? std::string::npos : host.rfind('.', lastDot - 1);
    return Holds(list, secondLastDot == std::string::npos ? std::string_view(host)
                                                          : std::string_view(host).substr(secondLastDot + 1));
}
