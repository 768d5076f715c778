#pragma once
// The bodies the table server writes and reads, by their byte offsets.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/table_server/fixture.h"

namespace table_server {

using Bytes = std::vector<uint8_t>;

void PutInt(Bytes& bytes, size_t offset, int32_t value);
int32_t GetInt(const Bytes& bytes, size_t offset);  // 0 outside the bytes
// GBK text at the offset, cut to width - 1 bytes.
void PutText(Bytes& bytes, size_t offset, size_t width, const std::string& utf8);

// A player as the server's messages carry one (136 bytes).
Bytes SeatWire(const FixtureUser& user, int32_t tableNo);
// What the enter request says of its sender.
struct EnterBlock {
    int32_t userId = 0;
    int32_t tableNo = 0;
    int32_t chair = 0;
    int32_t lookerOn = 0;
};
EnterBlock ReadEnterBlock(const Bytes& body);

Bytes PlayerLeftBody(int32_t userId, int32_t chair, int32_t tableNo);
Bytes LookerLeftBody(int32_t userId);
// The seats at the table by chair (an empty record for an empty chair), then the game data.
Bytes SeatRefreshBody(const std::vector<Bytes>& seatsByChair, const Bytes& gameData);

}  // namespace table_server
