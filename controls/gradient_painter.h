#pragma once
// Fills a rectangle with colour stops joined by linear colour bands, in one of four directions.
#include <climits>
#include <initializer_list>
#include <vector>

#include "controls/display_depth.h"
#include "controls/rect.h"
#include "platform/core/colorref.h"

struct GradientBand {
    platform::ColorRef colour = 0;
    int width = 0;  // pixels along the gradient's direction
    friend bool operator==(const GradientBand&, const GradientBand&) = default;
};

using GradientBands = std::vector<GradientBand>;

// Where the bands go: one solid rectangle at a time.
class GradientFillTarget {
public:
    virtual ~GradientFillTarget() = default;
    virtual void FillRect(const controls::Rect& rect, platform::ColorRef colour) = 0;
};

class CGradientPainter {
public:
    enum Direction { LeftToRight = 0, RightToLeft = 1, TopToBottom = 2, BottomToTop = 3 };
    static constexpr int kUnlimitedSteps = INT_MAX;
    static constexpr int kPaletteSize = 236;

    CGradientPainter() = default;
    virtual ~CGradientPainter() = default;

    // The colour stops, spread equally; an existing palette is dropped.
    void SetColors(std::initializer_list<platform::ColorRef> colours);
    void SetColors(const std::vector<platform::ColorRef>& colours);
    // Percentages of the whole length, one per interval between stops.
    void SetStopWidths(const std::vector<double>& widths) { stopWidths_ = widths; }
    void SetDirection(int direction) { direction_ = direction; }
    void SetScale(float scale) { scale_ = scale; }
    void SetUsePalette(bool use) { usePalette_ = use; }
    void SetDisplay(const controls::DisplayDepth& display) { display_ = display; }

    const std::vector<platform::ColorRef>& Colors() const { return colours_; }
    int GetDirection() const { return direction_; }

    // Fills the part from..to (-1 = the whole length) of the rectangle along the direction,
    // the gradient shifted by the phase.
    virtual void Draw(GradientFillTarget& target, const controls::Rect& rect, int from = 0, int to = -1,
                      int phase = 0);
    // The part of the rectangle between the offsets along the direction, the other axis whole.
    controls::Rect GetBandRect(const controls::Rect& rect, int from, int to) const;

    virtual void BuildBands(GradientBands& bands, int phase, int length, int from, int to, int maxSteps);
    virtual void SplitStops(GradientBands& bands, int length, int from, int to, int maxSteps);
    virtual void InterpolateBand(GradientBands& bands, platform::ColorRef a, platform::ColorRef b, int length,
                                 int from, int to, int maxSteps);

    // With the palette in use and none made yet: the colours of the stops over 236 pixels in
    // at most 236 steps. Answers the palette (empty when none is used).
    const std::vector<platform::ColorRef>& CreateBandPalette();

private:
    int LengthOf(const controls::Rect& rect) const;

    std::vector<platform::ColorRef> colours_;
    bool usePalette_ = false;
    std::vector<platform::ColorRef> palette_;
    std::vector<double> stopWidths_;
    int direction_ = LeftToRight;
    float scale_ = 1.0f;
    controls::DisplayDepth display_;
};
