/*
 * Lets a CGradientPainter paint through a QPainter: Draw hands each band to the adapter, which
 * converts its rectangle and colour to Qt's types.
 */
#include "controls/gradient_fill.h"

#include "controls/qt_geometry.h"
#include "platform/ui/color.h"

namespace {

class PainterFillTarget : public GradientFillTarget {
public:
    explicit PainterFillTarget(QPainter& painter) : painter_(painter) {}
    void FillRect(const controls::Rect& rect, platform::ColorRef colour) override {
        painter_.fillRect(controls::ToQRect(rect), platform::ToQColor(colour));
    }

private:
    QPainter& painter_;
};

}  // namespace

void PaintGradient(QPainter& painter, CGradientPainter& gradient, const QRect& rect, int from, int to, int phase) {
    // The adapter only refers to the painter, so it stays local to this call.
    PainterFillTarget target(painter);
    gradient.Draw(target, controls::FromQRect(rect), from, to, phase);
}
