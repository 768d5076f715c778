#pragma once
// Small helpers of the widget tests: pixels as stored colours, and system colours changed for
// one test only.
#include <QImage>

#include "platform/ui/color.h"
#include "platform/ui/system_colors.h"

namespace testing_support {

inline platform::ColorRef PixelAt(const QImage& image, int x, int y) {
    return platform::FromQColor(image.pixelColor(x, y));
}

inline platform::ColorRef Sys(int index) { return platform::GetSysColor(index); }

// Overrides system colours until it goes.
class SystemColourScope {
public:
    SystemColourScope() = default;
    ~SystemColourScope() { platform::SystemColors::Current().ClearOverrides(); }
    SystemColourScope(const SystemColourScope&) = delete;
    SystemColourScope& operator=(const SystemColourScope&) = delete;
    void Set(int index, platform::ColorRef colour) { platform::SystemColors::Current().Override(index, colour); }
};

}  // namespace testing_support
