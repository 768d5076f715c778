#pragma once
// The room's system notices, fetched from its notice host now and then and shown in the
// chat pane: how often, from where, and which response bodies count as a notice.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The period of the notice timer: the room's seconds × 1000, worked out in 64 bits and
// capped at what a timer takes; 0 (no timer) for a period that is not positive.
int NoticePeriodMs(int32_t seconds);

// The notice's address: the host with "http://" put in front unless it has a scheme,
// then "/notify/game/<game id>.txt".
std::string NoticeAddress(const std::string& host, int gameId);

// The start of the notice's local file's name, "<area id>_<game id>", in the temp folder.
std::string NoticeFileStem(int areaId, int gameId);

// A response body as it comes in: it is a notice when its first 8 bytes are "<notify>"
// in any case, however the reads split them, and it stays within 1 MiB.
class NoticeBody {
public:
    static constexpr size_t kMaxBytes = size_t{1} << 20;
    enum class State { Pending, Accepted, Refused };

    // Takes the next bytes read; Refused as soon as they cannot make a notice.
    State Append(std::string_view bytes);
    // The response ended: Accepted when the whole body is a notice.
    State Finish();
    State GetState() const { return state_; }
    // The body read so far (GBK).
    const std::string& Bytes() const { return bytes_; }

private:
    State state_ = State::Pending;
    std::string bytes_;
};
