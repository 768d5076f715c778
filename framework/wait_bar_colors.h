#pragma once
// The busy bar's six segment colours: a peak of the foreground at segment 3 fading
// towards the background on both sides, turned one place right on every tick.
#include <array>

#include "platform/core/colorref.h"

class WaitBarColors {
public:
    static constexpr int kSegments = 6;
    static constexpr int kBrightSegment = 3;

    WaitBarColors(platform::ColorRef foreground, platform::ColorRef background);

    // Segment 5's colour to segment 0, every other one place up.
    void Rotate();
    const std::array<platform::ColorRef, kSegments>& Segments() const { return segments_; }

private:
    std::array<platform::ColorRef, kSegments> segments_{};
};
