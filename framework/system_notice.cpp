/*
 * Works out the notice timer's period, the notice's address and its file name, and judges a
 * response body while it arrives. A NoticeBody starts Pending, takes one Append for each read and
 * is settled by Finish; once Refused it stays so.
 */
#include "framework/system_notice.h"

#include <algorithm>
#include <limits>

#include "platform/core/ascii_case.h"
#include "framework/text_utils.h"

namespace {

constexpr std::string_view kNoticeTag = "<notify>";

}  // namespace

int NoticePeriodMs(int32_t seconds) {
    if (seconds <= 0) return 0;
    const int64_t ms = int64_t{seconds} * 1000;
    // 3,000,000 seconds make 3,000,000,000 ms, too many for an int, and come back as
    // 2,147,483,647.
    return static_cast<int>(std::min<int64_t>(ms, std::numeric_limits<int>::max()));
}

std::string NoticeAddress(const std::string& host, int gameId) {
    std::string address = host;
    EnsureHttpPrefix(address);
    return address + FormatText("/notify/game/%d.txt", gameId);
}

std::string NoticeFileStem(int areaId, int gameId) { return FormatText("%d_%d", areaId, gameId); }

NoticeBody::State NoticeBody::Append(std::string_view bytes) {
    if (state_ == State::Refused) return state_;
    // The stored size never exceeds kMaxBytes, so this subtraction cannot wrap.
    if (bytes.size() > kMaxBytes - bytes_.size()) {
        state_ = State::Refused;
        bytes_.clear();
        return state_;
    }
    const size_t before = bytes_.size();
    bytes_.append(bytes);
    // Until 8 bytes are held, each read is compared as far as it goes: "<no" passes for now,
    // "<html" is refused at once.
    if (before < kNoticeTag.size() && bytes_.size() > before) {
        const size_t seen = std::min(bytes_.size(), kNoticeTag.size());
        if (!StartsWithNoCase(std::string_view(bytes_).substr(0, seen), kNoticeTag.substr(0, seen))) {
            state_ = State::Refused;
            bytes_.clear();
        }
    }
    return state_;
}

NoticeBody::State NoticeBody::Finish() {
    // A body that ended early, such as "<not", is still Pending here and becomes Refused.
    if (state_ == State::Pending) state_ = bytes_.size() >= kNoticeTag.size() ? State::Accepted : State::Refused;
    return state_;
}
