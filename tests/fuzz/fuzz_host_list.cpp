// Allow-list bytes and a URL: the first byte gives the URL's length, the URL follows, the
// rest is the list file. Every whole record gives one lower-case host without NUL, and a URL
// is allowed only as a script or when a listed host ends its lower-cased host part.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/ascii_case.h"
#include "controls/host_allow_list.h"
#include "controls/navigation_scheme.h"

namespace {

constexpr HostListKey kFipsKey{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                               0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f};

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view url = input.substr(1, std::min<size_t>(data[0], size - 1));
    const std::string_view records = input.substr(1 + url.size());

    HostList list;
    AppendHostRecords(records, kFipsKey, list);
    if (list.size() != records.size() / kHostRecordBytes) std::abort();
    for (const std::string& host : list)
        if (host.size() > kHostRecordBytes || host.find('\0') != std::string::npos || AsciiLowered(host) != host)
            std::abort();

    const bool allowed = IsUrlAllowedByHostList(url, [&](HostList& loaded) {
        loaded = list;
        return static_cast<int>(loaded.size());
    });
    const std::string host = AsciiLowered(UrlHostPart(url));
    if (allowed && !StartsWithNoCase(host, "javascript:")) {
        bool listed = false;
        for (const std::string& entry : list) listed = listed || EndsWith(host, entry);
        if (!listed) std::abort();
    }
    if (host.find_first_of("/?#\\") != std::string::npos) std::abort();
    IsNavigableScheme(url);
    return 0;
}
