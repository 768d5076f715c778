// A system notice's body as the reads bring it: the input is cut into reads at the
// lengths its first bytes give, and each goes to the check. An accepted body is the
// whole input, tagged "<notify>" in any case, within 1 MiB; a refused one keeps nothing.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/core/ascii_case.h"
#include "framework/system_notice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t cuts = data[0] % 8;
    const uint8_t* lengths = data + 1;
    const size_t header = 1 + std::min(cuts, size - 1);
    const std::string_view body(reinterpret_cast<const char*>(data + header), size - header);
    NoticeBody notice;
    size_t at = 0;
    for (size_t i = 0; i < cuts && i + 1 < header; ++i) {
        const size_t length = std::min<size_t>(lengths[i], body.size() - at);
        notice.Append(body.substr(at, length));
        at += length;
    }
    notice.Append(body.substr(at));
    const NoticeBody::State state = notice.Finish();
    if (state == NoticeBody::State::Accepted &&
        (notice.Bytes() != body || !StartsWithNoCase(body, "<notify>") || body.size() > NoticeBody::kMaxBytes))
        std::abort();
    if (state == NoticeBody::State::Refused && StartsWithNoCase(body, "<notify>") &&
        body.size() <= NoticeBody::kMaxBytes)
        std::abort();
    if (state == NoticeBody::State::Pending) std::abort();
    return 0;
}
