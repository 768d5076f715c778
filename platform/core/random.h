#pragma once
// Random bytes from the system and random (version 4) UUIDs.
#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

using Uuid = std::array<uint8_t, 16>;

// False when the system could not give the bytes.
bool FillSystemRandom(void* out, size_t n);
bool CreateRandomUuid(Uuid& out);

}  // namespace platform
