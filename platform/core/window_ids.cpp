/*
 * Keeps one table for the whole process, from id to message port, guarded by a mutex. Posting
 * looks the port up and then posts with the mutex already released.
 */
#include "platform/core/window_ids.h"

#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

struct Registry {
    std::mutex lock;
    WindowId last = kNoWindow;
    std::unordered_map<WindowId, std::weak_ptr<MessagePort>> ports;
};

Registry& TheRegistry() {
    // Built on first use, which the language makes safe between threads.
    static Registry registry;
    return registry;
}

}  // namespace

WindowId RegisterWindowPort(const std::shared_ptr<MessagePort>& port) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    // 2^32 - 1 ids before the counter could come round; 0 is skipped even then.
    if (++registry.last == kNoWindow) ++registry.last;
    registry.ports[registry.last] = port;
    return registry.last;
}

void UnregisterWindowPort(WindowId id) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    registry.ports.erase(id);
}

std::shared_ptr<MessagePort> FindWindowPort(WindowId id) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    const auto found = registry.ports.find(id);
    // A destroyed port that was not unregistered yields null here; its entry stays until it is
    // erased.
    return found == registry.ports.end() ? nullptr : found->second.lock();
}

bool PostToWindow(WindowId id, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // This strong reference keeps the port alive during Post.
    const std::shared_ptr<MessagePort> port = FindWindowPort(id);
    return port && port->Post(message, wParam, lParam);
}

}  // namespace platform
