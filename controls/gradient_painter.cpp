/*
 * Cuts a gradient into bands of one colour each and fills them one after another. Draw asks
 * BuildBands for the widths and colours between from and to; BuildBands applies the phase and
 * leaves the cutting to SplitStops, which calls InterpolateBand for each pair of neighbouring
 * colours. Bands carry only a width, not a position, so they must stay in order and without gaps.
 * In these methods a to of -1 means the full length.
 */
#include "controls/gradient_painter.h"

#include <algorithm>
#include <cstdlib>

using platform::ColorRef;

void CGradientPainter::SetColors(std::initializer_list<ColorRef> colours) {
    SetColors(std::vector<ColorRef>(colours));
}

void CGradientPainter::SetColors(const std::vector<ColorRef>& colours) {
    colours_ = colours;
    // Widths are percentages of the length: three colours give 50 and 50. With fewer than two
    // colours there are none, so the division below is not reached.
    stopWidths_.assign(colours.size() > 1 ? colours.size() - 1 : 0, 0.0);
    for (double& width : stopWidths_) width = 100.0 / static_cast<double>(colours.size() - 1);
    // Empties the cache so that CreateBandPalette builds it again from the new colours.
    palette_.clear();
}

int CGradientPainter::LengthOf(const controls::Rect& rect) const {
    return direction_ == TopToBottom || direction_ == BottomToTop ? rect.Height() : rect.Width();
}

// Offsets count from the edge where the gradient starts. For RightToLeft in a rectangle from 0 to
// 100, offsets 10 to 30 give left 70 and right 90.
controls::Rect CGradientPainter::GetBandRect(const controls::Rect& rect, int from, int to) const {
    if (to == -1) to = LengthOf(rect);
    controls::Rect band = rect;
    switch (direction_) {
        case LeftToRight: band.left = rect.left + from, band.right = rect.left + to; break;
        case RightToLeft: band.left = rect.right - to, band.right = rect.right - from; break;
        case TopToBottom: band.top = rect.top + from, band.bottom = rect.top + to; break;
        case BottomToTop: band.top = rect.bottom - to, band.bottom = rect.bottom - from; break;
        default: break;
    }
    return band;
}

void CGradientPainter::Draw(GradientFillTarget& target, const controls::Rect& rect, int from, int to, int phase) {
    // Too few colours for a gradient: the first colour fills the whole range.
    if (!display_.palette && display_.Bits() < 8) {
        if (!colours_.empty()) target.FillRect(GetBandRect(rect, from, to), colours_.front());
        return;
    }
    const int length = LengthOf(rect);
    // Must be settled before BuildBands, which would take -1 as the scaled length. With a scale of
    // 2, a 100 pixel rectangle shows the first half of a 200 pixel gradient.
    if (to == -1) to = length;
    GradientBands bands;
    BuildBands(bands, phase, static_cast<int>(static_cast<float>(length) * scale_), from, to,
               display_.palette ? kPaletteSize : kUnlimitedSteps);
    // A palette display draws through the gradient's own colours; this one fills with the
    // band colours themselves, which the palette holds.
    if (display_.palette && usePalette_) CreateBandPalette();
    int offset = from;
    for (const GradientBand& band : bands) {
        target.FillRect(GetBandRect(rect, offset, offset + band.width), band.colour);
        offset += band.width;
    }
}

void CGradientPainter::BuildBands(GradientBands& bands, int phase, int length, int from, int to, int maxSteps) {
    if (to == -1) to = length;
    if (length > 0) {
        phase %= length;
        // The remainder keeps the sign of the phase: -10 in a length of 100 becomes 90.
        if (phase < 0) phase += length;
    }
    if (length == 0 || phase == 0 || colours_.size() < 2) {
        SplitStops(bands, length, from, to, maxSteps);
        return;
    }
    GradientBands whole;
    // The whole length is cut first, since the shift can bring bands from outside from..to into
    // view.
    SplitStops(whole, length, 0, length, maxSteps);
    if (whole.size() < 2) {
        bands.push_back({colours_.front(), to - from});
        return;
    }
    // The last `phase` pixels move to the front, so the picture is shifted and wraps round.
    GradientBands rotated;
    int start = 0;
    const int mark = length - phase;
    for (const GradientBand& band : whole) {
        const int end = start + band.width;
        // With length 100 and phase 30 the mark is 70. A band from 60 to 80 gives its last 10
        // pixels here and its first 10 in the next loop.
        if (end > mark) rotated.push_back({band.colour, end - std::max(start, mark)});
        start = end;
    }
    start = 0;
    for (const GradientBand& band : whole) {
        const int end = start + band.width;
        if (start < mark) rotated.push_back({band.colour, std::min(end, mark) - start});
        start = end;
    }
    start = 0;
    for (const GradientBand& band : rotated) {
        const int end = start + band.width;
        // Clips the shifted bands to from..to; the first and last may be cut.
        if (end > from) bands.push_back({band.colour, std::min(to, end) - std::max(from, start)});
        if (end >= to) break;
        start = end;
    }
}

void CGradientPainter::SplitStops(GradientBands& bands, int length, int from, int to, int maxSteps) {
    if (to == -1) to = length;
    if (colours_.empty()) return;
    if (colours_.size() == 1) {
        bands.push_back({colours_.front(), to - from});
        return;
    }
    const int intervals = static_cast<int>(colours_.size()) - 1;
    // The intervals share the step limit evenly: 256 steps over three intervals give 85 each. A
    // share of 0 is raised to one step in InterpolateBand.
    const int steps = maxSteps / intervals;
    double percent = 0.0;
    int start = 0;
    for (int i = 0; i < intervals; ++i) {
        percent += i < static_cast<int>(stopWidths_.size()) ? stopWidths_[i] : 0.0;
        // The last interval ends exactly at length, so rounding loses no pixels. Three equal
        // intervals over 100 pixels end at 33, 66 and 100.
        const int end = i == intervals - 1 ? length : static_cast<int>(percent * length * 0.01);
        if (end >= from) {
            // The range is passed relative to the interval's start. With intervals 0 to 50 and 50
            // to 100, a range of 40 to 60 becomes 40 to 50 and then 0 to 10.
            InterpolateBand(bands, colours_[i], colours_[i + 1], end - start, std::max(from, start) - start,
                            std::min(to, end) - start, steps);
            if (end >= to) break;
        }
        start = end;
    }
}

void CGradientPainter::InterpolateBand(GradientBands& bands, ColorRef a, ColorRef b, int length, int from, int to,
                                       int maxSteps) {
    if (to == -1) to = length;
    const int dr = platform::RedOf(b) - platform::RedOf(a);
    const int dg = platform::GreenOf(b) - platform::GreenOf(a);
    const int db = platform::BlueOf(b) - platform::BlueOf(a);
    int steps = std::max({std::abs(dr), std::abs(dg), std::abs(db)});
    // More steps than the largest channel difference would only repeat colours, and more than
    // length would make bands under a pixel. At least one step keeps the divisions below valid,
    // even for equal colours or an empty interval.
    steps = std::max(1, std::min({steps, maxSteps, length}));
    // Single precision, as the bands have always been cut.
    const float fsteps = static_cast<float>(steps);
    const float w = static_cast<float>(length) / fsteps;
    const float sr = static_cast<float>(dr) / fsteps;
    const float sg = static_cast<float>(dg) / fsteps;
    const float sb = static_cast<float>(db) / fsteps;
    for (int u = 0; u < steps; ++u) {
        const float fu = static_cast<float>(u);
        const int start = static_cast<int>(fu * w);
        // Each band ends where the next one starts, because both come from the same product; the
        // last takes what truncation left over.
        const int end = u == steps - 1 ? length : static_cast<int>((fu + 1.0f) * w);
        if (end < from) continue;
        // The first band has colour a and the last stops one step short of b, with which the next
        // interval begins.
        const ColorRef colour = platform::Rgb(platform::RedOf(a) + static_cast<int>(fu * sr),
                                              platform::GreenOf(a) + static_cast<int>(fu * sg),
                                              platform::BlueOf(a) + static_cast<int>(fu * sb));
        bands.push_back({colour, std::min(end, to) - std::max(start, from)});
        if (end >= to) break;
    }
}

const std::vector<ColorRef>& CGradientPainter::CreateBandPalette() {
    if (usePalette_ && palette_.empty()) {
        GradientBands bands;
        // Cuts the gradient as if it were kPaletteSize pixels long, without phase or scale, so the
        // cached colours depend only on the colours and their stop widths.
        SplitStops(bands, kPaletteSize, 0, kPaletteSize, kPaletteSize);
        for (const GradientBand& band : bands) palette_.push_back(band.colour);
    }
    return palette_;
}
