/*
 * Builds the ramp of segment colours and turns it. The foreground goes in at the bright index
 * first, and both loops then work outwards, because each colour is made from its neighbour nearer
 * the peak.
 */
#include "framework/wait_bar_colors.h"

#include <algorithm>

namespace {

using platform::ColorRef;

// One channel a step further from the foreground, stopping at the background's value.
int StepTowards(int value, int step, int background) {
    // With foreground 200 and background 100 the step is 100 / 3 = 33, so the left side reads 167,
    // 134, 101. A difference below 3 gives step 0 and the channel stays as it is.
    const int next = value - step;
    if (step > 0) return std::max(next, background);
    if (step < 0) return std::min(next, background);
    return value;
}

}  // namespace

WaitBarColors::WaitBarColors(ColorRef foreground, ColorRef background) {
    using platform::BlueOf, platform::GreenOf, platform::RedOf;
    // Integer division toward zero by the bright segment's index.
    const int stepR = (RedOf(foreground) - RedOf(background)) / kBrightSegment;
    const int stepG = (GreenOf(foreground) - GreenOf(background)) / kBrightSegment;
    const int stepB = (BlueOf(foreground) - BlueOf(background)) / kBrightSegment;
    auto dimmer = [&](ColorRef c) {
        return platform::Rgb(StepTowards(RedOf(c), stepR, RedOf(background)),
                             StepTowards(GreenOf(c), stepG, GreenOf(background)),
                             StepTowards(BlueOf(c), stepB, BlueOf(background)));
    };
    segments_[kBrightSegment] = foreground;
    for (int i = kBrightSegment - 1; i >= 0; --i) segments_[i] = dimmer(segments_[i + 1]);
    for (int i = kBrightSegment + 1; i < kSegments; ++i) segments_[i] = dimmer(segments_[i - 1]);
}

// Reverse iterators make this a turn to the right: 0 1 2 3 4 5 becomes 5 0 1 2 3 4.
void WaitBarColors::Rotate() { std::rotate(segments_.rbegin(), segments_.rbegin() + 1, segments_.rend()); }
