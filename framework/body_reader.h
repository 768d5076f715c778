#pragma once
// Reading fields out of a received body by offset: nothing is read past its end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

using Body = std::span<const uint8_t>;

// True when `count` records of `size` bytes starting at `offset` lie inside the body.
inline bool FitsInBody(Body body, size_t offset, size_t count, size_t size) {
    return offset <= body.size() && count <= (body.size() - offset) / (size ? size : 1);
}

template <typename Record>
Body BytesOf(const Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>);
    return {reinterpret_cast<const uint8_t*>(&record), sizeof record};
}

template <typename Record>
std::optional<Record> ReadRecord(Body body, size_t offset) {
    static_assert(std::is_trivially_copyable_v<Record>);
    if (!FitsInBody(body, offset, 1, sizeof(Record))) return std::nullopt;
    Record record;
    std::memcpy(&record, body.data() + offset, sizeof record);
    return record;
}

inline std::optional<int32_t> ReadInt(Body body, size_t offset) { return ReadRecord<int32_t>(body, offset); }
inline std::optional<int64_t> ReadInt64(Body body, size_t offset) { return ReadRecord<int64_t>(body, offset); }

// The count at the offset, cut to what the body holds: records of `size` bytes from
// `first`, and never above `limit`.
inline int FittingCount(Body body, size_t countOffset, size_t first, size_t size, int limit) {
    const int count = std::clamp(ReadInt(body, countOffset).value_or(0), 0, limit);
    const size_t room = body.size() > first ? (body.size() - first) / size : 0;
    return static_cast<int>(std::min<size_t>(static_cast<size_t>(count), room));
}

// The text that starts at the offset: up to its NUL or the body's end.
inline std::string_view ReadText(Body body, size_t offset) {
    if (offset >= body.size()) return {};
    const auto* start = reinterpret_cast<const char*>(body.data() + offset);
    return {start, strnlen(start, body.size() - offset)};
}
