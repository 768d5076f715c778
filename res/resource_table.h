#pragma once
// The program's resources by id: what each is, its size, the colour its users treat as
// transparent and its role. The asset generator makes every entry; the loaders of
// platform/ui/resources.h find them by kind and id.
#include <optional>
#include <span>

#include "platform/core/colorref.h"
#include "platform/ui/resources.h"

namespace res {

struct ResourceEntry {
    int id;
    platform::ResourceKind kind;
    int width;  // pixels; 0 for menus and sounds
    int height;
    std::optional<platform::ColorRef> key;  // the key colour its users draw it with
    const char* role;
};

std::span<const ResourceEntry> ResourceTable();

// Card faces: face index i (rank value - 1 + 13 x suit, the suits diamonds, clubs, hearts,
// spades from two to ace, then 52 the small and 53 the big joker) is resource 28900 + i.
inline constexpr int kFirstCardFace = 28900;
inline constexpr int kCardFaceCount = 54;
inline constexpr int kLargeCardMask = 28891;
inline constexpr int kSidewaysBackMask = 28892;
inline constexpr int kSmallBackMask = 28893;

// Every sound plays for at most this long; some play while the UI thread waits.
inline constexpr int kMaxSoundMs = 300;

}  // namespace res
