#pragma once
// Critical sections: a thread may enter one it already holds.
#include <mutex>

namespace platform {

using CriticalSection = std::recursive_mutex;
using ScopedLock = std::lock_guard<CriticalSection>;

}  // namespace platform
