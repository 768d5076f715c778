/*
 * Packs values into message bodies at fixed byte offsets and reads them back. PutInt and PutText
 * grow the buffer when a field reaches past its end, and the functions below combine them into
 * zeroed bodies, so bytes without a field go out as 0.
 */
#include "tools/table_server/records.h"

#include <algorithm>
#include <cstring>

#include "platform/core/codepage.h"
#include "tools/table_server/protocol.h"

namespace table_server {

// Writes the low byte first whatever the machine's own order: 1000 becomes E8 03 00 00.
void PutInt(Bytes& bytes, size_t offset, int32_t value) {
    if (bytes.size() < offset + 4) bytes.resize(offset + 4);
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

int32_t GetInt(const Bytes& bytes, size_t offset) {
    if (bytes.size() < offset + 4) return 0;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= uint32_t{bytes[offset + i]} << (8 * i);
    return static_cast<int32_t>(value);
}

void PutText(Bytes& bytes, size_t offset, size_t width, const std::string& utf8) {
    const std::string gbk = platform::Utf8ToGbk(utf8);
    // One byte of the width is kept back for the closing NUL, so width must be at least 1. The NUL
    // itself is not written: the field must hold zeros beforehand, as it does in a fresh body.
    const size_t n = platform::GbkFitLength(gbk, width - 1);
    if (bytes.size() < offset + width) bytes.resize(offset + width);
    std::memcpy(bytes.data() + offset, gbk.data(), n);
}

Bytes SeatWire(const FixtureUser& user, int32_t tableNo) {
    Bytes wire(kSeatWireSize, 0);
    PutInt(wire, 0, user.id);
    PutInt(wire, 4, user.flags);
    PutInt(wire, 8, user.type);
    PutInt(wire, 12, tableNo);
    PutInt(wire, 16, user.chair);
    PutInt(wire, 24, user.portrait);
    PutInt(wire, 32, user.clothing);
    PutText(wire, 36, 32, user.name);
    PutText(wire, 68, 16, user.secondName);
    PutInt(wire, 84, user.silver);
    PutInt(wire, 88, user.level);
    PutInt(wire, 92, user.score);
    PutInt(wire, 116, user.seconds);
    return wire;
}

EnterBlock ReadEnterBlock(const Bytes& body) {
    // A body too short for a field gives 0 there; checking the request's size is left to the
    // caller.
    return {GetInt(body, 0), GetInt(body, 16), GetInt(body, 20), GetInt(body, 56)};
}

Bytes PlayerLeftBody(int32_t userId, int32_t chair, int32_t tableNo) {
    Bytes body(32, 0);
    PutInt(body, 0, userId);
    PutInt(body, 4, chair);
    PutInt(body, 28, tableNo);
    return body;
}

Bytes LookerLeftBody(int32_t userId) {
    Bytes body(4, 0);
    PutInt(body, 0, userId);
    return body;
}

Bytes SeatRefreshBody(const std::vector<Bytes>& seatsByChair, const Bytes& gameData) {
    constexpr size_t kRecords = 60;
    Bytes body(kRecords, 0);
    PutInt(body, 8, static_cast<int32_t>(seatsByChair.size()));
    for (const Bytes& seat : seatsByChair) {
        Bytes record = seat;
        // Brings an empty chair to a full record of zeros, so the game data begins at 60 + 136
        // times the chairs: 1148 for eight.
        record.resize(kSeatWireSize, 0);
        body.insert(body.end(), record.begin(), record.end());
    }
    body.insert(body.end(), gameData.begin(), gameData.end());
    return body;
}

}  // namespace table_server
