#pragma once
// Lengths in 96-dpi units scaled to the screen's logical resolution, truncated toward
// zero. The resolution is read once, on first use, and kept for the life of the process.
#include <functional>

namespace platform {

struct ScreenDpi {
    int x = 96;
    int y = 96;
};

int ScaleX(int value);
int ScaleY(int value);

// Where the resolution comes from (the primary screen unless replaced); replacing it
// forgets the kept values.
void SetScreenDpiSource(std::function<ScreenDpi()> source);

}  // namespace platform
