/*
 * Draws random bytes and UUIDs from system facilities, without a generator state of its own.
 */
#include "platform/core/random.h"

#include <sys/random.h>
#include <uuid/uuid.h>

#include <cerrno>

namespace platform {

bool FillSystemRandom(void* out, size_t n) {
    auto* p = static_cast<unsigned char*>(out);
    while (n > 0) {
        // The call may deliver fewer bytes than asked, so the loop advances until n reaches 0.
        ssize_t got = getrandom(p, n, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

bool CreateRandomUuid(Uuid& out) {
    uuid_t id;
    uuid_generate_random(id);
    static_assert(sizeof id == sizeof out);
    for (size_t i = 0; i < out.size(); ++i) out[i] = id[i];
    return true;
}

}  // namespace platform
